#ifndef WAVFILE_HXX
#define WAVFILE_HXX

#include <cstdio>
#include <string>

#include "bspf.hxx"

// Writes unsigned 8-bit PCM samples (interleaved when stereo) as a RIFF WAVE file while they
// are made; the sizes in the header are filled in by close().
class WavFile {
public:
  WavFile() = default;
  ~WavFile();
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  bool open(const std::string& path, uInt32 rate, uInt32 channels);
  void append(const uInt8* samples, size_t count);
  // False when anything could not be written; the partial file (a plain file) is then removed.
  bool close();

private:
  void removePartial() const;

  std::FILE* myFile = nullptr;
  std::string myPath;
  uInt32 myRate = 0;
  uInt32 myChannels = 0;
  uInt32 myDataSize = 0;
  bool myFailed = false;
  bool myRegular = false; // the path is a plain file, so a partial one may be removed
};

#endif
