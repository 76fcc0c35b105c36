#ifndef WAVFILE_HXX
#define WAVFILE_HXX

#include <string>
#include <vector>

#include "bspf.hxx"

// Writes unsigned 8-bit PCM samples (interleaved when stereo) as a RIFF WAVE file; false when
// the file cannot be written completely.
bool writeWavFile(const std::string& path, const std::vector<uInt8>& samples, uInt32 rate,
                  uInt32 channels);

#endif
