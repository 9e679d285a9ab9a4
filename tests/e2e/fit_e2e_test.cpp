// The screen that fits its window (/FIT) on a real terminal, at 80 x 25, 132 x 43 and
// 200 x 60: the columns that fit, the key bar and the InfoLine to the edge, a screen copy
// as wide as the window, a click on a far column (and one past column 223); resizes while the
// cursor is on a far cell and while the copy question is open, and a burst of them; the switch from
// each of its places; and the default mode in a large window, unchanged.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "gridly_run.h"
#include "support/row_text.h"

namespace gridly::e2e {
namespace {

// 26 columns of 10 (A to Z), 90 rows: 2340 cells, all kept by default. Column D holds
// numbers, E right-aligned labels, the others their own addresses.
const KnownSheet kSheet{std::vector<int>(26, 10), 90};
const char* const kKeyBar =
    "== [F1=Help] [Esc] [Alt-L] [Alt-C] [Alt-P] [PgUp] [PgDn] [Home] [End] ← → ↑ ↓ ==";
const char* const kCopyQuestion = "COPY <F>ile or <S>creen (F, S, or Esc)?";
const char* const kNameQuestion = "Enter file name to write to?";

// Sheet row `row` as the screen shows it from `leftCol` on a screen `width` wide.
std::string screenRow(int row, int leftCol, int width) {
  std::string line = padded(std::to_string(row + 1), 4);
  for (int col = leftCol; col < 26; ++col) line += kSheet.cellText(row, col);
  return trimmed(line.substr(0, static_cast<size_t>(width)));
}

// Row 3: each letter in the middle of its 10 cells (after 5 blanks), a column cut at the
// edge centred in the cells it keeps.
std::string letters(int leftCol, int width) {
  std::string line(4, ' ');
  for (int col = leftCol; col < 26 && static_cast<int>(line.size()) < width; ++col) {
    const int room = std::min(10, width - static_cast<int>(line.size()));
    const int half = (room - 1) / 2;
    const int indent = room % 2 == 0 ? room / 2 : half + half % 2;
    line += padded(std::string(static_cast<size_t>(indent), ' ') + columnName(col), room);
  }
  return trimmed(line);
}

// The lines of a copy of the rows and columns of a screen `width` wide from A1.
std::string screenCopy(int rows, int lastCol, int width) {
  std::string copy;
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int col = 0; col <= lastCol; ++col) line += kSheet.cellText(row, col);
    copy += padded(line, width) + "\r\n";
  }
  return copy;
}

struct WindowSize {
  const char* name;
  int cols, rows;
  int lastCol;  ///< the last sheet column on the screen from A (cut at the edge)
};

class FitE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    ASSERT_TRUE(folder_.write("REPORT.WK1", kSheet.bytes()));
    ASSERT_TRUE(folder_.setModified("REPORT.WK1", 1993, 5, 17, 9, 5));
    infoLine_ = folder_.dosPath() + "\\REPORT.WK1   created 05/17/93 09:05  Min: A1  Max: Z90";
  }
  void start(int cols, int rows, const std::vector<std::string>& switches = {"/FIT"},
             const std::string& program = {}) {
    shell_ = std::make_unique<ProgramShell>(folder_.path(), cols, rows);
    ASSERT_TRUE(shell_->started()) << shell_->error();
    std::vector<std::string> words = {"REPORT.WK1"};
    words.insert(words.end(), switches.begin(), switches.end());
    ASSERT_TRUE(shell_->run(words, program));
  }
  ::testing::AssertionResult infoOn(int row) { return shell_->rowReads(row, infoLine_); }
  /// Resizes the window and waits until the InfoLine stands on its new bottom row.
  ::testing::AssertionResult resizeTo(int cols, int rows) {
    shell_->tmux().resize(cols, rows);
    return infoOn(rows);
  }
  std::vector<std::vector<PaneCell>> cells() { return shell_->tmux().captureCells(); }

  TempFolder folder_;
  std::string infoLine_;
  std::unique_ptr<ProgramShell> shell_;
};

class FitWindowE2eTest : public FitE2eTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(FitWindowE2eTest, TheScreenIsTheWindowAndAScreenCopyIsAsWide) {
  const WindowSize& w = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(w.cols, w.rows));
  ASSERT_TRUE(infoOn(w.rows));
  EXPECT_EQ(shell_->row(1), kKeyBar + std::string(static_cast<size_t>(w.cols - 80), '='));
  EXPECT_EQ(shell_->row(2), "A1: 'A1");
  EXPECT_EQ(shell_->row(3), letters(0, w.cols));
  for (int row = 0; row < w.rows - 4; ++row) {
    EXPECT_EQ(shell_->row(4 + row), screenRow(row, 0, w.cols)) << "screen row " << 4 + row;
  }
  // The frame's blue reaches the right edge: the key bar, the letters and the InfoLine.
  const std::vector<std::vector<PaneCell>> pane = cells();
  ASSERT_EQ(pane.size(), static_cast<size_t>(w.rows));
  for (int row : {1, 3, w.rows}) {
    ASSERT_EQ(pane[row - 1].size(), static_cast<size_t>(w.cols)) << row;
    EXPECT_EQ(pane[row - 1][w.cols - 1].bg, terminalColour(1)) << "row " << row;
  }
  EXPECT_EQ(pane[w.rows - 2][w.cols - 1].bg, terminalColour(0));

  shell_->keys({"M-d"});
  ASSERT_TRUE(shell_->rowReads(w.rows, kCopyQuestion));
  EXPECT_EQ(cells()[w.rows - 1][w.cols - 1].bg, terminalColour(1));  // the prompt row too
  shell_->keys({"s"});
  ASSERT_TRUE(shell_->rowReads(w.rows, kNameQuestion));
  shell_->text("SCREEN.TXT");
  shell_->keys({"Enter"});
  ASSERT_TRUE(infoOn(w.rows));
  EXPECT_EQ(folder_.read("SCREEN.TXT"), screenCopy(w.rows - 4, w.lastCol, w.cols));

  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
  EXPECT_TRUE(promptFollows(*shell_, w.rows - 1));
}

// Without /FIT the same windows show the 80 x 25 screen in their top-left corner, and
// nothing beside or below it.
TEST_P(FitWindowE2eTest, TheDefaultModeKeepsEightyByTwentyFive) {
  const WindowSize& w = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(w.cols, w.rows, {}));
  ASSERT_TRUE(infoOn(25));
  EXPECT_EQ(shell_->row(1), kKeyBar);
  EXPECT_EQ(shell_->row(3), letters(0, 80));
  for (int row = 0; row < 21; ++row) EXPECT_EQ(shell_->row(4 + row), screenRow(row, 0, 80));
  for (int row = 26; row <= w.rows; ++row) EXPECT_EQ(shell_->row(row), "") << row;
  EXPECT_TRUE(shell_->statusAfter({"End"}, "G21: 'G21"));
  shell_->keys({"M-d", "s"});
  ASSERT_TRUE(shell_->rowReads(25, kNameQuestion));
  shell_->text("SCREEN.TXT");
  shell_->keys({"Enter"});
  ASSERT_TRUE(infoOn(25));
  EXPECT_EQ(folder_.read("SCREEN.TXT"), kSheet.copyLines(0, 20, 0, 7));
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, FitWindowE2eTest,
                         ::testing::Values(WindowSize{"EightyByTwentyFive", 80, 25, 7},
                                           WindowSize{"OneThirtyTwoByFortyThree", 132, 43, 12},
                                           WindowSize{"TwoHundredBySixty", 200, 60, 19}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FitE2eTest, TheMouseActsOnAFarColumnAndTheKeysOverTheWholeWindow) {
  ASSERT_NO_FATAL_FAILURE(start(200, 60));
  ASSERT_TRUE(infoOn(60));
  shell_->click(10, 190);  // column S, screen columns 185-194, on sheet row 7
  ASSERT_TRUE(shell_->rowReads(2, "S7: 'S7"));
  shell_->click(59, 196);  // T, cut at the edge, on the last sheet row: scrolled in
  ASSERT_TRUE(shell_->rowReads(2, "T56: 'T56"));
  EXPECT_EQ(shell_->row(3), letters(1, 200));
  EXPECT_TRUE(shell_->statusAfter({"Home"}, "B1: 'B1"));
  EXPECT_TRUE(shell_->statusAfter({"End"}, "T56: 'T56"));
  EXPECT_TRUE(shell_->statusAfter({"NPage"}, "T90: 'T90"));  // 56 rows on: the last row
  EXPECT_TRUE(shell_->statusAfter({"Tab"}, "V90: 'V90"));    // past U, cut at the edge
  EXPECT_EQ(shell_->row(3), letters(21, 200));
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
}

// Past column 223 the old mouse reports have no byte for a column; the SGR ones do.
TEST_F(FitE2eTest, AClickPastColumn223ReachesItsCell) {
  ASSERT_NO_FATAL_FAILURE(start(260, 50));
  ASSERT_TRUE(infoOn(50));
  shell_->click(10, 250);  // column Y, screen columns 245-254, on sheet row 7
  ASSERT_TRUE(shell_->rowReads(2, "Y7: 'Y7"));
  EXPECT_EQ(cells()[9][244].bg, terminalColour(1));  // the cursor cell, from its first column
  shell_->click(49, 258);  // Z, cut at the edge, on the last sheet row: scrolled in whole
  ASSERT_TRUE(shell_->rowReads(2, "Z46: 'Z46"));
  EXPECT_EQ(shell_->row(3), letters(1, 260));
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
}

TEST_F(FitE2eTest, AResizeKeepsTheCursorsFarCellOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(start(200, 60));
  ASSERT_TRUE(infoOn(60));
  ASSERT_TRUE(shell_->statusAfter({"End"}, "S56: 'S56"));
  ASSERT_TRUE(resizeTo(80, 25));
  // Scrolled just far enough: S56 on the last sheet row, from screen column 65 to 74.
  EXPECT_EQ(shell_->row(2), "S56: 'S56");
  EXPECT_EQ(shell_->row(24), screenRow(55, 12, 80));
  EXPECT_EQ(shell_->row(3), letters(12, 80));
  const std::vector<std::vector<PaneCell>> small = cells();
  EXPECT_EQ(small[23][64].bg, terminalColour(1));  // the cursor cell, in the frame colours
  EXPECT_EQ(small[23][63].bg, terminalColour(0));

  // Larger again: the top-left cell stays where it is, and so does the cursor's.
  ASSERT_TRUE(resizeTo(132, 43));
  EXPECT_EQ(shell_->row(2), "S56: 'S56");
  EXPECT_EQ(shell_->row(24), screenRow(55, 12, 132));
  EXPECT_EQ(cells()[23][64].bg, terminalColour(1));
  EXPECT_TRUE(shell_->statusAfter({"Down"}, "S57: 'S57"));
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
  EXPECT_TRUE(promptFollows(*shell_, 42));
}

TEST_F(FitE2eTest, TheCopyQuestionStaysOpenThroughResizes) {
  ASSERT_NO_FATAL_FAILURE(start(132, 43));
  ASSERT_TRUE(infoOn(43));
  shell_->keys({"M-d"});
  ASSERT_TRUE(shell_->rowReads(43, kCopyQuestion));
  shell_->tmux().resize(200, 60);
  ASSERT_TRUE(shell_->rowReads(60, kCopyQuestion));
  shell_->keys({"s"});
  ASSERT_TRUE(shell_->rowReads(60, kNameQuestion));
  shell_->text("SCR");
  ASSERT_TRUE(shell_->rowReads(60, std::string(kNameQuestion) + " SCR"));
  shell_->tmux().resize(80, 25);
  ASSERT_TRUE(shell_->rowReads(25, std::string(kNameQuestion) + " SCR"));
  EXPECT_EQ(shell_->row(24), screenRow(20, 0, 80));
  shell_->text("EEN.TXT");
  shell_->keys({"Enter"});
  ASSERT_TRUE(infoOn(25));
  // The screen as it was when the answer came: 80 x 25, its lines 80 wide.
  EXPECT_EQ(folder_.read("SCREEN.TXT"), screenCopy(21, 7, 80));
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
}

// The find field runs to the window's right edge: a narrower window takes it along, so that
// it never writes past the screen (which scrolled the whole screen up a line, the key bar
// gone), and a wider one gives it room.
TEST_F(FitE2eTest, TheFindQuestionKeepsToANarrowerWindow) {
  ASSERT_NO_FATAL_FAILURE(start(132, 43));
  ASSERT_TRUE(infoOn(43));
  shell_->keys({"/"});
  ASSERT_TRUE(shell_->rowReads(43, "Find:"));
  shell_->text("C12");
  ASSERT_TRUE(shell_->rowReads(43, "Find: C12"));
  shell_->tmux().resize(100, 30);
  ASSERT_TRUE(shell_->rowReads(30, "Find: C12"));
  EXPECT_EQ(shell_->row(1), kKeyBar + std::string(20, '='));
  EXPECT_EQ(shell_->row(29), screenRow(25, 0, 100));
  shell_->tmux().resize(80, 25);
  ASSERT_TRUE(shell_->rowReads(25, "Find: C12"));
  EXPECT_EQ(shell_->row(1), kKeyBar);
  shell_->tmux().resize(160, 45);
  ASSERT_TRUE(shell_->rowReads(45, "Find: C12"));
  shell_->keys({"Enter"});
  EXPECT_TRUE(shell_->rowReads(2, "C12: 'C12")) << shell_->screen();
  EXPECT_EQ(shell_->row(1), kKeyBar + std::string(80, '='));
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
}

TEST_F(FitE2eTest, ABurstOfResizesEndsRightForTheLastSizeWithNoKeyLost) {
  ASSERT_NO_FATAL_FAILURE(start(80, 25));
  ASSERT_TRUE(infoOn(25));
  const int sizes[][2] = {{200, 60}, {100, 30}, {132, 43}, {90, 50}, {160, 45}};
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < 50; ++i) {
    shell_->tmux().resize(sizes[i % 5][0], sizes[i % 5][1]);
    if (i % 5 == 0) shell_->keys({"Down"});
    if (i % 10 == 0) shell_->keys({"Right"});
  }
  shell_->tmux().resize(132, 43);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  ASSERT_TRUE(infoOn(43));
  // Ten Downs and five Rights: F11.
  ASSERT_TRUE(shell_->rowReads(2, "F11: 'F11"));
  EXPECT_EQ(shell_->row(1), kKeyBar + std::string(52, '='));
  EXPECT_EQ(shell_->row(3), letters(0, 132));
  for (int row = 0; row < 39; ++row) EXPECT_EQ(shell_->row(4 + row), screenRow(row, 0, 132));
  EXPECT_EQ(cells()[13][54].bg, terminalColour(1));  // the cursor on F11
  EXPECT_TRUE(shell_->statusAfter({"Down"}, "F12: 'F12"));
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
  RecordProperty("burst_seconds", std::to_string(seconds));
}

struct Way {
  const char* name;
  std::vector<std::string> words;
  std::optional<std::string> zephIni;
  bool stored;  ///< run a copy of the program with /FIT in its stored switches
  bool fit;
};

class FitWaysE2eTest : public FitE2eTest, public ::testing::WithParamInterface<Way> {};

TEST_P(FitWaysE2eTest, TheSwitchComesFromEachOfItsPlaces) {
  const Way& way = GetParam();
  if (way.zephIni) {
    ASSERT_TRUE(folder_.write("ZEPH.INI", *way.zephIni));
  }
  std::string program;
  if (way.stored) {
    program = tweakedProgram(folder_, "/FIT");
    ASSERT_FALSE(program.empty()) << "the copy could not be tweaked";
  }
  ASSERT_NO_FATAL_FAILURE(start(132, 43, way.words, program));
  ASSERT_TRUE(infoOn(way.fit ? 43 : 25));
  EXPECT_EQ(shell_->row(3), letters(0, way.fit ? 132 : 80));
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FitWaysE2eTest,
    ::testing::Values(
        Way{"typed", {"/FIT"}, std::nullopt, false, true},
        Way{"typed as -fit", {"-fit"}, std::nullopt, false, true},
        Way{"from ZEPH.INI", {}, std::string("FIT=ON\n"), false, true},
        Way{"typed against ZEPH.INI", {"/FIT"}, std::string("FIT=OFF\n"), false, true},
        Way{"stored by gridly_tweak", {}, std::nullopt, true, true},
        Way{"stored, then ZEPH.INI", {}, std::string("fit=off\n"), true, false}),
    [](const ::testing::TestParamInfo<Way>& info) { return testNameOf(info.param.name); });

}  // namespace
}  // namespace gridly::e2e
