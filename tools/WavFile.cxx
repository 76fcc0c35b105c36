#include "WavFile.hxx"

#include <sys/stat.h>
#include <vector>

namespace {

void putLE(std::vector<uInt8>& out, uInt32 value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(uInt8(value >> (8 * i)));
}

void putTag(std::vector<uInt8>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

std::vector<uInt8> header(uInt32 rate, uInt32 channels, uInt32 dataSize) {
  std::vector<uInt8> out;
  putTag(out, "RIFF");
  putLE(out, 36 + dataSize, 4);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putLE(out, 16, 4);
  putLE(out, 1, 2); // PCM
  putLE(out, channels, 2);
  putLE(out, rate, 4);
  putLE(out, rate * channels, 4); // bytes per second
  putLE(out, channels, 2);        // bytes per frame
  putLE(out, 8, 2);               // bits per sample
  putTag(out, "data");
  putLE(out, dataSize, 4);
  return out;
}

} // namespace

WavFile::~WavFile() {
  if (myFile) {
    std::fclose(myFile);
    removePartial();
  }
}

bool WavFile::open(const std::string& path, uInt32 rate, uInt32 channels) {
  myPath = path;
  myRate = rate;
  myChannels = channels;
  myDataSize = 0;
  myFile = std::fopen(path.c_str(), "wb");
  if (!myFile) return false;
  struct stat opened = {};
  myRegular = fstat(fileno(myFile), &opened) == 0 && S_ISREG(opened.st_mode);
  const std::vector<uInt8> start = header(rate, channels, 0);
  myFailed = std::fwrite(start.data(), 1, start.size(), myFile) != start.size();
  return !myFailed;
}

void WavFile::append(const uInt8* samples, size_t count) {
  if (!myFile || myFailed) return;
  myFailed = std::fwrite(samples, 1, count, myFile) != count;
  myDataSize += uInt32(count);
}

bool WavFile::close() {
  if (!myFile) return false;
  const std::vector<uInt8> complete = header(myRate, myChannels, myDataSize);
  bool good = !myFailed && std::fseek(myFile, 0, SEEK_SET) == 0 &&
              std::fwrite(complete.data(), 1, complete.size(), myFile) == complete.size();
  good = std::fclose(myFile) == 0 && good;
  myFile = nullptr;
  if (!good) removePartial();
  return good;
}

// Only a file of our own is removed, never a device or pipe the path names.
void WavFile::removePartial() const {
  if (myRegular) std::remove(myPath.c_str());
}
