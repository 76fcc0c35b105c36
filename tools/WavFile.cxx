#include "WavFile.hxx"

#include <array>
#include <sys/stat.h>

namespace {

// The canonical 44-byte header of a PCM file: RIFF chunk, 16-byte "fmt " chunk, "data" chunk.
using Header = std::array<uInt8, 44>;

// Fills a header of fixed size in order, so no write can pass its end.
class HeaderWriter {
public:
  void putLE(uInt32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
      myBytes.at(myNext++) = uInt8(value >> (8 * i));
  }
  void putTag(const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
      myBytes.at(myNext++) = uInt8(tag[i]);
  }
  const Header& bytes() const { return myBytes; }

private:
  Header myBytes{};
  size_t myNext = 0;
};

Header header(uInt32 rate, uInt32 channels, uInt32 dataSize) {
  HeaderWriter out;
  out.putTag("RIFF");
  out.putLE(36 + dataSize, 4);
  out.putTag("WAVE");
  out.putTag("fmt ");
  out.putLE(16, 4);
  out.putLE(1, 2); // PCM
  out.putLE(channels, 2);
  out.putLE(rate, 4);
  out.putLE(rate * channels, 4); // bytes per second
  out.putLE(channels, 2);        // bytes per frame
  out.putLE(8, 2);               // bits per sample
  out.putTag("data");
  out.putLE(dataSize, 4);
  return out.bytes();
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
  const Header start = header(rate, channels, 0);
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
  const Header complete = header(myRate, myChannels, myDataSize);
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
