// Every reader of a file a user can put in the home directory, given what no reader should wait
// on or read without end: the device that never ends, a FIFO nobody writes, a directory, a huge
// file, one huge line, and a link to a huge file outside the home. Each read runs in a child
// process with a watchdog, so a reader that waits or reads for ever fails the case instead of
// holding the suite; the child's peak memory above the parent's shows a reader that grows.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "Deserializer.hxx"
#include "FileReader.hxx"
#include "OSystem.hxx"
#include "PropsSet.hxx"
#include "cheats/cheats.hxx"
#include "files/files.hxx"
#include "files/zip.hxx"
#include "input/gamepad.hxx"
#include "input/joystick.hxx"
#include "input/keys.hxx"
#include "menus/editor.hxx"
#include "menus/help.hxx"
#include "menus/settings.hxx"
#include "screen/draw.hxx"

namespace {

enum class Hostile { Zero, Fifo, Directory, HugeFile, HugeLine, LinkOut };

struct HostileCase {
  Hostile kind;
  const char* what;
};

constexpr HostileCase kHostile[] = {
    {Hostile::Zero, "a link to /dev/zero"}, {Hostile::Fifo, "a FIFO"},
    {Hostile::Directory, "a directory"},    {Hostile::HugeFile, "a 50 MB file"},
    {Hostile::HugeLine, "one 10 MB line"},  {Hostile::LinkOut, "a link out of the home"},
};

// The special files must give the reader's usual failure; the big ones only a bounded result.
bool isSpecial(Hostile kind) {
  return kind == Hostile::Zero || kind == Hostile::Fifo || kind == Hostile::Directory;
}

// Memory a reader may take above what the process had; the unbounded readers took hundreds of
// megabytes (one 10 MB line alone about 70).
constexpr long kMaxGrowthKb = 40 * 1024;
// A watchdog, not a measure: a bounded read takes a fraction of a second.
constexpr unsigned kWatchdogSeconds = 10;

class ReaderHub : public OSystem {
public:
  void runLoop() override {}
  uInt32 nowMicros() const override { return 0; }
  void getScreenSize(uInt32& width, uInt32& height) const override { width = height = 0; }
  FrameBuffer* createFrameBuffer() override { return nullptr; }
  Sound* createSound() override { return nullptr; }
};

bool cheatTableEmpty() {
  return std::all_of(std::begin(cheat_table), std::end(cheat_table),
                     [](const Cheat& cheat) { return cheat.enable == kCheatEmpty; });
}

bool readsImage(const std::string& path, bool special) {
  ReaderHub hub;
  PropertiesSet set(&hub);
  hub.attach(&set);
  std::string md5;
  std::vector<uInt8> image;
  const bool loaded = hub.loadRomImage(path, md5, image);
  return special ? !loaded && image.empty() : image.size() <= 524288;
}

struct Reader {
  const char* name;
  const char* path; // in the home directory
  // Runs the reader; true when the result is what the case asks.
  std::function<bool(const std::string& path, bool special)> read;
};

const Reader kReaders[] = {
    {"key map", "kbd/game.kbd",
     [](const std::string& path, bool special) {
       return load_kbd_file(path.c_str()) == (special ? 1 : 0);
     }},
    {"joystick", "joy/game.joy",
     [](const std::string& path, bool special) {
       return load_joy_file(path.c_str()) == (special ? 1 : 0);
     }},
    {"settings", "set/game.set",
     [](const std::string& path, bool) { return load_set_file(path.c_str()) == 0; }},
    {"cheat file", "cht/game.cht",
     [](const std::string& path, bool special) {
       return load_cht_file(path.c_str()) == 0 && (!special || cheatTableEmpty());
     }},
    {"cheat list", "cheat.txt",
     [](const std::string&, bool special) {
       forget_import_list();
       const std::vector<std::string>& lines = import_list();
       if (special) return lines == std::vector<std::string>{"no cheat file found !"};
       return std::all_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.size() <= 511; });
     }},
    {"comment in the editor", "txt/game.txt",
     [](const std::string& path, bool special) {
       editor_load(path.c_str());
       const EditorDocument& d = editor_document();
       return special ? d.lines.size() == 1 && d.lines[0].text.empty()
                      : d.lines.size() <= kEditorMaxLines;
     }},
    {"comment line", "txt/game.txt",
     [](const std::string&, bool special) {
       const std::string line = comment_line("game.txt");
       return special ? line.empty() : line.size() <= 59;
     }},
    {"help", "help.txt",
     [](const std::string&, bool special) {
       load_help_file();
       if (special) return help_lines == std::vector<std::string>{"no help file found !"};
       return help_lines.size() <= kHelpMaxLines;
     }},
    {"slot thumbnail", "save/sav_game_0.png",
     [](const std::string& path, bool) {
       SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 280, 200, 16, 0, 0, 0, 0);
       const bool refused = surface != nullptr && load_png_into(surface, path.c_str()) == 0;
       SDL_FreeSurface(surface);
       return refused;
     }},
    {"menu picture", "background.png",
     [](const std::string& path, bool) { return load_image(path.c_str()) == nullptr; }},
    {"archive listing", "roms/game.zip",
     [](const std::string& path, bool special) {
       std::vector<ZipEntry> entries;
       return zip_read_directory(path.c_str(), ".bin", entries) ==
              (special ? kZipCannotOpen : kZipNoDirectory);
     }},
    {"cartridge", "roms/game.bin", readsImage},
    {"cartridge as archive", "roms/game.zip", readsImage},
    {"state", "save/sav_game_0.sta",
     [](const std::string& path, bool special) {
       Deserializer in;
       return !special || !in.open(path);
     }},
    {"gamepad order", "gamepad.txt",
     [](const std::string& path, bool special) {
       return load_gamepad_file(path.c_str()) == (special ? 1 : 0);
     }},
    {"game records", "user.pro",
     [](const std::string& path, bool) {
       PropertiesSet set(nullptr);
       return !set.load(path, false) && set.size() == 0;
     }},
};

class HostileFiles : public testing::Test {
protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "tiabox_hostile_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    myRoot = pattern;
    myHome = myRoot + "/home";
    std::filesystem::create_directories(myHome);
    // Outside the home: the target of the link.
    myOutside = myRoot + "/outside.bin";
    makeSparse(myOutside, 50 << 20);
  }
  void TearDown() override { std::filesystem::remove_all(myRoot); }

  static void makeSparse(const std::string& path, off_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, size), 0);
    close(fd);
  }

  void make(Hostile kind, const std::string& path) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    switch (kind) {
    case Hostile::Zero:
      ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
      break;
    case Hostile::Fifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      break;
    case Hostile::Directory:
      std::filesystem::create_directories(path);
      break;
    case Hostile::HugeFile:
      makeSparse(path, 50 << 20);
      break;
    case Hostile::HugeLine: {
      std::FILE* out = std::fopen(path.c_str(), "wb");
      ASSERT_NE(out, nullptr);
      const std::string line(10 << 20, 'a');
      std::fwrite(line.data(), 1, line.size(), out);
      std::fputs("\nkey=1\n", out);
      std::fclose(out);
      break;
    }
    case Hostile::LinkOut:
      ASSERT_EQ(symlink(myOutside.c_str(), path.c_str()), 0);
      break;
    }
  }

  // Runs the reader in a child in the home directory: whether it returned as asked, and its peak
  // memory in kilobytes.
  bool runChild(const Reader& reader, const std::string& path, bool special, long& peakKb) {
    const pid_t child = fork();
    if (child == 0) {
      alarm(kWatchdogSeconds);
      const bool asked = chdir(myHome.c_str()) == 0 && reader.read(path, special);
      _exit(asked ? 0 : 1);
    }
    int status = 0;
    struct rusage usage = {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return false;
    peakKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::string myRoot, myHome, myOutside;
};

long ownPeakKb() {
  struct rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(HostileFiles, EveryReaderReturnsWithItsUsualResultInBoundedMemory) {
  for (const Reader& reader : kReaders)
    for (const HostileCase& hostile : kHostile) {
      SCOPED_TRACE(std::string(reader.name) + ", " + hostile.what);
      const std::string path = myHome + "/" + reader.path;
      make(hostile.kind, path);
      long peakKb = 0;
      const long before = ownPeakKb();
      EXPECT_TRUE(
          runChild(reader, "./" + std::string(reader.path), isSpecial(hostile.kind), peakKb));
      EXPECT_LT(peakKb - before, kMaxGrowthKb);
      std::filesystem::remove_all(path);
    }
}

} // namespace
