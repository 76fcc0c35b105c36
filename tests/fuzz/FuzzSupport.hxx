#ifndef FUZZ_SUPPORT_HXX
#define FUZZ_SUPPORT_HXX

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

#include "Console.hxx"
#include "OSystem.hxx"
#include "bspf.hxx"

// Formats and drops everything written to it: the "ERROR: " lines of refused input would
// otherwise drown the fuzzer's own output, and the formatting still runs.
class DiscardBuffer : public std::streambuf {
protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

inline void silenceErrorStream() {
  static DiscardBuffer discard;
  std::cerr.rdbuf(&discard);
}

// Where scratch files go: TIABOX_FUZZ_SCRATCH, else /dev/shm (each input is written and saved
// through the fsync-and-rename path, which on a disk costs far more than the reader under test;
// the unit tests cover that path on disk), else TMPDIR, else /tmp.
inline const std::string& scratchFolder() {
  static const std::string folder = [] {
    if (const char* dir = std::getenv("TIABOX_FUZZ_SCRATCH")) return std::string(dir);
    if (access("/dev/shm", W_OK | X_OK) == 0) return std::string("/dev/shm");
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp");
  }();
  return folder;
}

// One scratch file per fuzzing process (workers run in parallel), rewritten for every input and
// removed at exit. A target uses one suffix.
inline const std::string& scratchPath(const char* suffix) {
  static const std::string path = [suffix] {
    return scratchFolder() + "/tiabox_fuzz_" + std::to_string(getpid()) + suffix;
  }();
  static const int removal = std::atexit([] { std::remove(path.c_str()); });
  (void)removal;
  return path;
}

inline const std::string& writeScratch(const char* suffix, const uInt8* data, size_t size) {
  const std::string& path = scratchPath(suffix);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
  return path;
}

// The hub with the platform operations no target reaches.
class FuzzHub : public OSystem {
public:
  // Takes the console over (the hub deletes it); null deletes the current one.
  void setConsole(Console* console) {
    delete myConsole;
    myConsole = console;
  }
  void runLoop() override {}
  uInt32 nowMicros() const override { return 0; }
  void getScreenSize(uInt32& width, uInt32& height) const override { width = height = 0; }
  FrameBuffer* createFrameBuffer() override { return nullptr; }
  Sound* createSound() override { return nullptr; }
};

#endif
