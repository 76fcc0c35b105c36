#include "Serializer.hxx"

#include <sys/stat.h>
#include <unistd.h>

Serializer::~Serializer() {
  close();
}

bool Serializer::open(const std::string& path) {
  close();
  struct stat info;
  if (path.empty() || (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))) return false;
  myTempPath = path + ".tmp";
  myFile = std::fopen(myTempPath.c_str(), "wb");
  if (!myFile) return false;
  myPath = path;
  myOpen = true;
  return true;
}

void Serializer::openBuffer() {
  close();
  myOpen = true;
}

bool Serializer::commit() {
  if (!myFile) return false;
  bool written = std::fwrite(myBytes.data(), 1, myBytes.size(), myFile) == myBytes.size();
  written = std::fflush(myFile) == 0 && written;
  written = fsync(fileno(myFile)) == 0 && written;
  written = std::fclose(myFile) == 0 && written;
  myFile = nullptr;
  if (written) written = std::rename(myTempPath.c_str(), myPath.c_str()) == 0;
  if (!written) std::remove(myTempPath.c_str());
  myOpen = false;
  myBytes.clear();
  return written;
}

void Serializer::close() {
  if (myFile) {
    std::fclose(myFile);
    myFile = nullptr;
    std::remove(myTempPath.c_str());
  }
  myOpen = false;
  myBytes.clear();
}

void Serializer::putInt(Int32 value) {
  const uInt32 bits = static_cast<uInt32>(value);
  for (int shift = 0; shift < 32; shift += 8)
    myBytes.push_back(static_cast<char>(bits >> shift));
}

void Serializer::putBool(bool value) {
  putInt(static_cast<Int32>(value ? kTrue : kFalse));
}

void Serializer::putString(const std::string& text) {
  putInt(static_cast<Int32>(text.size()));
  myBytes.append(text);
}
