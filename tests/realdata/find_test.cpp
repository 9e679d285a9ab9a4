// The real files searched as a user searches them: --find of a label each file holds names
// the cell the file's own records put it in (read by the tests' record walker, not by the
// program), and F5 takes the cursor to a range name of a file that has them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "realdata/export_program.h"
#include "realdata/real_files.h"
#include "realdata/real_program.h"
#include "startup/command_line.h"
#include "startup/startup.h"

namespace gridly {
namespace {

// A label a user could type to look for: its text, without the prefix, of printable
// ASCII, with something but blanks at its ends.
bool searchable(const std::string& text) {
  if (text.size() < 2 || text.size() > 40 || text.front() == ' ' || text.back() == ' ') {
    return false;
  }
  for (char ch : text) {
    if (ch < 0x20 || ch > 0x7E) return false;
  }
  return true;
}

// The first labels of a file, up to three, that their cells still hold at its end.
std::vector<realdata::FileCell> labelsToFind(const realdata::RealFile& file) {
  std::vector<realdata::FileCell> labels;
  for (const realdata::FileCell& cell : file.cells) {
    if (labels.size() == 3) break;
    if (cell.type != 15 || cell.label.empty() || !searchable(cell.label.substr(1))) continue;
    if (file.cellAt(cell.row, cell.col) != &cell) continue;
    labels.push_back(cell);
  }
  return labels;
}

// The files that hold a label to look for (some hold numbers alone).
std::vector<std::string> labelledOrPlaceholder() {
  std::vector<std::string> names;
  for (const std::string& name : realdata::worksheetNames()) {
    if (!labelsToFind(realdata::readRealFile(name)).empty()) names.push_back(name);
  }
  if (names.empty()) names.push_back("none");
  return names;
}

class RealFindTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RealFindTest, ALabelOfTheFileIsFoundInItsCell) {
  GRIDLY_NEED_REAL_FILES();
  const std::string name = GetParam();
  const std::string host = (realdata::folder() / name).string();
  for (const realdata::FileCell& cell : labelsToFind(realdata::readRealFile(name))) {
    const std::string text = cell.label.substr(1);
    ExportProgram p;
    const char* argv[] = {"gridly", "--find", text.c_str(), host.c_str()};
    const int exitCode = runGridly(p.program, commandTailOf(4, argv));
    if (exitCode == 3) {
      // Only a file the program takes for no worksheet at all, named on standard error as
      // an export names it.
      EXPECT_NE(p.err.bytes().find(": Invalid "), std::string::npos)
          << name << ": " << p.err.bytes();
      EXPECT_EQ(p.out.bytes(), "") << name;
      continue;
    }
    EXPECT_EQ(exitCode, 0) << name << ", " << text << ": " << p.err.bytes();
    const std::string line =
        "/" + name + ":" + realdata::columnLetters(cell.col) + std::to_string(cell.row + 1) + ":";
    EXPECT_NE(p.out.bytes().find(line), std::string::npos)
        << name << ": [" << text << "] not found in " << line << "\n"
        << p.out.bytes().substr(0, 2000);
  }
}

INSTANTIATE_TEST_SUITE_P(RealFiles, RealFindTest, ::testing::ValuesIn(labelledOrPlaceholder()),
                         [](const auto& info) { return realdata::testNameOf(info.param); });

TEST(RealGoToTest, F5GoesToTheRangeNamesOfAFile) {
  GRIDLY_NEED_REAL_FILES();
  const std::string name = "opf_KSBASE.WK1";
  if (!std::filesystem::exists(realdata::folder() / name)) GTEST_SKIP() << name << " is missing";
  // Its NAME records, as the bytes give them: DEPTH is G3, OBSERV A3, R_ H3.
  struct Visit {
    const char* typed;
    int row;
    int col;
  };
  const Visit visits[] = {{"depth", 2, 6}, {"OBSERV", 2, 0}, {"r_", 2, 7}};
  RealProgram p;
  for (const Visit& visit : visits) {
    p.input.key(keys::kF5).type(visit.typed).key(keys::kEnter).checkpoint([&p, visit] {
      EXPECT_EQ(p.program.viewer.view().cursorRow, visit.row) << visit.typed;
      EXPECT_EQ(p.program.viewer.view().cursorCol, visit.col) << visit.typed;
    });
  }
  p.input.key(keys::kEscape);
  EXPECT_EQ(runGridly(p.program, (realdata::folder() / name).string()), 0);
  EXPECT_EQ(p.input.stepsLeft(), 0u);
}

}  // namespace
}  // namespace gridly
