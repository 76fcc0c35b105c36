/*
 * Collects every value in myBytes; the file opened at the start receives nothing until commit
 * writes the bytes in one go. Both open and openBuffer first drop what was collected before.
 */
#include "Serializer.hxx"

#include <cstdio>

Serializer::~Serializer() {
  close();
}

bool Serializer::open(const std::string& path) {
  close();
  myOpen = myFile.open(path);
  return myOpen;
}

void Serializer::openBuffer() {
  close();
  myOpen = true;
}

bool Serializer::commit() {
  std::FILE* out = myFile.file();
  // Null after openBuffer: commit then returns false and clears the bytes, so a memory state is
  // read through data() instead.
  const bool written = out &&
                       std::fwrite(myBytes.data(), 1, myBytes.size(), out) == myBytes.size() &&
                       myFile.commit();
  myFile.discard(); // removes the temporary file when the write failed before commit
  myOpen = false;
  myBytes.clear();
  return written;
}

void Serializer::close() {
  myFile.discard();
  myOpen = false;
  myBytes.clear();
}

void Serializer::putInt(Int32 value) {
  // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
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
