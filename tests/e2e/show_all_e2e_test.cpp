// Everything the file holds, shown on a real terminal: the formula sample without and with
// /ALL (typed, from ZEPH.INI, stored in a copy of the program by gridly_tweak), its grid,
// the status line of its formula cells and a copy of the whole sheet; a sheet of 6000
// cells reached to its far corner and a block copied there; and the same sheet in the
// default mode, still cut, with its loading lines.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gridly_run.h"
#include "support/row_text.h"
#include "worksheet_writer.h"

namespace gridly::e2e {
namespace {

// The lines of a copy, each without its CR LF; a last line without one is kept as it is.
std::vector<std::string> linesOf(const std::string& copy) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = copy.find("\r\n"); end != std::string::npos; end = copy.find("\r\n", start)) {
    lines.push_back(copy.substr(start, end - start));
    start = end + 2;
  }
  if (start < copy.size()) lines.push_back(copy.substr(start));
  return lines;
}

// RESULTS.WK1 as the screen shows row 2 of it: Widgets, 12, 2.50 and, with everything shown,
// the amount 30.00 and the text "Widgets in stock". Column A is 12 wide and E 22 by the
// file; the others take the file's default width of 9 when everything is shown, else 8.
std::string widgetsRow(bool all) {
  const size_t w = all ? 9 : 8;
  std::string line =
      "Widgets     " + std::string(w - 2, ' ') + "12" + std::string(w - 4, ' ') + "2.50";
  if (all) line += "    30.00" + std::string("Widgets in stock");
  return line;
}

struct Way {
  const char* name;
  std::vector<std::string> words;
  std::optional<std::string> zephIni;
  bool storedAll;  ///< run a copy of the program with /ALL in its stored switches
  bool all;        ///< everything shown
};

class ShowAllE2eTest : public ::testing::TestWithParam<Way> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    ASSERT_TRUE(copySample(folder_, "RESULTS.WK1", "RESULTS.WK1"));
    ASSERT_TRUE(folder_.setModified("RESULTS.WK1", 1993, 5, 17, 9, 5));
  }

  TempFolder folder_;
};

TEST_P(ShowAllE2eTest, TheFormulaSampleShowsItsResultsExactlyWhenEverythingIsShown) {
  const Way& way = GetParam();
  if (way.zephIni) {
    ASSERT_TRUE(folder_.write("ZEPH.INI", *way.zephIni));
  }
  std::string program;
  if (way.storedAll) {
    program = tweakedProgram(folder_, "/ALL");
    ASSERT_FALSE(program.empty()) << "the copy could not be tweaked";
  }
  ProgramShell shell(folder_.path());
  ASSERT_TRUE(shell.started()) << shell.error();
  std::vector<std::string> words = {"RESULTS.WK1"};
  words.insert(words.end(), way.words.begin(), way.words.end());
  ASSERT_TRUE(shell.run(words, program));
  const std::string info =
      folder_.dosPath() + "\\RESULTS.WK1   created 05/17/93 09:05  Min: A1  Max: E12";
  ASSERT_TRUE(shell.rowReads(25, info));

  EXPECT_EQ(shell.row(5), "2   " + widgetsRow(way.all)) << shell.screen();
  // The status line of a formula cell: its value as a number's or a label's, then the
  // formula in the spreadsheet's notation.
  EXPECT_TRUE(shell.statusAfter({"Down", "Right", "Right", "Right"},
                                way.all ? "D2: fixed  30  +B2*C2" : "D2:"));
  EXPECT_TRUE(
      shell.statusAfter({"Right"}, way.all ? "E2: 'Widgets in stock  +A2&\" in stock\"" : "E2:"));
  EXPECT_TRUE(shell.statusAfter({"Left", "Down", "Down", "Down", "Down", "Down"},
                                way.all ? "D7: comma  518.95  @SUM(D2..D5)" : "D7:"));
  EXPECT_TRUE(shell.statusAfter({"Down", "Down"}, way.all ? "D9: fixed  ERR  @ERR" : "D9:"));
  EXPECT_TRUE(shell.statusAfter({"Down"}, way.all ? "D10: fixed  NA  @NA" : "D10:"));
  // ERR and NA in the grid: their names, right-aligned in column D (screen columns 35-43).
  EXPECT_EQ(padded(shell.row(12), 80).substr(34, 9), way.all ? "      ERR" : "         ")
      << shell.screen();
  EXPECT_EQ(padded(shell.row(13), 80).substr(34, 9), way.all ? "       NA" : "         ")
      << shell.screen();

  // A copy of the whole sheet holds the results as the screen shows them.
  shell.keys({"M-d"});
  ASSERT_TRUE(shell.rowReads(25, "COPY <F>ile or <S>creen (F, S, or Esc)?"));
  shell.keys({"f"});
  ASSERT_TRUE(shell.rowReads(25, "Enter file name to write to?"));
  shell.text("WHOLE.TXT");
  shell.keys({"Enter"});
  ASSERT_TRUE(shell.rowReads(25, info));
  const std::optional<std::string> copy = folder_.read("WHOLE.TXT");
  ASSERT_TRUE(copy.has_value());
  const std::vector<std::string> lines = linesOf(*copy);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(trimmed(lines[1]), widgetsRow(way.all));
  // D7, comma with 2 places, 9 wide: [   518.95] after A (12) and B and C (9 each).
  EXPECT_EQ(trimmed(lines[6]), way.all ? padded("Total", 12 + 18) + "   518.95" : "Total");
  // 200 characters a line by default; with everything shown, as long as the row needs: the
  // columns A to E (12 + 3 x 9 + 22), which every text of the sheet ends within.
  for (const std::string& line : lines) EXPECT_EQ(line.size(), way.all ? 61u : 200u) << line;

  shell.keys({"Escape"});
  EXPECT_EQ(shell.exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ShowAllE2eTest,
    ::testing::Values(
        Way{"by default", {}, std::nullopt, false, false},
        Way{"typed", {"/ALL"}, std::nullopt, false, true},
        Way{"typed as -all", {"-all"}, std::nullopt, false, true},
        Way{"from ZEPH.INI", {}, std::string("SHOWALL=ON\n"), false, true},
        Way{"typed against ZEPH.INI", {"/ALL"}, std::string("SHOWALL=OFF\n"), false, true},
        Way{"stored by gridly_tweak", {}, std::nullopt, true, true},
        Way{"stored, then ZEPH.INI", {}, std::string("showall=off\n"), true, false}),
    [](const ::testing::TestParamInfo<Way>& info) { return testNameOf(info.param.name); });

std::string address(int row, int col) {
  const std::string letters = col < 26 ? std::string(1, static_cast<char>('A' + col))
                                       : std::string{static_cast<char>('A' + col / 26 - 1),
                                                     static_cast<char>('A' + col % 26)};
  return letters + std::to_string(row + 1);
}

// 30 columns by 200 rows of labels that name their cells; the default column width is 9.
std::string sixThousandCells(uint16_t laterVersion = 0) {
  WorksheetWriter w;
  w.bof().range(0, 0, 29, 199).window1(formats::kGeneral);
  for (int row = 0; row < 200; ++row) {
    for (int col = 0; col < 30; ++col) w.label(col, row, "'" + address(row, col));
  }
  if (laterVersion != 0) w.bof(laterVersion);
  return w.eof().bytes();
}

TEST(ShowAllSheetE2eTest, TheFarCornerOfSixThousandCellsAndABlockCopiedThere) {
  TempFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(folder.write("BIG.WK1", sixThousandCells()));
  ProgramShell shell(folder.path());
  ASSERT_TRUE(shell.started()) << shell.error();
  ASSERT_TRUE(shell.run({"BIG.WK1", "/ALL"}));
  ASSERT_TRUE(shell.rowReads(2, "A1: 'A1"));
  EXPECT_NE(shell.row(25).find("Min: A1  Max: AD200"), std::string::npos) << shell.screen();

  shell.text("#200");
  shell.keys({"Enter"});
  ASSERT_TRUE(shell.rowReads(2, "A200: 'A200"));
  EXPECT_EQ(shell.row(4).substr(0, 9), "200 A200 ");
  shell.keys({"Tab", "Tab", "Tab", "Tab", "Tab"});
  ASSERT_TRUE(shell.statusAfter({"End"}, "AD200: 'AD200"));
  EXPECT_NE(shell.row(4).find("AD200"), std::string::npos) << shell.screen();

  // Y190:AD200, marked from its far corner back to its first.
  shell.keys({"M-b"});
  ASSERT_TRUE(shell.statusAfter({"Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up"},
                                "AD190: 'AD190"));
  ASSERT_TRUE(shell.statusAfter({"Left", "Left", "Left", "Left", "Left"}, "Y190: 'Y190"));
  shell.keys({"M-b", "M-d"});
  ASSERT_TRUE(shell.rowReads(25, "COPY <F>ile, <M>arked text, or <S>creen (F, M, S, or Esc)?"));
  shell.keys({"m"});
  ASSERT_TRUE(shell.rowReads(25, "Enter file name to write to?"));
  shell.text("BLOCK.TXT");
  shell.keys({"Enter"});
  ASSERT_TRUE(shell.waitFor("Max: AD200"));
  std::string block;
  for (int row = 189; row <= 199; ++row) {
    std::string line;
    for (int col = 24; col <= 29; ++col) line += padded(address(row, col), 9);
    block += line + "\r\n";  // as wide as its six columns
  }
  EXPECT_EQ(folder.read("BLOCK.TXT"), block);
  shell.keys({"Escape"});
  EXPECT_EQ(shell.exitStatus(), 0);
}

TEST(ShowAllSheetE2eTest, ByDefaultTheSameSheetIsStillCut) {
  TempFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(folder.write("BIG.WK1", sixThousandCells()));
  ProgramShell shell(folder.path());
  ASSERT_TRUE(shell.started()) << shell.error();
  ASSERT_TRUE(shell.run({"BIG.WK1"}));
  ASSERT_TRUE(shell.rowReads(2, "A1: 'A1"));
  EXPECT_NE(shell.row(25).find("Min: A1  Max: T125"), std::string::npos) << shell.screen();
  // Row 200 is not in the sheet: the cursor stays; row 125 is its last.
  shell.text("#200");
  shell.keys({"Enter"});
  ASSERT_TRUE(shell.waitFor("Max: T125"));
  EXPECT_TRUE(shell.rowReads(2, "A1: 'A1"));
  shell.text("#125");
  shell.keys({"Enter"});
  EXPECT_TRUE(shell.rowReads(2, "A125: 'A125"));
  shell.keys({"Escape"});
  EXPECT_EQ(shell.exitStatus(), 0);
}

// A bad version record after the sheet ends the run, so the loading lines stay to be read:
// the cut and its messages by default, the whole sheet's size line alone with /ALL.
TEST(ShowAllSheetE2eTest, TheLoadingLinesSayWhatIsKept) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> middle;
  };
  const Case cases[] = {
      {{},
       {"Program can only handle about 2500 cells.  You've got 6000.  Redimensioning...",
        "Spreadsheet defined as having 125 rows, 20 cols"}},
      {{"/ALL"}, {"Spreadsheet defined as having 200 rows, 30 cols"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.empty() ? "by default" : "with /ALL");
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    ASSERT_TRUE(folder.write("BIG.WK1", sixThousandCells(0x0407)));
    ProgramShell shell(folder.path());
    ASSERT_TRUE(shell.started()) << shell.error();
    std::vector<std::string> words = {"BIG.WK1"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    ASSERT_TRUE(shell.run(words));
    EXPECT_EQ(shell.exitStatus(), 0);
    std::vector<std::string> expected = {
        "GRIDLY viewer--Loading " + folder.dosPath() + "\\BIG.WK1...", "Version 2.x spreadsheet"};
    expected.insert(expected.end(), c.middle.begin(), c.middle.end());
    expected.push_back("Invalid file version.  Has to be WKS/WK1/Symphony file");
    expected.push_back("**** Screwed up...");
    ASSERT_TRUE(promptFollows(shell, static_cast<int>(expected.size())));
    for (size_t r = 0; r < expected.size(); ++r) {
      EXPECT_EQ(shell.row(static_cast<int>(r) + 1), expected[r]) << shell.screen();
    }
  }
}

}  // namespace
}  // namespace gridly::e2e
