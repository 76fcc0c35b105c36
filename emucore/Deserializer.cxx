/*
 * Decodes a saved state held whole in memory by moving one position forward through the bytes;
 * booleans and strings start with getInt, so its bounds check covers their markers and lengths.
 */
#include "Deserializer.hxx"

#include "FileReader.hxx"
#include "Serializer.hxx"

Deserializer::Deserializer(std::string bytes) : myBytes(std::move(bytes)), myOpen(true) {}

bool Deserializer::open(const std::string& path) {
  close();
  myOpen = FileReader::readAll(path, kMaxFileSize, myBytes);
  return myOpen;
}

void Deserializer::close() {
  myBytes.clear();
  myPosition = 0;
  myOpen = false;
  myFailed = false;
}

Int32 Deserializer::getInt() {
  // The position never passes the end, so the subtraction cannot wrap. A short read jumps to the
  // end, so later reads fail too.
  if (myBytes.size() - myPosition < 4) {
    myFailed = true;
    myPosition = myBytes.size();
    return 0;
  }
  uInt32 bits = 0;
  // Low byte first: 01 02 00 00 gives 0x0201, or 513.
  for (int i = 0; i < 4; ++i)
    bits |= static_cast<uInt32>(static_cast<uInt8>(myBytes[myPosition++])) << (8 * i);
  return static_cast<Int32>(bits);
}

bool Deserializer::getBool() {
  const uInt32 marker = static_cast<uInt32>(getInt());
  if (marker == Serializer::kTrue) return true;
  if (marker != Serializer::kFalse) myFailed = true;
  return false;
}

std::string Deserializer::getString() {
  const Int32 length = getInt();
  if (length < 0 || static_cast<size_t>(length) > myBytes.size() - myPosition) {
    myFailed = true;
    myPosition = myBytes.size();
    return std::string();
  }
  std::string text = myBytes.substr(myPosition, static_cast<size_t>(length));
  myPosition += static_cast<size_t>(length);
  return text;
}
