/*
 * Runs the table generator as a child program on game lists written to a temporary file, then
 * checks its exit status, its messages and whether it left an output file. The digests are made up
 * so that a test can choose how many records fall on either side of the root. Each run reuses the
 * same three files, which the last test removes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ChildProgram.hxx"
#include "Props.hxx"
#include "shared/TempPath.hxx"

namespace {

const std::string kInput = tempPath("gen_in.tsv");
const std::string kOutput = tempPath("gen_out.cxx");
const std::string kErrors = tempPath("gen_err.txt");

std::string header() {
  std::string line;
  for (uInt32 key = 0; key < Properties::LastPropType; ++key)
    line += std::string(key ? "\t" : "") + Properties::keyName(key);
  return line + "\n";
}

// The low 16 digits are n itself, so different numbers give different digests even after lower or
// higher replaces the first digit.
std::string digest(unsigned long long n) {
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", n * 0x9E3779B97F4A7C15ull, n);
  return text;
}

// The name is field 4 and 17 more tabs follow, giving 20 tabs and the 21 fields a record needs.
std::string record(const std::string& md5, const std::string& name = "Game") {
  return md5 + "\t\t\t" + name + std::string(Properties::LastPropType - 4, '\t') + "\n";
}

struct Outcome {
  // The exit status, or -1 if the tool did not exit normally, so a crash cannot pass for a refusal
  // with status 1.
  int status;
  std::string errors;
  bool wroteOutput;
};

Outcome generate(const std::string& input, const std::string& root) {
  std::ofstream(kInput, std::ios::binary) << input;
  // A file left by an earlier run would make wroteOutput true for a run that wrote nothing.
  std::remove(kOutput.c_str());
  const std::string command = child_command(TIABOX_GAMEDB_TOOL) + " '" + kInput + "' '" +
                              kOutput + "' " + root + " 2>'" + kErrors + "'";
  const int raw = std::system(command.c_str());
  std::stringstream errors;
  errors << std::ifstream(kErrors).rdbuf();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, errors.str(), bool(std::ifstream(kOutput))};
}

// A list of lower digests (beginning 1), higher ones (beginning 9) and kMiddle between them,
// which is listed last; kMiddle as the root is the only fault the layout can have.
const std::string kMiddle = "50000000000000000000000000000000";

std::string lower(unsigned n) {
  return "1" + digest(n).substr(1);
}
std::string higher(unsigned n) {
  return "9" + digest(n).substr(1);
}

// Yields lowerCount + higherCount + 1 records, the last being kMiddle.
std::string records(unsigned lowerCount, unsigned higherCount) {
  std::string text;
  for (unsigned n = 1; n <= lowerCount; ++n)
    text += record(lower(n));
  for (unsigned n = 1; n <= higherCount; ++n)
    text += record(higher(n));
  return text + record(kMiddle);
}

TEST(GameTableGen, AcceptsTheSmallestAndLargestTables) {
  // With the root these make 2 * 511 + 1 = 1023 and 2 * 2047 + 1 = 4095 records, which are ten and
  // twelve full tree levels.
  for (unsigned side : {511u, 2047u}) {
    const Outcome run = generate(header() + records(side, side), kMiddle);
    EXPECT_EQ(run.status, 0) << side << run.errors;
    EXPECT_TRUE(run.wroteOutput) << side;
    EXPECT_EQ(run.errors, "");
  }
}

TEST(GameTableGen, RefusesBadInput) {
  const std::string body = records(600, 600); // lines 2 to 1202
  const struct {
    const char* what;
    std::string input;
    std::string root;
    std::string message;
  } cases[] = {
      {"empty file", "", kMiddle, "empty input"},
      {"header out of key order", "Cartridge.Name\tCartridge.MD5\n" + body, kMiddle,
       "line 1: the header"},
      {"upper-case digest", header() + body + record("ABCDEF00000000000000000000000000"), kMiddle,
       "line 1203: malformed digest \"ABCDEF00000000000000000000000000\""},
      {"short digest", header() + record("abc") + body, kMiddle, "line 2: malformed digest"},
      {"duplicate digest", header() + body + record(lower(7), "Again"), kMiddle,
       "line 1203: duplicate digest " + lower(7) + " (also on line 8)"},
      {"missing fields", header() + body + higher(700) + "\tx\n", kMiddle,
       "line 1203: 2 fields, expected 21"},
      {"empty line", header() + "\n" + body, kMiddle, "line 2: empty line"},
      {"control character", header() + body + record(higher(800), "Bell\a"), kMiddle,
       "line 1203: control character"},
      {"too few records", header() + records(511, 510), kMiddle,
       "1022 records; the table holds between 1023 and 4095"},
      {"too many records", header() + records(2048, 2047), kMiddle, "4096 records"},
      {"root not listed", header() + body, higher(900), "is not in the input"},
      {"root leaves one side short", header() + records(510, 2000), kMiddle,
       "one side holds 510 records"},
      {"root leaves one side too long", header() + records(2048, 600), kMiddle,
       "one side holds 2048 records"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = generate(c.input, c.root);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    // A refused list must leave no output file behind, not even a partial one.
    EXPECT_FALSE(run.wroteOutput);
  }
  for (const std::string& path : {kInput, kOutput, kErrors})
    std::remove(path.c_str());
}

} // namespace
