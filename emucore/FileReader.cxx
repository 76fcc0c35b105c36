/*
 * Opens a path, keeps it only if the descriptor is a regular file, then reads it through stdio
 * against a byte budget. get and read both draw on myLeft, and the line readers go through get.
 * Once the budget is spent, one more byte is tried to tell a file that ends there from one cut
 * short.
 */
#include "FileReader.hxx"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

int FileReader::openRegular(const std::string& path) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info = {};
  const int flags = fcntl(fd, F_GETFL);
  // The check is on the open descriptor, not the path, so the file tested is the file read.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    // Chosen before close, which may change errno. If fstat failed, info is still zero and this
    // gives EINVAL.
    const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

std::FILE* FileReader::openStream(const std::string& path) {
  const int fd = openRegular(path);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "rb");
  // Once fdopen succeeds the stream owns the descriptor.
  if (file == nullptr) ::close(fd);
  return file;
}

bool FileReader::open(const std::string& path, size_t limit) {
  close();
  myFile = openStream(path);
  if (myFile == nullptr) return false;
  myLeft = limit;
  myCut = false;
  return true;
}

void FileReader::close() {
  if (myFile != nullptr) std::fclose(myFile);
  myFile = nullptr;
}

int FileReader::get() {
  if (myFile == nullptr) return EOF;
  // With a limit of 4, a 4-byte file stays uncut and a 5-byte one sets myCut.
  if (myLeft == 0) {
    const int c = std::getc(myFile);
    myCut = myCut || c != EOF;
    return EOF;
  }
  // The stream is this reader's alone: unlocked, the byte comes straight from its buffer.
  const int c = getc_unlocked(myFile);
  if (c != EOF) --myLeft;
  return c;
}

void FileReader::unget(int c) {
  // The byte goes back into the budget, or reading it again would count it twice.
  if (myFile != nullptr && c != EOF && std::ungetc(c, myFile) != EOF) ++myLeft;
}

bool FileReader::getPiece(std::string& piece, size_t maxLength) {
  piece.clear();
  while (piece.size() < maxLength) {
    const int c = get();
    if (c == EOF) break;
    piece += static_cast<char>(c);
    if (c == '\n') break;
  }
  return !piece.empty();
}

bool FileReader::getLine(std::string& line, size_t maxLength) {
  line.clear();
  int c = get();
  // EOF before any byte is the end; an empty line still returns true.
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = get())
    if (line.size() < maxLength) line += static_cast<char>(c);
  return true;
}

size_t FileReader::read(void* buffer, size_t size) {
  if (myFile == nullptr) return 0;
  const size_t wanted = size < myLeft ? size : myLeft;
  const size_t got = std::fread(buffer, 1, wanted, myFile);
  myLeft -= got;
  if (got < size && myLeft == 0) {
    const int c = std::getc(myFile);
    myCut = myCut || c != EOF;
  }
  return got;
}

bool FileReader::readAll(const std::string& path, size_t limit, std::string& bytes) {
  bytes.clear();
  FileReader reader;
  if (!reader.open(path, limit)) return false;
  struct stat info;
  // The size is only a hint for reserve; the loop below reads until nothing more comes.
  if (fstat(fileno(reader.myFile), &info) == 0 && info.st_size > 0)
    bytes.reserve(std::min(static_cast<size_t>(info.st_size), limit));
  char chunk[65536];
  size_t got;
  while ((got = reader.read(chunk, sizeof chunk)) > 0)
    bytes.append(chunk, got);
  const bool whole = !reader.failed() && !reader.cut();
  if (!whole) bytes.clear();
  return whole;
}
