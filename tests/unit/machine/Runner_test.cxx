/*
 * Starts the runner as a child process and checks what its user gets back: exit status, summary
 * lines, error lines and output files. Most tests build a shell argument string, pass it to
 * runRunner or runRunnerErrors, and compare entries of the summary map or the raw output. Pictures
 * are mostly compared through the hash that --hash adds to the summary, so two runs can be matched
 * without decoding an image. Since a run is a new process, emulation state passes from one to the
 * next only through files, such as a saved state made under a testFile path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

#include "MD5.hxx"
#include "Runner.hxx"
#include "TestHub.hxx"

namespace {

using ZipEntries = std::vector<std::pair<const char*, std::vector<uInt8>>>;

// Entries are stored in the order given, which the empty-cartridge test relies on to put one image
// before another. The ASSERT leaves only this helper, not the calling test, and needs its void
// return type.
void writeZip(const std::string& path, const ZipEntries& entries) {
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, data] : entries) {
    // The nulls and zeros leave out the file info, both extra fields and the comment.
    zipOpenNewFileInZip(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                        Z_DEFAULT_COMPRESSION);
    // An entry without bytes still exists in the archive: it is opened and closed around a write
    // of length 0.
    zipWriteInFileInZip(zip, data.data(), unsigned(data.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
}

// Splits at newlines and drops them. A final newline adds no empty element, so "a\nb\n" gives
// {"a", "b"}, while a blank line in between is kept as "". Empty text gives no lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  for (size_t start = 0; start < text.size();) {
    // Without the clamp, a last line with no newline would leave end at npos; end + 1 would then
    // wrap to 0 and the loop would never finish.
    const size_t end = std::min(text.find('\n', start), text.size());
    result.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

// The expected values are text because the summary map holds text, scanlines included.
struct Program {
  const char* rom;
  const char* options;
  const char* type;
  const char* format;
  const char* scanlines;
  const char* hash; // of the last frame, kept once the pictures had been looked at
};

// Our own programs, 300 frames each: every frame ends by VSYNC with the program's own count.
TEST(Runner, ProgramsFinishEveryFrameWithTheirOwnScanlines) {
  // The PAL rows set their format, so a change in format detection does not show up here;
  // SummaryShowsTheDetectedSchemeAndFormat covers that.
  const Program programs[] = {
      {"default", "", "4K", "NTSC", "262", "a44e4d249b4ab011404a5e85ffc63b05"},
      {"machine_tone", "", "4K", "NTSC", "262", "c21301d11d31fd767d7fb6c451bb2758"},
      {"machine_f8", "", "F8", "NTSC", "262", "5e2e1d24a6847a591edd5da40e10ee4f"},
      {"machine_f6sc", "", "F6SC", "NTSC", "262", "c7b68a80c2ae531e2b5e1afe84e042c6"},
      {"machine_e0", "", "E0", "NTSC", "262", "7cb2e0493c28f38f22341c28e1e91e35"},
      {"tia_ntsc", "", "4K", "NTSC", "262", "964b29fdfb8439fa0402c387edae33a2"},
      {"machine_pal", "--set format=PAL", "4K", "PAL", "312", "9751e41c1928d036c6e7bfb27f3b7702"},
      {"tia_pal", "--set format=PAL", "4K", "PAL", "312", "0b189977c166dbffb6035f1cf7e9f171"},
  };
  for (const Program& p : programs) {
    SCOPED_TRACE(p.rom);
    const RunResult run =
        runRunner(std::string("--frames 300 --hash ") + p.options + " " + romPath(p.rom));
    // Must stop the test on failure: summary.at throws for a key the run did not print.
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.summary.at("name"), std::string(p.rom) + ".bin");
    EXPECT_EQ(run.summary.at("md5"),
              MD5(readFile(romPath(p.rom)).data(), uInt32(readFile(romPath(p.rom)).size())));
    EXPECT_EQ(run.summary.at("type"), p.type);
    EXPECT_EQ(run.summary.at("format"), p.format);
    EXPECT_EQ(run.summary.at("frames"), "300");
    EXPECT_EQ(run.summary.at("frames-finished"), "300");
    EXPECT_EQ(run.summary.at("scanlines"), p.scanlines);
    EXPECT_EQ(run.summary.at("hash"), p.hash);
  }
}

// Three runs, each replacing something the runner would otherwise settle itself: the F8 type, the
// PAL format, and the name taken from the file.
TEST(Runner, SettingsOverrideTheRecord) {
  const RunResult f8sc = runRunner("--frames 1 --set type=F8SC " + romPath("machine_f8"));
  EXPECT_EQ(f8sc.summary.at("type"), "F8SC");
  // A PAL-length program on NTSC timing: the scanline limit ends its frames early.
  const RunResult ntsc = runRunner("--frames 10 --set format=NTSC " + romPath("machine_pal"));
  EXPECT_EQ(ntsc.summary.at("format"), "NTSC");
  // Only a difference from the program's own 312 is required; the count at which the limit cuts in
  // is not fixed here.
  EXPECT_NE(ntsc.summary.at("scanlines"), "312");
  // The user's game records come from the file the setting "pro" names.
  const std::vector<uInt8> pal = readFile(romPath("machine_pal"));
  const std::string records = testFile("user.tsv");
  // A header row and one record, separated by tabs. The record is tied to the cartridge by the MD5
  // of its bytes, so the digest is computed from the file rather than written out.
  const std::string text = "Cartridge.MD5\tCartridge.Name\tDisplay.Format\n" +
                           MD5(pal.data(), uInt32(pal.size())) + "\tOur PAL\tpal\n";
  writeFile(records, std::vector<uInt8>(text.begin(), text.end()));
  const RunResult user =
      runRunner("--frames 10 --set pro=" + records + " " + romPath("machine_pal"));
  // This is the proof that the record was used: without it the name would be machine_pal.bin. The
  // 312 scanlines alone would not show it, as detection also gives PAL for this program.
  EXPECT_EQ(user.summary.at("name"), "Our PAL");
  EXPECT_EQ(user.summary.at("scanlines"), "312");
}

// The summary names the scheme built and the format in use at the end of the run, also when
// neither came from a record or a setting.
TEST(Runner, SummaryShowsTheDetectedSchemeAndFormat) {
  const struct Case {
    const char* rom;
    const char* type;
    const char* format;
    const char* scanlines; // none for the bank programs that end no frame
  } cases[] = {
      {"machine_pal", "4K", "PAL", "312"},      {"tia_pal", "4K", "PAL", "312"},
      {"machine_startup", "4K", "NTSC", "262"}, {"machine_f8", "F8", "NTSC", "262"},
      {"bank_e0", "E0", "NTSC", nullptr},       {"bank_e7", "E7", "NTSC", nullptr},
      {"bank_fe", "FE", "NTSC", nullptr},       {"bank_ua", "UA", "NTSC", nullptr},
      {"bank_cv", "CV", "NTSC", nullptr},       {"bank_f8sc", "F8SC", "NTSC", nullptr},
      {"bank_3f64", "3F", "NTSC", nullptr},
      {"bank_f8_jumps", "F8", "NTSC", "262"},   {"bank_f6sc_leftover", "F6SC", "NTSC", "262"},
      {"bank_e7_pointers", "E7", "NTSC", "262"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rom);
    const RunResult run = runRunner("--frames 60 " + romPath(c.rom));
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.summary.at("type"), c.type);
    EXPECT_EQ(run.summary.at("format"), c.format);
    // A null must be skipped, since comparing a std::string with a null pointer is undefined.
    if (c.scanlines) {
      EXPECT_EQ(run.summary.at("scanlines"), c.scanlines);
    }
  }
}

// A script must change the last picture against a run without input, and must give that same
// picture when played again.
TEST(Runner, InputScriptPlaysTheDemo) {
  const std::string demo = romPath("default");
  const std::string baseline = runRunner("--frames 200 --hash " + demo).summary.at("hash");
  const char* scripts[] = {
      "20-150:LeftJoyRight=1 30-90:LeftJoyUp=1", // the stick moves the sprite
      "199:LeftJoyFire=1",                       // fire recolours it at once
      "10:SwitchSelect=1 11:SwitchSelect=0",     // select steps the background
      "150:SwitchReset=1 151:SwitchReset=0",     // reset starts over
  };
  for (const char* script : scripts) {
    // The quotes keep a script of several ranges, which contains spaces, together as one argument.
    const std::string run = "--frames 200 --hash --input '" + std::string(script) + "' " + demo;
    const RunResult first = runRunner(run), second = runRunner(run);
    ASSERT_EQ(first.status, 0) << script;
    EXPECT_NE(first.summary.at("hash"), baseline) << script;
    EXPECT_EQ(first.summary.at("hash"), second.summary.at("hash")) << script;
  }
}

// A range still going on keeps its value when another range of the same event ends inside it.
TEST(Runner, OverlappingRangesHoldTheirValueToTheirLastFrame) {
  const std::string demo = romPath("default");
  // Frames count from 0, so a range ending at 29 holds to the last of the 30 frames hashed.
  const auto hash = [&](const std::string& script) {
    return runRunner("--frames 30 --hash --input '" + script + "' " + demo).summary.at("hash");
  };
  // Without this difference the comparisons below would prove nothing: a range cut off at frame 20
  // would end in the same picture as one held to 29.
  ASSERT_NE(hash("10-29:LeftJoyFire=1"), hash("10-20:LeftJoyFire=1")); // fire shows at the end
  // In the last case the inner range wins while it lasts: fire is 1 for 10-11, 0 for 12-20, and 1
  // again from 21, when the outer range takes over.
  const std::pair<const char*, const char*> cases[] = {
      {"10-20:LeftJoyFire=1 15-29:LeftJoyFire=1", "10-29:LeftJoyFire=1"},
      {"10-29:LeftJoyFire=1 12-20:LeftJoyFire=1", "10-29:LeftJoyFire=1"},
      {"10-29:LeftJoyFire=1 12-20:LeftJoyFire=0",
       "10-11:LeftJoyFire=1 12-20:LeftJoyFire=0 21-29:LeftJoyFire=1"},
  };
  for (const auto& [overlapping, plain] : cases)
    EXPECT_EQ(hash(overlapping), hash(plain)) << overlapping;
}

TEST(Runner, SaveAndLoadMidGameResumeTheSameRun) {
  const std::string demo = romPath("default");
  const std::string state = testFile("demo.sta");
  // The reference is one run of 200 frames; the two runs below split it into 120 and 80.
  const RunResult whole = runRunner("--frames 200 --hash --input '50-150:LeftJoyRight=1' " + demo);
  const RunResult first =
      runRunner("--frames 120 --input '50-119:LeftJoyRight=1' --save-state " + state + " " + demo);
  ASSERT_EQ(first.status, 0);
  // Script frames start at 0 again after a load, so the stick's remaining frames 120-150 of the
  // whole run become 0-30 here.
  const RunResult rest = runRunner(
      "--frames 80 --hash --input '0-30:LeftJoyRight=1' --load-state " + state + " " + demo);
  ASSERT_EQ(rest.status, 0);
  EXPECT_EQ(rest.summary.at("hash"), whole.summary.at("hash"));
  EXPECT_EQ(rest.summary.at("frames-finished"), "80");

  // Three bytes are no saved state, and the failed load gives status 1, not the 3 of a cartridge
  // failure.
  writeFile(state, {1, 2, 3});
  EXPECT_EQ(runRunner("--frames 1 --load-state " + state + " " + demo).status, 1);
}

TEST(Runner, ZipArchiveLoadsItsCartridgeEntry) {
  const std::string path = testFile("tone.zip");
  const std::vector<uInt8> tone = readFile(romPath("machine_tone"));
  // The text file comes first, so taking simply the first entry would fail; the upper-case
  // extension must be recognised too.
  writeZip(path, {{"README.txt", {'h', 'i', '\n'}}, {"TONE.A26", tone}});
  const RunResult run = runRunner("--frames 5 " + path);
  ASSERT_EQ(run.status, 0);
  // The digest is that of the unpacked entry, but the name is that of the archive.
  EXPECT_EQ(run.summary.at("md5"), MD5(tone.data(), uInt32(tone.size())));
  EXPECT_EQ(run.summary.at("name"), path.substr(path.rfind('/') + 1));
}

TEST(Runner, ExitStatusTellsUsageFromCartridgeFailures) {
  const std::string demo = romPath("default");
  // 2 stands for arguments that cannot be used, 1 for an output that cannot be written, 3 for a
  // cartridge that cannot be loaded, an unknown type included.
  const std::pair<std::string, int> cases[] = {
      {"--frames 1 " + demo, 0},
      {"--help", 0},
      {"", 2},
      {"--frames", 2},
      {"--frames -3 " + demo, 2},
      {"--flicker 4 " + demo, 2},
      {"--bogus " + demo, 2},
      {"--input 'x:LeftJoyFire=1' " + demo, 2},
      {"--input '5:NoSuchEvent=1' " + demo, 2},
      {"--set =1 " + demo, 2},
      {demo + " " + demo, 2},
      {"--frames 1 --wav /nonexistent/x.wav " + demo, 1},
      {"--frames 1 --png /nonexistent/x.png " + demo, 1},
      {"--frames 1 --save-state /nonexistent/x.sta " + demo, 1},
      {testFile("missing.bin"), 3},
      {"--set type=XYZ " + demo, 3},
  };
  // A runner killed by a signal shows up as -1 or as the shell's 128 plus the signal number, so a
  // crash matches no row.
  for (const auto& [arguments, status] : cases)
    EXPECT_EQ(runRunner(arguments).status, status) << arguments;
}

// The runner never opens a window or a sound device, whatever drivers the environment names.
TEST(Runner, RunsHeadlessWhateverDriversTheEnvironmentNames) {
  struct Driver {
    const char* name;
    std::string saved;
  } drivers[] = {{"SDL_VIDEODRIVER", ""}, {"SDL_AUDIODRIVER", ""}};
  for (Driver& driver : drivers) {
    const char* value = std::getenv(driver.name);
    // Copied before setenv, which may invalidate the pointer getenv returned.
    driver.saved = value ? value : "";
    setenv(driver.name, "nosuchdriver", 1);
  }
  const RunResult run = runRunner("--frames 2 " + romPath("default"));
  // The environment is restored before the first ASSERT, which would otherwise leave the test with
  // the false drivers still set for later tests in this process.
  for (const Driver& driver : drivers) {
    if (driver.saved.empty())
      unsetenv(driver.name);
    else
      setenv(driver.name, driver.saved.c_str(), 1);
  }
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.summary.at("frames-finished"), "2");
}

// The summary is the run's result: when it cannot be written the run has failed.
TEST(Runner, SummaryThatCannotBeWrittenIsAFailure) {
  // Writes to /dev/full fail with "no space left"; the same arguments with a working output give
  // 0.
  const std::string command = child_command(TIABOX_RUNNER) + " --frames 1 " + romPath("default") +
                              " >/dev/full 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(Runner, BenchReportsFramesPerSecondAndPngIsWritten) {
  const std::string png = testFile("demo.png");
  const RunResult run =
      runRunner("--frames 30 --bench --flicker 3 --png " + png + " " + romPath("default"));
  ASSERT_EQ(run.status, 0);
  EXPECT_GT(std::stol(run.summary.at("frames-per-second")), 0);
  const std::vector<uInt8> bytes = readFile(png);
  // A PNG has an 8-byte signature, then the first chunk's length and type, 4 bytes each. Width and
  // height follow at 16 and 20, so 24 bytes are needed before reading them.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
  // PNG numbers are big-endian: the bytes 00 00 01 40 give 256 + 64 = 320. The casts keep the
  // shifts out of signed int.
  const auto big = [&](size_t at) {
    return uInt32(bytes[at]) << 24 | uInt32(bytes[at + 1]) << 16 | uInt32(bytes[at + 2]) << 8 |
           bytes[at + 3];
  };
  EXPECT_EQ(big(16), 320u);
  EXPECT_EQ(big(20), 240u);
}

// An image with no bytes, plain or as the chosen entry of an archive, is refused at load with
// one error line.
TEST(Runner, EmptyCartridgeIsRefusedWithOneErrorLine) {
  const std::string plain = testFile("empty.bin"), zipped = testFile("empty.zip"),
                    first = testFile("first-empty.zip");
  writeFile(plain, {});
  // The empty image is still the one chosen, although a text file with content stands before it.
  writeZip(zipped, {{"notes.txt", {'h', 'i'}}, {"game.bin", {}}});
  // A usable second image does not rescue the archive: the empty first one is chosen and refused.
  writeZip(first, {{"a.bin", {}}, {"b.bin", readFile(romPath("machine_tone"))}});
  for (const std::string& path : {plain, zipped, first}) {
    const RunResult run = runRunnerErrors("--frames 5 " + path);
    EXPECT_EQ(run.status, 3) << path;
    // Comparing the whole list also rules out further lines. The message names the archive, not
    // the entry.
    EXPECT_EQ(lines(run.output),
              std::vector<std::string>{"ERROR: Empty cartridge image " + path + " ..."})
        << path;
  }
}

// A cartridge that is no regular file is refused at once with the load's error line: a FIFO is
// not waited on, the endless device not read. The watchdog kills a runner that waits (which
// ignored SIGTERM while it waited), and the status is then 137.
TEST(Runner, SpecialFilesAsCartridgeAreRefused) {
  const std::string fifo = testFile("cartridge.fifo"), folder = testFile("cartridge-folder");
  // mkfifo fails if the path exists, so one left by an interrupted run has to go first.
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  mkdir(folder.c_str(), 0755);
  for (const std::string& path : {fifo, std::string("/dev/zero"), folder}) {
    // The order of the redirections matters: stderr takes over the pipe before stdout is sent to
    // /dev/null. The other way round both would be dropped.
    const RunResult run = runRunner("--frames 1 " + path, "2>&1 >/dev/null", "timeout -s KILL 10 ");
    EXPECT_EQ(run.status, 3) << path;
    EXPECT_EQ(lines(run.output), std::vector<std::string>{"ERROR: Couldn't open " + path + " ..."})
        << path;
  }
  std::remove(fifo.c_str());
}

// Game records that cannot be read fail the run before the cartridge, with the hub's message.
TEST(Runner, GameRecordsThatCannotBeReadFailTheRun) {
  // Three ways to be unreadable: a missing file, a folder, and a cartridge image in place of a
  // table.
  const std::string folder = testFile("records-folder"), binary = testFile("records.bin");
  mkdir(folder.c_str(), 0755);
  writeFile(binary, readFile(romPath("default")));
  const std::string cases[] = {testFile("no-such-records.tsv"), folder, binary};
  for (const std::string& records : cases) {
    const RunResult run =
        runRunnerErrors("--frames 1 --set pro=" + records + " " + romPath("default"));
    EXPECT_EQ(run.status, 1) << records;
    // Searching backwards from position 0 can match only there, so this means "starts with".
    EXPECT_EQ(run.output.rfind("ERROR: ", 0), 0u) << run.output;
    EXPECT_NE(run.output.find(records), std::string::npos) << run.output;
  }
}

// One output that cannot be written loses none of the others, and the run reports it.
TEST(Runner, EveryOutputIsWrittenWhenAnotherFails) {
  const std::string bad = "/nonexistent/out";
  const char* const kinds[] = {"png", "wav", "sta"};
  for (const char* failing : kinds) {
    SCOPED_TRACE(failing);
    std::map<std::string, std::string> paths;
    for (const char* kind : kinds) {
      // Comparing the pointers is enough, as both loops take them from the same array.
      paths[kind] = kind == failing ? bad + "." + kind : testFile(std::string("every.") + kind);
      // Files from an earlier pass or run are removed, so that they cannot pass for output of this
      // one.
      std::remove(paths[kind].c_str());
    }
    const RunResult run =
        runRunnerErrors("--frames 30 --png " + paths["png"] + " --wav " + paths["wav"] +
                        " --save-state " + paths["sta"] + " " + romPath("machine_tone"));
    EXPECT_EQ(run.status, 1);
    // One line only: the outputs that succeed must not add messages.
    ASSERT_EQ(lines(run.output).size(), 1u) << run.output;
    EXPECT_NE(run.output.find(paths[failing]), std::string::npos) << run.output;
    if (paths["png"] != bad + ".png") {
      const std::vector<uInt8> png = readFile(paths["png"]);
      EXPECT_TRUE(png.size() > 8 && std::string(png.begin() + 1, png.begin() + 4) == "PNG");
    }
    // More than the 44 bytes of header means that samples were written too.
    if (paths["wav"] != bad + ".wav") {
      const std::vector<uInt8> wav = readFile(paths["wav"]);
      EXPECT_TRUE(wav.size() > 44 && std::string(wav.begin(), wav.begin() + 4) == "RIFF");
    }
    if (paths["sta"] != bad + ".sta") {
      // The state is tested by loading it, which gives 1 for a file that is not a state.
      EXPECT_EQ(runRunner("--frames 1 --load-state " + paths["sta"] + " " + romPath("machine_tone"))
                    .status,
                0);
    }
  }
}

// The usage text and the README give the one table of exit statuses.
TEST(Runner, UsageAndReadmeGiveTheSameExitStatuses) {
  const std::string usage = runRunner("--help").output;
  const size_t table = usage.find("Exit status:\n");
  ASSERT_NE(table, std::string::npos);
  // Runs to the end of the usage text, so the table has to stay its last section.
  const std::string statuses = usage.substr(table);
  EXPECT_NE(statuses.find("display"), std::string::npos) << statuses;
  std::ifstream readme(std::string(TIABOX_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << readme.rdbuf();
  // The table must fill a code block of its own, character for character. An unreadable README
  // leaves the text empty and fails here as well.
  EXPECT_NE(text.str().find("```\n" + statuses + "```\n"), std::string::npos) << statuses;
}

} // namespace
