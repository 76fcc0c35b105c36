#ifndef FILE_READER_HXX
#define FILE_READER_HXX

#include <cstdio>
#include <string>

// Reads a file that anyone may have put in place: a FIFO or a device never holds the program up
// (the open does not block, and only a regular file is read), and no more than a bound of bytes
// is ever read, however large or endless the file.
class FileReader {
public:
  // The bound of the text files: settings, key maps, cheat lists, comments, help.
  static constexpr size_t kTextLimit = 1 << 20;

  FileReader() = default;
  ~FileReader() { close(); }
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // Opens path for reading at most limit bytes; false (errno set) unless it is a regular file
  // once opened.
  bool open(const std::string& path, size_t limit);
  void close();
  bool isOpen() const { return myFile != nullptr; }
  // Whether reading stopped at the bound with bytes left in the file.
  bool cut() const { return myCut; }
  // Whether a read failed (an I/O error rather than the end).
  bool failed() const { return myFile != nullptr && std::ferror(myFile) != 0; }

  // A line piece as fgets reads one into a buffer of maxLength + 1: up to and with the next LF,
  // or maxLength characters. False at the end of the file or of the bound.
  bool getPiece(std::string& piece, size_t maxLength);
  // A whole line without its LF, the characters past maxLength skipped. False at the end.
  bool getLine(std::string& line, size_t maxLength);
  // The next byte, or EOF at the end of the file or of the bound.
  int get();
  // Puts back the byte get gave last.
  void unget(int c);
  // Up to size bytes; fewer at the end.
  size_t read(void* buffer, size_t size);

  // The whole file into bytes; false when it cannot be opened, fails to read or holds more than
  // limit bytes.
  static bool readAll(const std::string& path, size_t limit, std::string& bytes);
  // The file descriptor of a regular file opened for reading without blocking (the flag cleared
  // once open), or -1 with errno set.
  static int openRegular(const std::string& path);
  // The same as a stream ("rb"), for a reader that bounds what it reads itself; null on failure.
  static std::FILE* openStream(const std::string& path);

private:
  std::FILE* myFile = nullptr;
  size_t myLeft = 0;
  bool myCut = false;
};

#endif
