/*
 * Checks MD5 against published digests and against the system's md5sum, which must be installed
 * for the last two tests. Those hash the bytes in memory with digestOf and the same bytes on disk
 * with md5sumOf, then compare the two strings.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "MD5.hxx"
#include "shared/TempPath.hxx"
#include "shared/TestDevices.hxx"

namespace {

std::string digestOf(const std::string& text) {
  return MD5(reinterpret_cast<const uInt8*>(text.data()), static_cast<uInt32>(text.size()));
}

// The test suite of RFC 1321, appendix A.5.
TEST(MD5, Rfc1321Suite) {
  const struct {
    const char* message;
    const char* digest;
  } suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& row : suite)
    EXPECT_EQ(digestOf(row.message), row.digest) << row.message;
}

TEST(MD5, NullBufferOfLengthZero) {
  EXPECT_EQ(MD5(nullptr, 0), "d41d8cd98f00b204e9800998ecf8427e");
}

// The line begins with the 32 digits of the digest, so the file name after them is never read. If
// the command fails the result is shorter or empty.
std::string md5sumOf(const std::string& path) {
  const std::string command = "md5sum '" + path + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  char line[64] = {};
  const size_t count = fread(line, 1, 32, pipe);
  pclose(pipe);
  return std::string(line, count);
}

std::string digestOf(const std::vector<uInt8>& bytes) {
  return MD5(bytes.data(), static_cast<uInt32>(bytes.size()));
}

// Files of the repository, checked against the system's md5sum.
TEST(MD5, RepositoryFilesMatchMd5sum) {
  const char* const files[] = {"emucore/MD5.cxx", "emucore/System.cxx", "data/gamedb/games.tsv"};
  for (const char* name : files) {
    const std::string path = std::string(TIABOX_SOURCE_DIR) + "/" + name;
    const std::vector<uInt8> bytes = readFile(path);
    ASSERT_FALSE(bytes.empty()) << path;
    const std::string expected = md5sumOf(path);
    // Tells a failed md5sum run apart from a wrong digest.
    ASSERT_EQ(expected.size(), 32u) << path;
    EXPECT_EQ(digestOf(bytes), expected) << path;
  }
}

// Lengths around the padding boundaries (55/56, 63/64/65 bytes) and a 4 KB and 600 KB image
// of every byte value, written to a file and checked against md5sum.
TEST(MD5, PaddingBoundariesMatchMd5sum) {
  // Padding adds at least 9 bytes, a marker and an 8-byte length, and fills up 64-byte blocks: 55
  // + 9 = 64 still fits one block, while 56 needs a second. Lengths 119 and 120 do the same one
  // block later.
  const uInt32 lengths[] = {1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 4096, 600 * 1024};
  const std::string path = tempPath("md5_probe.bin");
  for (uInt32 length : lengths) {
    std::vector<uInt8> bytes(length);
    // The shifted term makes each run of 256 bytes start differently: byte 0 is 0 and byte 256 is
    // 1.
    for (uInt32 i = 0; i < length; ++i)
      bytes[i] = uInt8(i * 7 + (i >> 8));
    {
      // The inner scope closes the stream, so the bytes are on disk before md5sum reads them.
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), length);
    }
    EXPECT_EQ(digestOf(bytes), md5sumOf(path)) << length;
  }
  std::remove(path.c_str());
}

} // namespace
