/*
 * Builds ZIP archives in memory with ZipBuilder, writes them to a scratch file and checks how
 * zip_read_directory and zip_extract_entry deal with them. The first test has minizip read a built
 * archive back, which gives the rest an independent ground to stand on. The directory tests then
 * check which names are listed, how the end record is searched for and how false directory fields
 * are refused. The extraction tests go from a local header offset to an output file and compare
 * its bytes, or check that a refusal leaves nothing behind. To corrupt an archive, a test must
 * call build() first, because the field offsets it patches are set there.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ZipBuilder.hxx"
#include "bspf.hxx"
#include "files/zip.hxx"

namespace {

// Extensions run together without a separator, four characters each with the dot: this list reads
// as ".rom", ".a26" and ".bin". An extension of another length would shift the pieces after it.
const char* const kCartridges = ".rom.a26.bin";

// A file name of this test's own, so test programs running side by side never share one.
std::string scratch(const char* what) {
  // GoogleTest gives a null pointer here when no test is running, so scratch() may be called only
  // from within a test, not from a static initializer.
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  // The name has no folder, so the file lands in the current directory. Two calls with the same
  // argument in one test give the same name, which is why a test using several files passes
  // different ones.
  return std::string("zip_") + test->test_suite_name() + "_" + test->name() + "_" + what;
}

// An archive holding a text file and a 2 KB image, as a user would zip a game.
struct GameArchive {
  // Text with an extension outside the cartridge list, so the directory reader has an entry to
  // pass over before the game.
  Bytes readme = text("Read me first.\nThis archive holds one game.\n");
  // The seed is fixed and the bytes do not shrink, so the compressed entry stays about as long as
  // the image and leaves room for cuts and false sizes.
  Bytes image = noise(2048, 2600);
  // Kept beside the bytes because it holds the offsets of the last build, which tests need to find
  // the fields they overwrite.
  ZipBuilder zip;
  Bytes bytes;

  // The order fixes the indexes used throughout: entry(0) is the readme and entry(1) the game. The
  // comment goes to the end of the archive and so moves the end record away from the end of the
  // file.
  explicit GameArchive(const std::string& comment = "") {
    zip.add("readme.txt", readme).add("game.A26", image);
    bytes = zip.build(comment);
  }
};

// Keeps the order of the entries, so a comparison with an expected list checks the directory order
// as well as the names.
std::vector<std::string> names_of(const std::vector<ZipEntry>& entries) {
  std::vector<std::string> names;
  for (const ZipEntry& e : entries)
    names.push_back(e.name);
  return names;
}

// The builder's archives are well-formed: minizip reads the same entries back.
TEST(ZipBuilder, WritesArchivesMinizipReads) {
  GameArchive archive;
  const std::string path = scratch("a.zip");
  write_file(path, archive.bytes);
  unzFile zip = unzOpen(path.c_str());
  ASSERT_NE(zip, nullptr);
  // The 1 asks minizip for a case-sensitive comparison, so the capital A in the stored name has to
  // come back unchanged.
  ASSERT_EQ(unzLocateFile(zip, "game.A26", 1), UNZ_OK);
  ASSERT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
  // Twice the size of the image: one read takes the whole entry, and an entry that came out too
  // long would show as a difference instead of being cut to fit.
  Bytes read(4096);
  const int got = unzReadCurrentFile(zip, read.data(), static_cast<unsigned>(read.size()));
  EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK); // checks the CRC
  unzClose(zip);
  // minizip returns a negative number on an error. That becomes an empty buffer here, so the
  // comparison fails rather than the resize being asked for a huge size.
  read.resize(got > 0 ? static_cast<size_t>(got) : 0);
  EXPECT_EQ(read, archive.image);
  std::remove(path.c_str());
}

TEST(ZipReadDirectory, ListsOnlyTheCartridgeEntryAndExtractsItsBytes) {
  GameArchive archive;
  const std::string path = scratch("a.zip");
  const std::string output = scratch("unzip.a26");
  write_file(path, archive.bytes);
  std::vector<ZipEntry> entries;
  ASSERT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), kZipOk);
  // Stops the test when the list has another size, since the lines below index into it.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "game.A26");
  // The offset must be that of the second entry in the archive, though it is the first in the
  // list: entries passed over still count when the position is worked out.
  EXPECT_EQ(entries[0].localHeaderOffset, archive.zip.entry(1).local);
  ASSERT_EQ(zip_extract_entry(path.c_str(), entries[0].localHeaderOffset, output.c_str()), kZipOk);
  Bytes extracted;
  ASSERT_TRUE(read_file(output, extracted));
  EXPECT_EQ(extracted, archive.image);
  std::remove(path.c_str());
  std::remove(output.c_str());
}

TEST(ZipReadDirectory, MatchesTheLastFourCharactersCaseBlindInDirectoryOrder) {
  ZipBuilder zip;
  const Bytes image = noise(1024, 1);
  // Seven entries, of which four match. "x.a26.txt" has a known extension only in the middle, and
  // ".a26" is nothing but an extension, the shortest name that can match.
  zip.add("GAME.ROM", image)
      .add("notes.txt", image)
      .add("roms/Sub Folder/Pitfall.Bin", image)
      .add("bin", image) // shorter than an extension
      .add("x.a26.txt", image)
      .add(".a26", image)
      .add("combat.bIN", image);
  const std::string path = scratch("a.zip");
  write_file(path, zip.build());
  std::vector<ZipEntry> entries;
  ASSERT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), kZipOk);
  EXPECT_EQ(names_of(entries), (std::vector<std::string>{"GAME.ROM", "roms/Sub Folder/Pitfall.Bin",
                                                         ".a26", "combat.bIN"}));
  // List positions and archive positions differ because of the skipped names: item 1 is the
  // archive's entry 2, and item 3 is its entry 6.
  EXPECT_EQ(entries[1].localHeaderOffset, zip.entry(2).local);
  EXPECT_EQ(entries[3].localHeaderOffset, zip.entry(6).local);
  // Only whole 4-character pieces of the list are extensions.
  ASSERT_EQ(zip_read_directory(path.c_str(), ".a26.bi", entries), kZipOk);
  // ".a26.bi" has seven characters: one whole piece, ".a26", and three left over, which must not
  // match "combat.bIN". The list from the call before is replaced, not added to.
  EXPECT_EQ(names_of(entries), (std::vector<std::string>{".a26"}));
  EXPECT_EQ(zip_read_directory(path.c_str(), ".txt", entries), kZipOk);
  EXPECT_EQ(names_of(entries), (std::vector<std::string>{"notes.txt", "x.a26.txt"}));
  std::remove(path.c_str());
}

TEST(ZipReadDirectory, KeepsANameUpToAZeroByteInIt) {
  ZipBuilder zip;
  // The length 13 is given because a plain literal would end at the zero byte: 4 characters, the
  // zero, then 8 more. The match is made on the full name, which ends in ".bin", while the name
  // handed back stops after "evil".
  zip.add(std::string("evil\0name.bin", 13), noise(1024, 3));
  const std::string path = scratch("a.zip");
  write_file(path, zip.build());
  std::vector<ZipEntry> entries;
  ASSERT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), kZipOk);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "evil");
  std::remove(path.c_str());
}

TEST(ZipReadDirectory, WithoutACartridgeEntryGivesFifteen) {
  ZipBuilder zip;
  // The last four characters of "game.a2" are "e.a2", so an extension one character short does not
  // count as a match.
  zip.add("readme.txt", noise(1024, 4)).add("game.a2", noise(300, 5));
  const std::string path = scratch("a.zip");
  write_file(path, zip.build());
  // Filled beforehand to show that the call empties the list even when it finds nothing. A caller
  // must not be left with entries of an earlier archive.
  std::vector<ZipEntry> entries = {{"stale", 1}};
  EXPECT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), kZipNoEntry);
  EXPECT_TRUE(entries.empty());
  std::remove(path.c_str());
}

TEST(ZipReadDirectory, AMissingFileGivesThirteen) {
  // The list must be emptied even when the file cannot be opened, so the clearing may not wait for
  // a successful open.
  std::vector<ZipEntry> entries = {{"stale", 1}};
  EXPECT_EQ(zip_read_directory("no-such-archive.zip", kCartridges, entries), kZipCannotOpen);
  EXPECT_TRUE(entries.empty());
}

TEST(ZipReadDirectory, AFileThatIsNoArchiveGivesFourteen) {
  const std::string path = scratch("a.zip");
  // Sizes around the limits of the search: an empty file, one byte less than the 22-byte end
  // record, one byte either side of a 256-byte block and the block itself, and a file of many
  // blocks.
  for (size_t size : {0, 21, 255, 256, 257, 5000}) {
    SCOPED_TRACE(size);
    write_file(path, noise(size, 6));
    std::vector<ZipEntry> entries;
    EXPECT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), kZipNoDirectory);
  }
  std::remove(path.c_str());
}

// The search reads whole 256-byte blocks backwards from the end: an archive shorter than one
// block is never read, however well-formed.
// The search's last block is cut short at the start of the file, so small archives are read.
TEST(ZipReadDirectory, AnArchiveShorterThanOneSearchBlockIsRead) {
  for (size_t comment : {0, 100}) {
    ZipBuilder zip;
    // The 2048 zero bytes deflate to almost nothing. Headers, names and end record take 108 bytes,
    // so even with the 100-byte comment the archive stays under 256 as long as the data needs
    // fewer than 48.
    zip.add("a.bin", Bytes(2048, 0));
    const Bytes bytes = zip.build(std::string(comment, 'c'));
    ASSERT_LT(bytes.size(), 256u);
    const std::string path = scratch("a.zip");
    write_file(path, bytes);
    std::vector<ZipEntry> entries;
    ASSERT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), kZipOk) << comment;
    // The only entry starts at the first byte of the file, so 0 is a valid offset and cannot serve
    // as a mark for "not found".
    EXPECT_EQ(entries[0].localHeaderOffset, 0u);
    std::remove(path.c_str());
  }
}

// The end record is found only where it lies wholly inside one 256-byte block counted from the
// end of the file: comments of 0 to 234 bytes put it in the last block, 235 to 255 across the
// boundary, longer ones in an earlier block.
TEST(ZipReadDirectory, ArchiveCommentsThatPutTheEndRecordAcrossABlockBoundaryAreRefused) {
  // The end record is 22 bytes long and the comment follows it. With 234 bytes of comment the two
  // fill the last block exactly, 22 + 234 = 256; with 235 the record's first byte falls into the
  // block before. At 255 only its last byte is still in the last block, and at 256 it lies wholly
  // in the one before.
  const struct {
    size_t comment;
    int result;
  } cases[] = {{0, kZipOk},
               {1, kZipOk},
               {234, kZipOk},
               {235, kZipNoDirectory},
               {240, kZipNoDirectory},
               {255, kZipNoDirectory},
               {256, kZipOk},
               {300, kZipOk},
               {1000, kZipOk}};
  const std::string path = scratch("a.zip");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    GameArchive archive(std::string(c.comment, 'c'));
    write_file(path, archive.bytes);
    std::vector<ZipEntry> entries;
    EXPECT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), c.result);
    // A refusal must also leave the list empty; otherwise the one game is listed, as the readme
    // does not match.
    EXPECT_EQ(entries.size(), c.result == kZipOk ? 1u : 0u);
  }
  std::remove(path.c_str());
}

// Blocks are whole: a record in the second block from the end is read only from a file of at
// least two blocks.
// A 300-byte comment puts the end record in the block before the last, which in a small
// archive is the shortened one at the file's start.
TEST(ZipReadDirectory, ACommentReachingIntoASecondBlockIsReadWhateverTheFileSize) {
  const std::string path = scratch("a.zip");
  // Headers, names, end record and comment come to 408 bytes. The images of 40 and 80 bytes keep
  // the file under 512, so its second block from the end is a shortened one; with 200 bytes that
  // block is whole.
  for (size_t image : {40, 80, 200}) {
    ZipBuilder zip;
    zip.add("g.bin", noise(image, 13));
    const Bytes bytes = zip.build(std::string(300, 'c'));
    SCOPED_TRACE(bytes.size());
    write_file(path, bytes);
    std::vector<ZipEntry> entries;
    EXPECT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), kZipOk);
  }
  std::remove(path.c_str());
}

TEST(ZipReadDirectory, SkipsAnEndRecordWithoutEntriesAndSearchesOn) {
  // A record of 0 entries inside the comment, found first (nearer the end), then the real one.
  std::string comment(30, 'c');
  // The false record is 4 signature bytes and 18 zeros, 22 in all, replacing as many characters.
  // The comment stays 30 bytes long, with 4 characters on either side of the record, so the length
  // in the real end record still holds.
  comment.replace(4, 22, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  GameArchive archive(comment);
  const std::string path = scratch("a.zip");
  write_file(path, archive.bytes);
  std::vector<ZipEntry> entries;
  ASSERT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), kZipOk);
  EXPECT_EQ(names_of(entries), std::vector<std::string>{"game.A26"});
  std::remove(path.c_str());
}

TEST(ZipReadDirectory, ReadsADirectoryUpTo65535Bytes) {
  ZipBuilder zip;
  // Each central header takes 46 bytes plus a name of 95 to 97. The 400 of them come to 57090
  // bytes, close below the limit. Entries without data will do, since only the directory is read.
  for (int i = 0; i < 400; ++i)
    zip.addRaw(std::string(90, 'n') + std::to_string(i) + ".bin", {}, 8, {});
  // Must come before directorySize(), which is 0 until an archive has been built and would then
  // pass the check below without testing anything.
  const Bytes bytes = zip.build();
  ASSERT_LT(zip.directorySize(), 65536u);
  const std::string path = scratch("a.zip");
  write_file(path, bytes);
  std::vector<ZipEntry> entries;
  ASSERT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), kZipOk);
  ASSERT_EQ(entries.size(), 400u);
  EXPECT_EQ(entries[399].name, std::string(90, 'n') + "399.bin");
  EXPECT_EQ(entries[399].localHeaderOffset, zip.entry(399).local);
  std::remove(path.c_str());
}

// Only the low 16 bits of the size are taken: the walk must not go on past the bytes read.
TEST(ZipReadDirectory, RefusesADirectoryLargerThan65535Bytes) {
  ZipBuilder zip;
  // The 700 headers come to 99990 bytes. The low 16 bits of that are 34454, a believable size that
  // would end in the middle of the directory, so the full value has to be looked at.
  for (int i = 0; i < 700; ++i)
    zip.addRaw(std::string(90, 'n') + std::to_string(i) + ".bin", {}, 8, {});
  const Bytes bytes = zip.build();
  ASSERT_GT(zip.directorySize(), 65535u);
  const std::string path = scratch("a.zip");
  write_file(path, bytes);
  std::vector<ZipEntry> entries;
  EXPECT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), kZipNoDirectory);
  EXPECT_TRUE(entries.empty());
  std::remove(path.c_str());
}

// Archives whose directory fields lie: each is refused with 14, never read outside its bytes.
TEST(ZipReadDirectory, RefusesLyingDirectories) {
  using Corrupt = std::function<void(Bytes&, const ZipBuilder&)>;
  // Each case changes fields of an otherwise good archive whose directory is 110 bytes: 46 + 10
  // for the readme and 46 + 8 for the game. In the end record, +10 is the entry count, +12 the
  // directory size and +16 its offset; in a central header, +28, +30 and +32 are the lengths of
  // name, extra field and comment.
  const struct {
    const char* what;
    Corrupt corrupt;
  } cases[] = {
      {"directory offset beyond the file",
       [](Bytes& b, const ZipBuilder& z) {
         put32(b, z.endOffset() + 16, static_cast<uInt32>(b.size() + 10));
       }},
      {"directory offset at the largest value",
       [](Bytes& b, const ZipBuilder& z) { put32(b, z.endOffset() + 16, 0xFFFFFFFF); }},
      {"directory running past the end of the file",
       [](Bytes& b, const ZipBuilder& z) {
         // The directory starts inside the file but has only 30 bytes before the end, fewer than
         // its 110, so checking the start alone would not be enough.
         put32(b, z.endOffset() + 16, static_cast<uInt32>(b.size() - 30));
       }},
      {"directory size larger than the file",
       [](Bytes& b, const ZipBuilder& z) { put16(b, z.endOffset() + 12, 0xFFFF); }},
      {"directory size 0", [](Bytes& b, const ZipBuilder& z) { put32(b, z.endOffset() + 12, 0); }},
      {"directory size cutting the last header short",
       [](Bytes& b, const ZipBuilder& z) {
         // 105 of the 110 bytes: the last header's fixed part ends at 102 and still fits, but only
         // 3 of the 8 characters of its name do.
         put16(b, z.endOffset() + 12, static_cast<uInt32>(z.directorySize() - 5));
       }},
      {"directory size cutting the first header short",
       [](Bytes& b, const ZipBuilder& z) { put16(b, z.endOffset() + 12, 45); }},
      {"more entries than the directory holds",
       [](Bytes& b, const ZipBuilder& z) { put16(b, z.endOffset() + 10, 3); }},
      {"as many entries as 16 bits count",
       [](Bytes& b, const ZipBuilder& z) { put16(b, z.endOffset() + 10, 0xFFFF); }},
      {"no entries and no other end record",
       [](Bytes& b, const ZipBuilder& z) { put16(b, z.endOffset() + 10, 0); }},
      {"name length past the directory",
       [](Bytes& b, const ZipBuilder& z) { put16(b, z.entry(0).central + 28, 0xFFFF); }},
      {"name length of the last entry one byte too long",
       [](Bytes& b, const ZipBuilder& z) { put16(b, z.entry(1).central + 28, 9); }},
      {"extra length past the directory",
       [](Bytes& b, const ZipBuilder& z) { put16(b, z.entry(1).central + 30, 1000); }},
      {"comment length past the directory",
       [](Bytes& b, const ZipBuilder& z) { put16(b, z.entry(1).central + 32, 1); }},
      {"lengths that wrap a 16-bit sum",
       [](Bytes& b, const ZipBuilder& z) {
         // Together with the 46 fixed bytes the step to the next header is 196651. Kept in 16 bits
         // it would be 43, which lands inside the directory and looks harmless, so the sum needs a
         // wider type.
         put16(b, z.entry(0).central + 28, 0xFFFF);
         put16(b, z.entry(0).central + 30, 0xFFFF);
         put16(b, z.entry(0).central + 32, 0xFFFF);
       }},
  };
  const std::string path = scratch("a.zip");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so that one corruption cannot hide behind the one before it.
    GameArchive archive;
    c.corrupt(archive.bytes, archive.zip);
    write_file(path, archive.bytes);
    std::vector<ZipEntry> entries;
    EXPECT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), kZipNoDirectory);
    EXPECT_TRUE(entries.empty());
  }
  std::remove(path.c_str());
}

TEST(ZipExtractEntry, InflatesAnEntryOfManyChunks) {
  // Output and input both more than one 16384-byte chunk.
  Bytes image = noise(40000, 7);
  const Bytes plain(60000, 0xEA);
  image.insert(image.end(), plain.begin(), plain.end());
  ZipBuilder zip;
  zip.add("big.bin", image);
  const Bytes bytes = zip.build();
  // Makes sure the input really needs more than two chunks; if the data compressed better, the
  // test would pass without reaching the refill.
  ASSERT_GT(zip.entry(0).compressedSize, 2 * 16384u);
  const std::string path = scratch("a.zip");
  const std::string output = scratch("unzip.bin");
  write_file(path, bytes);
  ASSERT_EQ(zip_extract_entry(path.c_str(), 0, output.c_str()), kZipOk);
  Bytes extracted;
  ASSERT_TRUE(read_file(output, extracted));
  EXPECT_EQ(extracted, image);
  std::remove(path.c_str());
  std::remove(output.c_str());
}

TEST(ZipExtractEntry, TakesTheDataStartFromTheLocalHeader) {
  // The local extra field differs from the central one (which is empty).
  const Bytes image = noise(3000, 8);
  // The builder puts the 37 extra bytes into the local header only. The data begins at 30 + 10 +
  // 37 = 77 bytes after the header's start; a reader trusting the central header's extra length of
  // 0 would begin 37 bytes too early.
  ZipBuilder zip;
  zip.add("first.txt", noise(500, 9))
      .addRaw("second.rom", raw_deflate(image), 8, image, Bytes(37, 0xAB));
  const std::string path = scratch("a.zip");
  const std::string output = scratch("unzip.rom");
  write_file(path, zip.build());
  std::vector<ZipEntry> entries;
  ASSERT_EQ(zip_read_directory(path.c_str(), kCartridges, entries), kZipOk);
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_EQ(zip_extract_entry(path.c_str(), entries[0].localHeaderOffset, output.c_str()), kZipOk);
  Bytes extracted;
  ASSERT_TRUE(read_file(output, extracted));
  EXPECT_EQ(extracted, image);
  std::remove(path.c_str());
  std::remove(output.c_str());
}

TEST(ZipExtractEntry, StopsAtTheEndOfTheStream) {
  // The compressed size claims more than the stream (still inside the file).
  GameArchive archive;
  // +18 is the compressed size in the local header; the central header keeps the true one. The
  // directory and end record after the entry take 110 + 22 = 132 bytes, so the 100 claimed too
  // many still lie in the file and the size by itself is no ground for refusal.
  put32(archive.bytes, archive.zip.entry(1).local + 18,
        static_cast<uInt32>(archive.zip.entry(1).compressedSize + 100));
  const std::string path = scratch("a.zip");
  const std::string output = scratch("unzip.a26");
  write_file(path, archive.bytes);
  ASSERT_EQ(zip_extract_entry(path.c_str(), archive.zip.entry(1).local, output.c_str()), kZipOk);
  Bytes extracted;
  ASSERT_TRUE(read_file(output, extracted));
  EXPECT_EQ(extracted, archive.image);
  std::remove(path.c_str());
  std::remove(output.c_str());
}

// Each case is refused with 16 and leaves no output file, even when some of it had been written.
TEST(ZipExtractEntry, RefusesLyingOrBrokenEntriesWithoutLeavingOutput) {
  const Bytes image = noise(2048, 2600);
  const Bytes big = noise(40000, 11);
  // The flush leaves the stream on a byte boundary, so the byte pushed next is read as a block
  // header: 0x06 has the final bit clear and block type 3, which deflate reserves. The zeros
  // behind it keep the input from simply running out at that point.
  Bytes broken = raw_deflate(big, false); // 40000 bytes inflate, then an invalid block type
  broken.push_back(0x06);
  broken.insert(broken.end(), 100, 0);
  const Bytes unfinished = raw_deflate(big, false); // never ends its stream
  // Used in the order add, build, corrupt, offset, because the later steps need the finished bytes
  // and their offsets. The lambdas in add capture the images by reference, so the images must
  // outlive the table.
  const struct {
    const char* what;
    std::function<void(ZipBuilder&)> add; // the entry under test, after one other
    std::function<void(Bytes&, const ZipBuilder&)> corrupt;
    // Null means the true local header of the entry under test; only cases about a false offset
    // give their own.
    std::function<uInt32(const Bytes&, const ZipBuilder&)> offset;
  } cases[] = {
      {"local header offset past the end", [&](ZipBuilder& z) { z.add("g.bin", image); },
       [](Bytes&, const ZipBuilder&) {},
       [](const Bytes& b, const ZipBuilder&) { return static_cast<uInt32>(b.size() + 100); }},
      {"local header offset at the largest value", [&](ZipBuilder& z) { z.add("g.bin", image); },
       [](Bytes&, const ZipBuilder&) {},
       [](const Bytes&, const ZipBuilder&) { return 0xFFFFFFFFu; }},
      {"local header cut by the end of the file", [&](ZipBuilder& z) { z.add("g.bin", image); },
       [](Bytes&, const ZipBuilder&) {},
       [](const Bytes& b, const ZipBuilder&) { return static_cast<uInt32>(b.size() - 10); }},
      {"compressed size beyond the file", [&](ZipBuilder& z) { z.add("g.bin", image); },
       [](Bytes& b, const ZipBuilder& z) {
         // The size equals that of the whole file, but the entry's data starts well after its
         // beginning, so start plus size goes past the end.
         put32(b, z.entry(1).local + 18, static_cast<uInt32>(b.size()));
       },
       nullptr},
      {"compressed size at the largest value", [&](ZipBuilder& z) { z.add("g.bin", image); },
       [](Bytes& b, const ZipBuilder& z) { put32(b, z.entry(1).local + 18, 0xFFFFFFFF); }, nullptr},
      {"local name length putting the data past the end",
       [&](ZipBuilder& z) { z.add("g.bin", image); },
       [](Bytes& b, const ZipBuilder& z) { put16(b, z.entry(1).local + 26, 0xFFFF); }, nullptr},
      {"local extra length putting the data past the end",
       [&](ZipBuilder& z) { z.add("g.bin", image); },
       [](Bytes& b, const ZipBuilder& z) { put16(b, z.entry(1).local + 28, 0xFFFF); }, nullptr},
      {"compressed size 0", [&](ZipBuilder& z) { z.add("g.bin", image); },
       [](Bytes& b, const ZipBuilder& z) { put32(b, z.entry(1).local + 18, 0); }, nullptr},
      {"compressed size shorter than the stream", [&](ZipBuilder& z) { z.add("g.bin", big); },
       [](Bytes& b, const ZipBuilder& z) {
         // Half of about 40000 bytes is still more than one 16384-byte chunk, so the input ends
         // after some of it has already been inflated.
         put32(b, z.entry(1).local + 18, static_cast<uInt32>(z.entry(1).compressedSize / 2));
       },
       nullptr},
      {"corrupt deflate data at the start", [&](ZipBuilder& z) { z.add("g.bin", image); },
       [](Bytes& b, const ZipBuilder& z) { b[z.entry(1).data] = 0x06; }, nullptr},
      {"corrupt deflate data after 40000 bytes of output",
       [&](ZipBuilder& z) { z.addRaw("g.bin", broken, 8, big); }, [](Bytes&, const ZipBuilder&) {},
       nullptr},
      {"a stream that never ends", [&](ZipBuilder& z) { z.addRaw("g.bin", unfinished, 8, big); },
       [](Bytes&, const ZipBuilder&) {}, nullptr},
      {"a stored entry longer than the archive",
       [&](ZipBuilder& z) { z.addRaw("g.bin", text("hello, world"), 0, text("hello, world")); },
       [](Bytes& b, const ZipBuilder& z) { put32(b, z.entry(1).local + 18, 0x10000); }, nullptr},
  };
  const std::string path = scratch("a.zip");
  const std::string output = scratch("unzip.bin");
  // A file left by an interrupted run would make the check for no output fail, and an existing
  // name is refused in any case.
  std::remove(output.c_str());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZipBuilder zip;
    // Puts the entry under test at a local offset other than 0, so a reader that ignored the
    // offset would extract the readme and be noticed.
    zip.add("readme.txt", noise(400, 12));
    c.add(zip);
    Bytes bytes = zip.build();
    c.corrupt(bytes, zip);
    write_file(path, bytes);
    const uInt32 offset = c.offset ? c.offset(bytes, zip) : static_cast<uInt32>(zip.entry(1).local);
    EXPECT_EQ(zip_extract_entry(path.c_str(), offset, output.c_str()), kZipExtractFailed);
    // Checked in every round: a file left by one case would also make the next be refused for its
    // name rather than for its corruption.
    EXPECT_FALSE(file_exists(output));
  }
  std::remove(path.c_str());
}

// The output name taken by anything already (a link out of the home above all) is refused: the
// link's target keeps its bytes and the link stays as it was.
TEST(ZipExtractEntry, NeverWritesThroughAnExistingName) {
  GameArchive archive;
  const std::string path = scratch("a.zip"), output = scratch("unzip.a26"),
                    outside = scratch("outside.txt"), plain = scratch("plain.a26");
  write_file(path, archive.bytes);
  write_file(outside, text("not the emulator's"));
  write_file(plain, text("an older extraction"));
  // symlink() fails when the name is taken, so a leftover of an earlier run has to go first.
  std::remove(output.c_str());
  ASSERT_EQ(symlink(outside.c_str(), output.c_str()), 0);
  // The archive and the entry are good, so the refusal can come only from the name: once a link to
  // another file, once an ordinary file.
  for (const std::string& name : {output, plain}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(zip_extract_entry(path.c_str(), archive.zip.entry(1).local, name.c_str()),
              kZipExtractFailed);
  }
  Bytes kept;
  ASSERT_TRUE(read_file(outside, kept));
  EXPECT_EQ(kept, text("not the emulator's"));
  ASSERT_TRUE(read_file(plain, kept));
  EXPECT_EQ(kept, text("an older extraction"));
  struct stat link = {};
  // lstat looks at the link itself. stat would follow it and report the ordinary file behind it,
  // and the check for a link would then fail.
  EXPECT_EQ(lstat(output.c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  for (const std::string& name : {path, output, outside, plain})
    std::remove(name.c_str());
}

TEST(ZipExtractEntry, AStoredEntryIsCopiedAsItIs) {
  const Bytes image = noise(40000, 5); // more than one chunk
  ZipBuilder zip;
  // Method 0 marks the data as stored, so the same bytes serve as content and as plain data. At
  // 40000 bytes the copy takes three chunks: two full ones of 16384 and a last one of 7232.
  zip.addRaw("g.bin", image, 0, image);
  const std::string path = scratch("a.zip");
  const std::string output = scratch("unzip.bin");
  write_file(path, zip.build());
  ASSERT_EQ(
      zip_extract_entry(path.c_str(), static_cast<uInt32>(zip.entry(0).local), output.c_str()),
      kZipOk);
  Bytes written;
  ASSERT_TRUE(read_file(output, written));
  EXPECT_EQ(written, image);
  std::remove(path.c_str());
  std::remove(output.c_str());
}

TEST(ZipExtractEntry, AMissingArchiveGivesSixteenAndNoOutput) {
  const std::string output = scratch("unzip.bin");
  // Extraction gives the same result for an archive that cannot be opened as for a broken entry,
  // unlike the directory reader, which has a separate code for it.
  EXPECT_EQ(zip_extract_entry("no-such-archive.zip", 0, output.c_str()), kZipExtractFailed);
  EXPECT_FALSE(file_exists(output));
}

TEST(ZipExtractEntry, AnOutputThatCannotBeCreatedGivesSixteen) {
  GameArchive archive;
  const std::string path = scratch("a.zip");
  write_file(path, archive.bytes);
  // The archive and offset are valid, so the missing folder is the only reason to fail; the folder
  // must not be made on the way.
  EXPECT_EQ(
      zip_extract_entry(path.c_str(), archive.zip.entry(1).local, "no-such-directory/unzip.a26"),
      kZipExtractFailed);
  std::remove(path.c_str());
}

// A failed write removes a partial file of our own, never a path that names something else.
TEST(ZipExtractEntry, AFailedWriteToADeviceLeavesThePathInPlace) {
  GameArchive archive;
  const std::string path = scratch("a.zip");
  const std::string output = scratch("unzip.a26");
  write_file(path, archive.bytes);
  std::remove(output.c_str());
  // /dev/full is the Linux device on which every write fails as on a full disk. Reached through a
  // link, it gives an output name that a clean-up after failure could wrongly delete.
  ASSERT_EQ(symlink("/dev/full", output.c_str()), 0);
  EXPECT_EQ(zip_extract_entry(path.c_str(), archive.zip.entry(1).local, output.c_str()),
            kZipExtractFailed);
  struct stat link = {};
  // Asks only whether the link is still there; lstat would find it even on a system where the
  // device does not exist.
  EXPECT_EQ(lstat(output.c_str(), &link), 0);
  std::remove(output.c_str());
  std::remove(path.c_str());
}

} // namespace
