#include "WavFile.hxx"

#include <cstdio>

namespace {

void putLE(std::vector<uInt8>& out, uInt32 value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(uInt8(value >> (8 * i)));
}

void putTag(std::vector<uInt8>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool writeWavFile(const std::string& path, const std::vector<uInt8>& samples, uInt32 rate,
                  uInt32 channels) {
  const uInt32 dataSize = uInt32(samples.size());
  std::vector<uInt8> header;
  putTag(header, "RIFF");
  putLE(header, 36 + dataSize, 4);
  putTag(header, "WAVE");
  putTag(header, "fmt ");
  putLE(header, 16, 4);
  putLE(header, 1, 2); // PCM
  putLE(header, channels, 2);
  putLE(header, rate, 4);
  putLE(header, rate * channels, 4); // bytes per second
  putLE(header, channels, 2);        // bytes per frame
  putLE(header, 8, 2);               // bits per sample
  putTag(header, "data");
  putLE(header, dataSize, 4);

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool good = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
              std::fwrite(samples.data(), 1, samples.size(), file) == samples.size();
  good = std::fclose(file) == 0 && good;
  if (!good) std::remove(path.c_str());
  return good;
}
