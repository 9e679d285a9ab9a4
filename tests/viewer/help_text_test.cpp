#include <gtest/gtest.h>

#include "support/row_text.h"
#include "viewer/help_text.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

const char* const kHeader = "GRIDLY worksheet viewer   Copyright (C) 2026  The GRIDLY developers";

const std::vector<std::string> kKeyLines = {
    "Available keys:",
    "  Up        move up one row                Alt-L  mark current row/line",
    "  Down      move down one row              Alt-C  mark current column",
    "  Home/End  move to top/bottom scr cell    Alt-B  mark block",
    "  PgUp/PgDn move up/down screen's worth    Alt-U  unmark all cells",
    "  +/-/G/#   go to given row number         Alt-D  copy (dupe) marked/all cells",
    "  Right     move right one cell            Alt-P  print marked/all cells",
    "  Left      move left one cell             Ctrl-F printer page eject",
    "  Tab       move screen to the right       F1     get this help screen",
    "  Shift-Tab move screen to the left        Alt-E  shift to 43/50 lines (EGA/VGA)",
    "  F1        get this help screen           Alt-G or Alt-J  jump to DOS",
    // The keys added to the program stand in the right halves these rows had free.
    "  Ctrl-Left/Ctrl-Right shrink/grow col     / or Alt-F find text, n/N next/prev",
    "  Alt-O     restore original column widths F5     go to cell or range name",
    "  C-PgUp/C-PgDn prev/next file in list     C-Home/C-End  first/last cell",
    "  Esc       leave program                  q      leave program",
    "",
};

// The rows of the help screen from row 1: the header, the key lines, the mouse lines when
// there is a mouse, the block line.
std::vector<std::string> expectedRows(const std::string& header, bool mouse,
                                      const std::string& block) {
  std::vector<std::string> rows{header};
  rows.insert(rows.end(), kKeyLines.begin(), kKeyLines.end());
  if (mouse) {
    rows.push_back("  Right mouse = Escape     Left mouse = goto cell");
    rows.push_back("Use left mouse button on top line for those functions");
  }
  rows.push_back(block);
  return rows;
}

// The help screen over the sheet, as F1 shows it while it waits for a key.
void writeHelpScreen(TestProgram& t) {
  const Program& program = t.program;
  t.program.viewer.overlay() =
      HelpPage{helpLines(program.logoText, program.mouseButtons > 0, program.viewer.marks(),
                         program.sheet, {false, program.options.showAll})};
  t.program.viewer.render();
}

void expectHelpScreen(const TestProgram& t, const std::vector<std::string>& rows) {
  const int lines = t.screen.lines();
  for (int r = 1; r < lines; ++r) {
    const std::string expected = r <= static_cast<int>(rows.size()) ? rows[r - 1] : "";
    EXPECT_EQ(t.row(r), padded(expected)) << "row " << r;
  }
  EXPECT_EQ(t.row(lines), padded("Press a key to return to document"));
  EXPECT_EQ(t.screen.cursorRow(), lines);
  EXPECT_EQ(t.screen.cursorCol(), 34);
}

TEST(HelpTextTest, WithoutAMouse) {
  TestProgram t;
  makeSheet(t.program, 10, 5);
  redrawWhole(t.program);
  writeHelpScreen(t);
  expectHelpScreen(t, expectedRows(kHeader, false, "No block currently defined"));
  EXPECT_EQ(t.attr(10, 40), kCell);  // cleared in the colours the sheet left
}

TEST(HelpTextTest, WithAMouseTheTwoMouseLinesFollow) {
  TestProgram t(2);
  useMouse(t);
  makeSheet(t.program, 10, 5);
  redrawWhole(t.program);
  writeHelpScreen(t);
  expectHelpScreen(t, expectedRows(kHeader, true, "No block currently defined"));
}

TEST(HelpTextTest, TheMouseLinesStayIn43LineModeWhenAMouseWasFound) {
  TestProgram t(2, 43);
  useMouse(t);
  t.program.mouseActive = false;
  t.program.viewer.view().topLineInUse = TopLineChoice::Hint;
  t.program.viewer.view().screenRows = 39;
  t.screen.setTextLines(43);
  makeSheet(t.program, 10, 5);
  redrawWhole(t.program);
  writeHelpScreen(t);
  expectHelpScreen(t, expectedRows(kHeader, true, "No block currently defined"));
}

TEST(HelpTextTest, EverythingTheFileHoldsNamesTheKeyThatShowsHiddenColumns) {
  TestProgram t(2);
  useMouse(t);
  t.program.options.showAll = true;
  makeSheet(t.program, 10, 5);
  redrawWhole(t.program);
  writeHelpScreen(t);
  std::vector<std::string> rows = expectedRows(kHeader, true, "No block currently defined");
  // After the line of Alt-O; the 21 rows still leave the last for the prompt.
  rows.insert(rows.begin() + 14, "  Alt-H     show the columns the file hides");
  expectHelpScreen(t, rows);
}

struct BlockCase {
  MarkRange marks;
  const char* line;
};

TEST(HelpTextTest, TheBlockLineNamesTheMarkedCells) {
  const BlockCase cases[] = {
      {MarkRange{1, 3, 2, 9}, "Current block: B3:D10"},
      {MarkRange{0, 0, 0, 0}, "Current block: A1:A1"},
      {MarkRange{26, 27, 99, 120}, "Current block: AA100:AB121"},
      {MarkRange{}, "No block currently defined"},
  };
  for (const BlockCase& c : cases) {
    TestProgram t;
    makeSheet(t.program, 200, 30);
    t.program.viewer.marks() = c.marks;
    writeHelpScreen(t);
    EXPECT_EQ(t.row(18), padded(c.line)) << c.line;
  }
}

TEST(HelpTextTest, TheLogoStandsBetweenTheHalvesOfTheNotice) {
  TestProgram t;
  makeSheet(t.program, 10, 5);
  t.program.logoText = " \xDD\xDE\xE0 ";
  writeHelpScreen(t);
  EXPECT_EQ(
      t.row(1),
      padded("GRIDLY worksheet viewer   Copyright (C) 2026  \xDD\xDE\xE0  The GRIDLY developers"));
}

}  // namespace
}  // namespace gridly
