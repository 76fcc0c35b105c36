/*
 * Checks how the hub turns a file, plain or zipped, into a cartridge image and its MD5 digest. The
 * tests write their own archives and images from generated bytes, load them through a fresh
 * TestRun and compare the result with the bytes they started from. Failure cases cover archives
 * with no usable entry and archives damaged after writing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

#include "MD5.hxx"
#include "TestHub.hxx"

namespace {

struct Entry {
  std::string name;
  std::vector<uInt8> data;
  bool stored; // uncompressed, so tests can find and damage its bytes
};

// Multiplying by 7 alone would repeat every 256 bytes, so i >> 8 shifts each following block by
// one: with seed 1, byte 0 is 1 and byte 256 is 2. A misplaced or shortened read therefore shows
// up in the comparison, and different seeds keep the entries of one archive apart.
std::vector<uInt8> pattern(size_t size, uInt8 seed) {
  std::vector<uInt8> bytes(size);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = uInt8(i * 7 + seed + (i >> 8));
  return bytes;
}

// Entries are written in the order given, which the first-match test relies on. A failed ASSERT_
// here leaves only this helper; the calling test carries on.
void writeZip(const std::string& path, const std::vector<Entry>& entries) {
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const Entry& e : entries) {
    ASSERT_EQ(zipOpenNewFileInZip(zip, e.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                  e.stored ? 0 : Z_DEFLATED, e.stored ? 0 : Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, e.data.data(), unsigned(e.data.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// The hub loads the file as exactly the game's bytes, with their digest.
void expectLoadsAs(const std::string& path, const std::vector<uInt8>& game) {
  TestRun run;
  std::string md5;
  std::vector<uInt8> image;
  ASSERT_TRUE(run.hub.loadRomImage(path, md5, image));
  EXPECT_EQ(image, game);
  EXPECT_EQ(md5, MD5(game.data(), uInt32(game.size())));
}

// The offset of the first occurrence of needle in the file's bytes.
size_t find(const std::vector<uInt8>& haystack, const std::vector<uInt8>& needle) {
  // Without a match std::search returns the end, so the result is then the haystack's size.
  return size_t(std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) -
                haystack.begin());
}

TEST(RomImage, ZipTakesTheFirstEntryNamedLikeAnImageInAnyCase) {
  const std::vector<uInt8> text = {'h', 'e', 'l', 'l', 'o', '\n'};
  const std::vector<uInt8> game = pattern(4096, 1);
  const std::string path = tempPath("pick.zip");
  writeZip(path, {{"readme.txt", text, false},
                  {"GAME.A26", game, false},
                  {"other.bin", pattern(2048, 2), false}});
  expectLoadsAs(path, game);
}

TEST(RomImage, ZipWithoutAnImageEntryFailsTheLoad) {
  struct Case {
    const char* file;
    std::vector<Entry> entries;
  };
  // An image suffix counts only at the end of the entry's name, so "game.bin/readme" is no image.
  // An entry with a fitting name but no bytes fails as well.
  const Case cases[] = {
      {"none.zip", {{"notes.txt", pattern(100, 3), false}, {"a.b", pattern(10, 4), false}}},
      {"folder.zip", {{"game.bin/readme", pattern(100, 5), false}}},
      {"zero.zip", {{"zero.bin", {}, false}}},
      // Only the first 1023 characters of a name are read.
      {"long.zip", {{std::string(1100, 'x') + ".bin", pattern(100, 6), false}}},
  };
  for (const Case& c : cases) {
    const std::string path = tempPath(c.file);
    writeZip(path, c.entries);
    TestRun run;
    std::string md5 = "unchanged";
    std::vector<uInt8> image;
    EXPECT_FALSE(run.hub.loadRomImage(path, md5, image)) << c.file;
    EXPECT_TRUE(image.empty()) << c.file;
  }
}

TEST(RomImage, LargeImagesAreCutAtHalfAMegabyte) {
  const std::vector<uInt8> big = pattern(600 * 1024, 6);
  // 600 KB is 614400 bytes; the load keeps the first 524288 and the digest must cover just those,
  // not the whole file.
  const std::vector<uInt8> head(big.begin(), big.begin() + 524288);
  const std::string plain = tempPath("big.bin"), zipped = tempPath("big.zip");
  writeFile(plain, big);
  writeZip(zipped, {{"big.bin", big, false}});
  for (const std::string& path : {plain, zipped}) {
    TestRun run;
    std::string md5;
    std::vector<uInt8> image;
    ASSERT_TRUE(run.hub.loadRomImage(path, md5, image)) << path;
    EXPECT_EQ(image.size(), 524288u) << path;
    EXPECT_EQ(md5, MD5(head.data(), uInt32(head.size()))) << path;
  }
}

TEST(RomImage, DamagedZipEntryFailsTheLoad) {
  const std::vector<uInt8> game = pattern(4096, 7);
  const std::string path = tempPath("damaged.zip");

  // A flipped data byte: the entry's check fails.
  writeZip(path, {{"game.bin", game, true}});
  std::vector<uInt8> bytes = readFile(path);
  // The entry is stored uncompressed, so the game's bytes appear unchanged in the archive and can
  // be found there. Flipping byte 100 leaves the sizes intact and makes only the checksum
  // disagree.
  bytes[find(bytes, game) + 100] ^= 0xFF;
  writeFile(path, bytes);
  {
    TestRun run;
    std::string md5;
    std::vector<uInt8> image;
    EXPECT_FALSE(run.hub.loadRomImage(path, md5, image));
  }

  // A directory record claiming a gigabyte: the entry cannot deliver it.
  writeZip(path, {{"game.bin", game, true}});
  bytes = readFile(path);
  // "PK", 1, 2 opens a central directory record, whose uncompressed size is the four bytes at
  // offset 24.
  const size_t central = find(bytes, {'P', 'K', 1, 2});
  ASSERT_LT(central, bytes.size());
  // The size is little-endian, lowest byte first: 0x40000000 is written as 00 00 00 40.
  for (int i = 0; i < 4; ++i)
    bytes[central + 24 + i] = uInt8(0x40000000u >> (8 * i));
  writeFile(path, bytes);
  {
    TestRun run;
    std::string md5;
    std::vector<uInt8> image;
    EXPECT_FALSE(run.hub.loadRomImage(path, md5, image));
  }
}

TEST(RomImage, PlainFileIsReadWhole) {
  const std::vector<uInt8> game = pattern(4096, 8);
  const std::string path = tempPath("plain.a26");
  writeFile(path, game);
  expectLoadsAs(path, game);
  TestRun run;
  std::string md5;
  std::vector<uInt8> image;
  EXPECT_FALSE(run.hub.loadRomImage(tempPath("missing.bin"), md5, image));
}

TEST(RomImage, UnknownGameIsNamedAfterItsFile) {
  const std::string dir = tempPath("roms");
  mkdir(dir.c_str(), 0755);
  const std::vector<uInt8> game = pattern(2048, 9);
  const std::string path = dir + "/My Game.bin";
  writeFile(path, game);
  TestRun run;
  std::string md5;
  std::vector<uInt8> image;
  ASSERT_TRUE(run.hub.loadRomImage(path, md5, image));
  Properties record;
  // The load itself has added the record, under the digest it returned; the name is the file name
  // with its extension but without the folder.
  run.properties->lookupByDigest(md5, record);
  EXPECT_EQ(record.get(Properties::Cartridge_Name), "My Game.bin");
  EXPECT_EQ(record.get(Properties::Cartridge_MD5), md5);
  EXPECT_EQ(run.properties->size(), 1u);
}

} // namespace
