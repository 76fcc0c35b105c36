/*
 * Loads cartridges, archives and other chosen files through the front end's loader and checks the
 * result code, whether a console exists and what is left on disk. The ZIP archives are put
 * together in memory by zipArchive(), so a test can store a member whose data breaks off halfway.
 * Each test gets its own home directory and a hub without a console. A test therefore has to load
 * a game itself before it can check what a failed load does to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <zlib.h>

#include "Console.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "OSystem.hxx"
#include "TempHome.hxx"
#include "bridges.hxx"
#include "files/files.hxx"
#include "files/key_file.hxx"
#include "hardware/options.hxx"
#include "machine/TestHub.hxx"
#include "menus/requester.hxx"

namespace {

// Appends the low byte first, as ZIP fields need it: 0x1234 becomes 0x34, 0x12. Bits above the
// sixteenth are dropped.
void put16(std::vector<uInt8>& out, uInt32 value) {
  out.push_back(uInt8(value));
  out.push_back(uInt8(value >> 8));
}
// The low half goes first, so the signature 0x04034B50 is written as 0x50, 0x4B, 0x03, 0x04.
void put32(std::vector<uInt8>& out, uInt32 value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// Negative window bits make zlib leave out its own header and checksum, because a ZIP member holds
// the bare deflate stream.
std::vector<uInt8> rawDeflate(const std::vector<uInt8>& data) {
  z_stream stream = {};
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY),
            Z_OK);
  // The bound is large enough for the whole stream, so a single deflate call with Z_FINISH must
  // reach the end.
  std::vector<uInt8> out(deflateBound(&stream, uLong(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = uInt(data.size());
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // The bound was an upper limit; the unused tail must go, because the vector's size becomes the
  // compressed size in the headers.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The data is given uncompressed; zipArchive() deflates it.
struct Member {
  std::string name;
  std::vector<uInt8> data;
  bool truncated = false; // only half of the deflated data is stored
};

// A ZIP archive of deflated members.
std::vector<uInt8> zipArchive(const std::vector<Member>& members) {
  // The local headers and data go straight into out, while the directory records are gathered on
  // the side, because they have to follow the last member.
  std::vector<uInt8> out, directory;
  for (const Member& member : members) {
    std::vector<uInt8> packed = rawDeflate(member.data);
    // The cut is made before the headers are written, so the compressed size matches the bytes
    // stored and the archive's structure stays intact. The checksum and full size still describe
    // the whole data, so only the inflating can fail.
    if (member.truncated) packed.resize(packed.size() / 2);
    const uInt32 crc = uInt32(crc32(0, member.data.data(), uInt(member.data.size())));
    // Taken before the local header is appended, because the directory record must point at the
    // header's first byte.
    const uInt32 offset = uInt32(out.size());
    // The local header and the directory record share this run of fields in the same order. What
    // differs is written around the call.
    const auto common = [&](std::vector<uInt8>& header) {
      put16(header, 20); // version needed
      put16(header, 0);  // flags
      put16(header, 8);  // deflate
      put32(header, 0);  // time and date
      put32(header, crc);
      put32(header, uInt32(packed.size()));
      put32(header, uInt32(member.data.size()));
      put16(header, uInt32(member.name.size()));
      put16(header, 0); // extra field
    };
    put32(out, 0x04034B50);
    common(out);
    out.insert(out.end(), member.name.begin(), member.name.end());
    out.insert(out.end(), packed.begin(), packed.end());

    put32(directory, 0x02014B50);
    put16(directory, 20); // made by
    common(directory);
    put16(directory, 0); // comment
    put16(directory, 0); // disk
    put16(directory, 0); // internal attributes
    put32(directory, 0); // external attributes
    put32(directory, offset);
    directory.insert(directory.end(), member.name.begin(), member.name.end());
  }
  const uInt32 directoryOffset = uInt32(out.size());
  out.insert(out.end(), directory.begin(), directory.end());
  put32(out, 0x06054B50);
  put16(out, 0);
  put16(out, 0);
  // The member count is stored twice: for this disk and for the whole archive.
  put16(out, uInt32(members.size()));
  put16(out, uInt32(members.size()));
  put32(out, uInt32(directory.size()));
  put32(out, directoryOffset);
  put16(out, 0); // comment
  return out;
}

std::vector<uInt8> text(const std::string& s) {
  return std::vector<uInt8>(s.begin(), s.end());
}

// A hub with the run's services and no console yet, in a home directory of its own.
class Loading : public TempHome {
protected:
  // The hub is set before a test calls the loader, which gets no hub as an argument. An empty demo
  // image stops here, since the tests would otherwise fail for a reason that has nothing to do
  // with loading.
  void SetUp() override {
    TempHome::SetUp();
    emu_set_hub(&run.hub);
    demo = readRom("default");
    ASSERT_FALSE(demo.empty());
  }
  // The global hub pointer is cleared while run still exists, as the fixture's members are
  // destroyed only after TearDown.
  void TearDown() override {
    emu_set_hub(nullptr);
    TempHome::TearDown();
  }

  TestRun run;
  std::vector<uInt8> demo;
};

// The second argument tells whether the path is an archive; a result of 0 means loaded.
TEST_F(Loading, APlainImageLoads) {
  writeBytes("roms/Demo Game.bin", demo);
  EXPECT_EQ(load_cartridge("./roms/Demo Game.bin", false), 0);
  EXPECT_EQ(emu_has_console(), 1);
}

TEST_F(Loading, AMissingOrUnreadableImageFails) {
  makeDir("roms/folder.bin");
  for (const char* path : {"./roms/missing.bin", "./roms/folder.bin"}) {
    EXPECT_NE(load_cartridge(path, false), 0) << path;
    EXPECT_EQ(emu_has_console(), 0) << path;
  }
}

// The image is the one that loads elsewhere, so the failure comes from the scheme alone.
TEST_F(Loading, AnImageTheCoreCannotBuildFails) {
  writeBytes("roms/game.bin", demo);
  run.settings.setString("type", "XYZ"); // a scheme that does not exist
  EXPECT_NE(load_cartridge("./roms/game.bin", false), 0);
  EXPECT_EQ(emu_has_console(), 0);
}

// Needs the front end's ZIP reader.
TEST_F(Loading, TheFirstCartridgeOfAnArchiveLoadsAndItsExtractedCopyGoes) {
  // The text file comes first, so the loader has to pass over a member to find the cartridge.
  writeBytes("roms/pack.zip",
             zipArchive({{"readme.txt", text("not a game"), false}, {"game.A26", demo, false}}));
  EXPECT_EQ(load_cartridge("./roms/pack.zip", true), 0);
  EXPECT_EQ(emu_has_console(), 1);
  EXPECT_FALSE(exists("unzip.A26"));
}

TEST_F(Loading, AnArchiveWithoutACartridgeOrWithABrokenOneFails) {
  // No cartridge at all, a cartridge cut in half, and a cut one behind a whole image whose .txt
  // name keeps it from being taken instead.
  const std::vector<Member> archives[] = {
      {{"readme.txt", text("not a game"), false}},
      {{"game.bin", demo, true}},
      {{"game.txt", demo, false}, {"game.bin", demo, true}},
  };
  for (const std::vector<Member>& members : archives) {
    writeBytes("pack.zip", zipArchive(members));
    EXPECT_NE(load_cartridge("./pack.zip", true), 0) << members.back().name;
    EXPECT_EQ(emu_has_console(), 0);
    EXPECT_FALSE(exists("unzip.bin")); // not even the part that was inflated
  }
  writeBytes("garbage.zip", text("PK not really"));
  EXPECT_NE(load_cartridge("./garbage.zip", true), 0);
}

// A load that fails leaves the running game as it was: the same frames as if it had not been
// tried, the same name (so its slots, comment and per-game files), and its settings.
TEST_F(Loading, AFailedLoadLeavesTheRunningGameAsItWas) {
  writeBytes("roms/Demo.bin", demo);
  writeBytes("roms/empty.bin", {});
  writeBytes("roms/broken.zip", zipArchive({{"game.bin", demo, true}}));
  writeBytes("roms/Other.bin", demo);
  // These files ask for a limiter of 30 under the names of games that fail to load. If a failed
  // load applied one, the 60 set below would change.
  touch("set/empty.set", "atari_speed_limiter=30\n");
  touch("set/game.set", "atari_speed_limiter=30\n");
  touch("set/Other.set", "atari_speed_limiter=30\n");
  const auto frames_then_digest = [](int frames) {
    for (int i = 0; i < frames; ++i)
      emu_run_frame();
    const MediaSource& picture = emu_hub()->console().mediaSource();
    return MD5(picture.currentFrame(), picture.width() * picture.height());
  };
  ASSERT_EQ(load_cartridge("./roms/Demo.bin", false), 0);
  frames_then_digest(30);
  // The reference is the picture 60 frames after loading. Each case runs 30 frames, fails a load
  // and runs 30 more, so a reset, a skipped frame or an extra one can show up as another digest.
  const std::string expected = frames_then_digest(30);
  struct Case {
    const char* path;
    bool archive;
    const char* type; // the setting "type"
  };
  const Case cases[] = {
      {"./roms/empty.bin", false, ""},    // 0 bytes
      {"./roms/missing.bin", false, ""},  // gone
      {"./roms/broken.zip", true, ""},    // its game.bin cannot be inflated
      {"./roms/Other.bin", false, "XYZ"}, // an image the core cannot build
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The scheme is cleared first, because Demo itself could not be built with a bad one left from
    // an earlier case.
    run.settings.setString("type", "");
    run_options.atari_speed_limiter = 60;
    ASSERT_EQ(load_cartridge("./roms/Demo.bin", false), 0);
    frames_then_digest(30);
    run.settings.setString("type", c.type);
    // The messages of the expected failure are caught and thrown away, which keeps them out of the
    // test output.
    testing::internal::CaptureStderr();
    EXPECT_NE(load_cartridge(c.path, c.archive), 0);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(emu_has_console(), 1);
    EXPECT_EQ(frames_then_digest(30), expected);
    EXPECT_STREQ(game_name, "Demo");
    EXPECT_EQ(run_options.atari_speed_limiter, 60);
  }
}

// A result of 1 means loaded and -1 failed. The settings and cheat archives hold no valid ZIP data
// and still give 1, but a path that does not exist gives -1 even there.
TEST_F(Loading, ChosenFilesLoadByTheirOwnKind) {
  writeBytes("roms/game.bin", demo);
  makeDir("roms/folder.a26");
  touch("set/pack.zip", "PK not really");
  touch("cht/pack.zip", "PK not really");
  touch("roms/pack.zip", "PK not really");
  struct Case {
    const char* path;
    int kind;
    int result;
  };
  // An archive in any requester but the cartridge one counts as loaded without loading.
  const Case cases[] = {
      {"./set/pack.zip", kFileSettings, 1},      {"./cht/pack.zip", kFileCheats, 1},
      {"./roms/pack.zip", kFileCartridge, -1},   {"./roms/missing.bin", kFileCartridge, -1},
      {"./roms/folder.a26", kFileCartridge, -1}, {"./set/missing.zip", kFileSettings, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(load_chosen_file(c.path, c.kind), c.result) << c.path;
    EXPECT_EQ(emu_has_console(), 0) << c.path;
  }
  EXPECT_EQ(load_chosen_file("./roms/game.bin", kFileCartridge), 1);
  EXPECT_EQ(emu_has_console(), 1);
}

} // namespace
