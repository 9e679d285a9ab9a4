// Crafted files through the per-file cycle and the viewer, everything shown: the sheet
// opens where the file's window record left its author (1-2-3's WINDOW1, Symphony's first
// SHEET window), with the titles it froze and the columns it hides; the row switch still
// decides the rows; by default none of it changes what is shown. Every cell holds a label
// naming itself, so the screen tells which cell stands where; the file's default width is
// 9, so a column's place is 5 + 9 x its place among those shown.

#include <gtest/gtest.h>

#include <string>

#include "platform/key_code.h"
#include "sheet/whole_sheet_records.h"
#include "startup/file_cycle.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

using W = WorksheetWriter;

std::string address(int row, int col) {
  return columnNameFor(col) + std::to_string(row + 1);
}

// `rows` by `cols` labels from A1, after the records `settings` (a window, hidden columns).
std::string labelledSheet(int rows, int cols, const std::string& settings,
                          uint16_t version = W::kVersion2, int firstCol = 0) {
  W w;
  w.bof(version).range(firstCol, 0, firstCol + cols - 1, rows - 1).raw(settings);
  for (int row = 0; row < rows; ++row) {
    for (int col = firstCol; col < firstCol + cols; ++col)
      w.label(col, row, "'" + address(row, col));
  }
  return w.eof().bytes();
}

std::string window1(const WindowPlaces& places) {
  return W().window1(places).bytes();
}

// The records of a sheet whose window is at A1 with the default width 9, and `more`.
std::string plainWindowAnd(const std::string& more) {
  return window1({}) + more;
}

// One run of the cycle on SHEET.WK1; what it shows is the screen the last key left (Esc
// leaves it, with the InfoLine's row blanked).
struct CycleRun {
  void show(const std::string& bytes, bool showAll) {
    t.files.addFile("C:\\SHEET.WK1", bytes);
    t.program.options.fileSpec = "*.WK*";
    t.program.options.showAll = showAll;
    t.input.keyCode(keys::kEscape);
    runFileCycle(t.program);
    screen = t.rows();
  }
  // Row r, from screen column `from`, `count` characters.
  std::string at(int r, int from, int count) const {
    return screen.at(static_cast<size_t>(r - 1))
        .substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
  }
  std::string status() const {
    const std::string& row = screen.at(1);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }

  TestProgram t;
  std::vector<std::string> screen;
};

TEST(AuthorWindowCycleTest, TheSheetOpensAtTheWindowAndCursorTheFileKeeps) {
  const std::string file = labelledSheet(60, 20, window1({7, 9, 3, 2}));  // H10 in a window from D3
  CycleRun all;
  all.show(file, true);
  EXPECT_EQ(all.at(3, 1, 22), "        D        E    ");
  EXPECT_EQ(all.at(4, 1, 8), "3   D3  ");
  EXPECT_EQ(all.status(), "H10: 'H10");
  // By default the same file opens at A1.
  CycleRun classic;
  classic.show(file, false);
  EXPECT_EQ(classic.at(3, 1, 13), "        A    ");
  EXPECT_EQ(classic.status(), "A1: 'A1");
}

TEST(AuthorWindowCycleTest, TheRowSwitchStillDecidesTheRows) {
  CycleRun run;
  run.t.program.options.topRowSwitch = 20;
  run.t.program.options.topRowGiven = true;
  run.show(labelledSheet(60, 20, window1({7, 9, 3, 2})), true);
  EXPECT_EQ(run.at(4, 1, 8), "20  D20 ");
  EXPECT_EQ(run.status(), "H20: 'H20");
}

TEST(AuthorWindowCycleTest, AWindowOutsideTheSheetOpensOnItsLastCell) {
  CycleRun run;
  run.show(labelledSheet(10, 5, window1({300, 5000, 200, 4000})), true);
  EXPECT_EQ(run.at(4, 1, 8), "10  E10 ");
  EXPECT_EQ(run.status(), "E10: 'E10");
}

TEST(AuthorWindowCycleTest, FrozenTitlesStayWhileTheRestScrolls) {
  // Row 1 and columns A-B as titles over a window from J97, the cursor at O98.
  const std::string file = labelledSheet(200, 20, window1({14, 97, 9, 96, 2, 1, 0, 0}));
  CycleRun run;
  run.show(file, true);
  EXPECT_EQ(run.at(3, 1, 31), "        A        B        J    ");
  EXPECT_EQ(run.at(4, 1, 26), "1   A1       B1       J1  ");
  EXPECT_EQ(run.at(5, 1, 26), "97  A97      B97      J97 ");
  EXPECT_EQ(run.status(), "O98: 'O98");
  // A page down: the 20 rows under the title row, which stays.
  CycleRun paged;
  paged.t.input.keyCode(keys::kPgDn);
  paged.show(file, true);
  EXPECT_EQ(paged.at(4, 1, 26), "1   A1       B1       J1  ");
  EXPECT_EQ(paged.at(5, 1, 26), "117 A117     B117     J117");
  EXPECT_EQ(paged.status(), "O118: 'O118");
}

TEST(AuthorWindowCycleTest, HiddenColumnsShowNothingUntilAltH) {
  const std::string file =
      labelledSheet(5, 12, plainWindowAnd(W().colw1(5, 12).hiddenColumns({3, 4, 5, 6, 8}).bytes()));
  CycleRun run;
  run.show(file, true);
  EXPECT_EQ(run.at(3, 1, 49), "        A        B        C        H        J    ");
  EXPECT_EQ(run.at(4, 1, 49), "1   A1       B1       C1       H1       J1       ");
  EXPECT_EQ(run.screen.at(1).substr(59), "5 cols hidden (Alt-H)");
  // Alt-H: back at the file's widths, F 12 wide.
  CycleRun shown;
  shown.t.input.keyCode(keys::kAltH);
  shown.show(file, true);
  EXPECT_EQ(shown.at(4, 1, 63), "1   A1       B1       C1       D1       E1       F1          G1");
  EXPECT_EQ(shown.status(), "A1: 'A1");
}

TEST(AuthorWindowCycleTest, ACopyLeavesOutTheHiddenColumnsAsTheScreenDoes) {
  CycleRun run;
  run.t.input.keyCode(keys::kAltD).type("F").type("OUT.TXT\r");
  run.show(labelledSheet(2, 5, plainWindowAnd(W().hiddenColumns({1, 3}).bytes())), true);
  // Whole rows: as long as the widths of A, C and E, 9 each.
  auto line = [](std::string text) {
    text.resize(27, ' ');
    return text + "\r\n";
  };
  EXPECT_EQ(run.t.files.contents("C:\\OUT.TXT"),
            line("A1       C1       E1") + line("A2       C2       E2"));
}

TEST(AuthorWindowCycleTest, TheDefaultModeShowsHiddenColumnsAsBefore) {
  CycleRun run;
  run.show(labelledSheet(2, 5, plainWindowAnd(W().hiddenColumns({1, 3}).bytes())), false);
  EXPECT_EQ(run.at(3, 1, 21), "        A       B    ");
  EXPECT_EQ(run.at(4, 1, 30), "1   A1      B1      C1      D1");
  EXPECT_EQ(run.status(), "A1: 'A1");
}

TEST(AuthorWindowCycleTest, ASymphonySheetWindowAtAAOpensThere) {
  using whole_sheet_records::kSheetWindow;
  WindowPlaces places;
  places.cursorCol = places.leftCol = 26;
  const std::string symphony = labelledSheet(
      3, 4, whole_sheet_records::window("MAIN", kSheetWindow, formats::kGeneral, 9, 144, places),
      0x0405, 26);
  CycleRun run;
  run.show(symphony, true);
  EXPECT_EQ(run.at(4, 1, 22), "1   AA1      AB1      ");
  EXPECT_EQ(run.status(), "AA1: 'AA1");
}

TEST(AuthorWindowCycleTest, RowNumbersOfFourDigitsKeepABlankBeforeColumnA) {
  CycleRun run;
  run.show(labelledSheet(1200, 2, window1({0, 1000, 0, 995})), true);
  EXPECT_EQ(run.at(3, 1, 14), "         A    ");
  EXPECT_EQ(run.at(9, 1, 11), "1001 A1001 ");
  CycleRun classic;
  classic.t.program.options.topRowSwitch = 996;
  classic.t.program.options.topRowGiven = true;
  classic.show(labelledSheet(1200, 2, ""), false);
  EXPECT_EQ(classic.at(9, 1, 9), "1001A1001");
}

}  // namespace
}  // namespace gridly
