// A file opened as its author left it, on a real terminal with /ALL: the window and the
// cursor its WINDOW1 record keeps, the title row and columns it froze (staying while the
// rest pages, reached by a click), the columns it hides (said on the status line, shown
// again by Alt-H, written by --csv), a Symphony sheet window at AA, and row numbers of four
// digits kept apart from column A. By default each opens at A1 as it always did. Every
// cell holds a label naming itself; the default column width is 9.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridly_run.h"
#include "realdata/real_files.h"
#include "sheet/whole_sheet_records.h"
#include "sheet/worksheet.h"
#include "worksheet_writer.h"

namespace gridly::e2e {
namespace {

using W = WorksheetWriter;

std::string labelled(int rows, int cols, const std::string& settings,
                     uint16_t version = W::kVersion2, int firstCol = 0) {
  W w;
  w.bof(version).range(firstCol, 0, firstCol + cols - 1, rows - 1).raw(settings);
  for (int row = 0; row < rows; ++row) {
    for (int col = firstCol; col < firstCol + cols; ++col) {
      w.label(col, row, "'" + columnNameFor(col) + std::to_string(row + 1));
    }
  }
  return w.eof().bytes();
}

std::string window1(const WindowPlaces& places) {
  return W().window1(places).bytes();
}

std::string nineWide(std::string text) {
  text.resize(9, ' ');
  return text;
}

class AuthorWindowE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    ASSERT_TRUE(folder_.write("WINDOW.WK1", labelled(60, 20, window1({7, 9, 3, 2}))));
    ASSERT_TRUE(
        folder_.write("TITLES.WK1", labelled(200, 20, window1({14, 97, 9, 96, 2, 1, 0, 0}))));
    ASSERT_TRUE(folder_.write(
        "HIDDEN.WK1",
        labelled(5, 12, window1({}) + W().colw1(5, 12).hiddenColumns({3, 4, 5, 6, 8}).bytes())));
    ASSERT_TRUE(folder_.write("LONG.WK1", labelled(1200, 2, window1({0, 1000, 0, 995}))));
    ASSERT_TRUE(folder_.write("TABS.WK1",
                              labelled(3, 20, window1({}) + W().hiddenColumns({9, 19}).bytes())));
    ASSERT_TRUE(folder_.write("WIDE.WK1", labelled(30, 15,
                                                   window1({5, 0, 5, 0, 2, 0, 0, 0}) +
                                                       W().colw1(0, 40).colw1(1, 40).bytes())));
    WindowPlaces atAA;
    atAA.cursorCol = atAA.leftCol = 26;
    ASSERT_TRUE(folder_.write(
        "SYMPHONY.WR1",
        labelled(3, 3,
                 whole_sheet_records::window("MAIN", whole_sheet_records::kSheetWindow,
                                             formats::kGeneral, 9, 144, atAA),
                 0x0405, 26)));
  }
  // gridly on `name` with `words` after it, its status line once it reads `status`.
  ::testing::AssertionResult open(ProgramShell& shell, const std::string& name,
                                  const std::vector<std::string>& words,
                                  const std::string& status) {
    if (!shell.started()) return ::testing::AssertionFailure() << shell.error();
    std::vector<std::string> all = {name};
    all.insert(all.end(), words.begin(), words.end());
    if (!shell.run(all)) return ::testing::AssertionFailure() << "gridly did not start";
    return shell.rowReads(2, status);
  }

  TempFolder folder_;
};

TEST_F(AuthorWindowE2eTest, TheWindowAndTheCursorAreWhereTheAuthorLeftThem) {
  ProgramShell all(folder_.path());
  ASSERT_TRUE(open(all, "WINDOW.WK1", {"/ALL"}, "H10: 'H10"));
  EXPECT_EQ(all.row(3).substr(0, 22), "        D        E    ");
  EXPECT_EQ(all.row(4).substr(0, 13), "3   " + nineWide("D3"));
  EXPECT_TRUE(all.statusAfter({"Home"}, "D3: 'D3"));
  all.keys({"Escape"});
  EXPECT_EQ(all.exitStatus(), 0);

  // The row switch decides the rows; by default the file opens at A1.
  ProgramShell row(folder_.path());
  ASSERT_TRUE(open(row, "WINDOW.WK1", {"/ALL", "/20"}, "H20: 'H20"));
  EXPECT_EQ(row.row(4).substr(0, 13), "20  " + nineWide("D20"));
  ProgramShell classic(folder_.path());
  ASSERT_TRUE(open(classic, "WINDOW.WK1", {}, "A1: 'A1"));
  EXPECT_EQ(classic.row(4).substr(0, 6), "1   A1");
}

TEST_F(AuthorWindowE2eTest, TitlesStayWhileTheRestPagesAndAClickReachesThem) {
  ProgramShell shell(folder_.path());
  ASSERT_TRUE(open(shell, "TITLES.WK1", {"/ALL"}, "O98: 'O98"));
  EXPECT_EQ(shell.row(3).substr(0, 31), "        A        B        J    ");
  EXPECT_EQ(shell.row(4).substr(0, 31), "1   " + nineWide("A1") + nineWide("B1") + nineWide("J1"));
  EXPECT_EQ(shell.row(5).substr(0, 31),
            "97  " + nineWide("A97") + nineWide("B97") + nineWide("J97"));
  ASSERT_TRUE(shell.statusAfter({"NPage"}, "O118: 'O118"));
  EXPECT_EQ(shell.row(4).substr(0, 13), "1   " + nineWide("A1"));
  EXPECT_EQ(shell.row(5).substr(0, 13), "117 " + nineWide("A117"));
  // A click on the title row over column B, then Down: row 2, scrolled back under it.
  shell.click(4, 16);
  ASSERT_TRUE(shell.rowReads(2, "B1: 'B1"));
  ASSERT_TRUE(shell.statusAfter({"Down"}, "B2: 'B2"));
  EXPECT_EQ(shell.row(5).substr(0, 13), "2   " + nineWide("A2"));
  shell.keys({"Escape"});
  EXPECT_EQ(shell.exitStatus(), 0);
}

TEST_F(AuthorWindowE2eTest, HiddenColumnsAreSaidShownByAltHAndExported) {
  ProgramShell shell(folder_.path());
  ASSERT_TRUE(open(shell, "HIDDEN.WK1", {"/ALL"},
                   "A1: 'A1" + std::string(52, ' ') + "5 cols hidden (Alt-H)"));
  EXPECT_EQ(shell.row(3).substr(0, 49), "        A        B        C        H        J    ");
  EXPECT_TRUE(shell.statusAfter({"Right", "Right", "Right"},
                                "H1: 'H1" + std::string(52, ' ') + "5 cols hidden (Alt-H)"));
  ASSERT_TRUE(shell.statusAfter({"M-h"}, "H1: 'H1"));
  EXPECT_EQ(shell.row(4).substr(0, 40),
            "1   " + nineWide("A1") + nineWide("B1") + nineWide("C1") + nineWide("D1"));
  // Alt-O hides them again, G under the cursor too: it goes on to H, which shows.
  ASSERT_TRUE(shell.statusAfter({"Left"}, "G1: 'G1"));
  EXPECT_TRUE(
      shell.statusAfter({"M-o"}, "H1: 'H1" + std::string(52, ' ') + "5 cols hidden (Alt-H)"));
  shell.keys({"Escape"});
  EXPECT_EQ(shell.exitStatus(), 0);

  int status = -1;
  const std::string csv =
      runProgram({gridlyProgram(), "--csv", folder_.file("HIDDEN.WK1")}, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "A1,B1,C1,D1,E1,F1,G1,H1,I1,J1,K1,L1");
}

// Tab puts the cursor on the next screen's first column, Shift-Tab on the previous one's and
// Home on this one's: a hidden one there is passed over, so the cursor never stands on a
// cell not shown, nor on a screen without a column at the sheet's end.
TEST_F(AuthorWindowE2eTest, TabShiftTabAndHomePassOverAHiddenColumn) {
  const std::string note = "2 cols hidden (Alt-H)";
  ProgramShell shell(folder_.path());
  ASSERT_TRUE(open(shell, "TABS.WK1", {"/ALL"}, "A1: 'A1" + std::string(52, ' ') + note));
  // A to H whole and I cut: J would be first, and is hidden.
  ASSERT_TRUE(shell.statusAfter({"Tab"}, "K1: 'K1" + std::string(52, ' ') + note));
  EXPECT_EQ(shell.row(3).substr(0, 22), "        K        L    ");
  // Home goes to the screen's first column that shows, not to J at its edge.
  ASSERT_TRUE(shell.statusAfter({"Right", "Home"}, "K1: 'K1" + std::string(52, ' ') + note));
  // From K: K to R whole, S cut; then T would be alone on the screen, and is hidden.
  ASSERT_TRUE(shell.statusAfter({"Tab"}, "S1: 'S1" + std::string(52, ' ') + note));
  ASSERT_TRUE(shell.statusAfter({"Tab"}, "S1: 'S1" + std::string(52, ' ') + note));
  EXPECT_EQ(shell.row(3), "        S");
  EXPECT_EQ(shell.row(4), "1   S1");
  // Back from S: K to R fill the line, and J before them is hidden.
  ASSERT_TRUE(shell.statusAfter({"BTab"}, "K1: 'K1" + std::string(52, ' ') + note));
  EXPECT_EQ(shell.row(3).substr(0, 13), "        K    ");
  shell.keys({"Escape"});
  EXPECT_EQ(shell.exitStatus(), 0);
  // By default nothing is hidden, and the columns are 8 wide: K comes first, J shown.
  ProgramShell classic(folder_.path());
  ASSERT_TRUE(open(classic, "TABS.WK1", {}, "A1: 'A1"));
  EXPECT_TRUE(classic.statusAfter({"Tab"}, "K1: 'K1"));
  EXPECT_TRUE(classic.statusAfter({"BTab"}, "B1: 'B1"));
}

// Title columns 80 wide stay on a wide screen; a window too narrow for them and the rest
// drops them, and a cursor standing in them must not go with them.
TEST_F(AuthorWindowE2eTest, ACursorInTitleColumnsStaysInViewWhenTheWindowDropsThem) {
  ProgramShell shell(folder_.path(), 200, 30);
  ASSERT_TRUE(open(shell, "WIDE.WK1", {"/ALL", "/FIT"}, "F1: 'F1"));
  // A and B, then F on: the titles kept.
  EXPECT_EQ(shell.row(3).substr(0, 98), std::string(24, ' ') + "A" + std::string(39, ' ') + "B" +
                                            std::string(23, ' ') + "F        G");
  ASSERT_TRUE(shell.statusAfter({"Home"}, "A1: 'A1"));
  shell.tmux().resize(80, 25);
  // A whole and B cut: the view starts at the cursor's column again.
  ASSERT_TRUE(shell.waitForRow(4, "1   " + std::string("A1") + std::string(38, ' ') + "B1"))
      << shell.screen();
  EXPECT_EQ(shell.row(2), "A1: 'A1");
  EXPECT_EQ(shell.tmux().captureCells()[3][4].bg, terminalColour(1));  // the cursor cell
  shell.keys({"Escape"});
  EXPECT_EQ(shell.exitStatus(), 0);
}

// Column A widened until the row numbers, A and B leave no room for the rest: the titles
// go, and the cursor in A takes the view back to A instead of staying off the screen.
TEST_F(AuthorWindowE2eTest, ACursorInATitleColumnWidenedTooFarStaysOnTheScreen) {
  ProgramShell shell(folder_.path());
  ASSERT_TRUE(open(shell, "TITLES.WK1", {"/ALL"}, "O98: 'O98"));
  ASSERT_TRUE(shell.statusAfter({"Home"}, "A1: 'A1"));
  shell.keys(std::vector<std::string>(57, "C-Right"));  // A 66 wide: the titles stay
  ASSERT_TRUE(
      shell.waitForRow(4, "1   " + std::string("A1") + std::string(64, ' ') + nineWide("B1") + "J"))
      << shell.screen();
  shell.keys({"C-Right"});
  ASSERT_TRUE(
      shell.waitForRow(4, "1   " + std::string("A1") + std::string(65, ' ') + nineWide("B1")))
      << shell.screen();
  EXPECT_EQ(shell.row(2), "A1: 'A1");
  EXPECT_EQ(shell.row(5).substr(0, 9), "97  A97  ");
  EXPECT_EQ(shell.tmux().captureCells()[3][4].bg, terminalColour(1));  // the cursor cell
  shell.keys({"Escape"});
  EXPECT_EQ(shell.exitStatus(), 0);
}

TEST_F(AuthorWindowE2eTest, ASymphonySheetWindowAtAAOpensOnItsCells) {
  ProgramShell shell(folder_.path());
  ASSERT_TRUE(open(shell, "SYMPHONY.WR1", {"/ALL"}, "AA1: 'AA1"));
  EXPECT_EQ(shell.row(4).substr(0, 22), "1   " + nineWide("AA1") + nineWide("AB1"));
}

TEST_F(AuthorWindowE2eTest, FourDigitRowNumbersKeepABlankBeforeColumnA) {
  ProgramShell all(folder_.path());
  ASSERT_TRUE(open(all, "LONG.WK1", {"/ALL"}, "A1001: 'A1001"));
  EXPECT_EQ(all.row(3).substr(0, 14), "         A    ");
  EXPECT_EQ(all.row(9).substr(0, 14), "1001 " + nineWide("A1001"));
  // By default the four digits touch column A, as they always did.
  ProgramShell classic(folder_.path());
  ASSERT_TRUE(open(classic, "LONG.WK1", {"/996"}, "A996: 'A996"));
  EXPECT_EQ(classic.row(9).substr(0, 9), "1001A1001");
}

// Two real files as their authors left them: opf_PF.WK1 with row 1 and columns A-B as
// titles over a window from J97, the cursor at O98; paddy_CORE.WK1 hiding D-G and I.
TEST(AuthorWindowRealE2eTest, RealTitlesAndHiddenColumns) {
  GRIDLY_NEED_REAL_FILES();
  ProgramShell titles(realdata::folder().string());
  ASSERT_TRUE(titles.started()) << titles.error();
  ASSERT_TRUE(titles.run({"opf_PF.WK1", "/ALL"}));
  ASSERT_TRUE(titles.waitFor("O98: ")) << titles.screen();
  EXPECT_EQ(titles.row(4).substr(0, 4), "1   ") << titles.screen();
  EXPECT_EQ(titles.row(5).substr(0, 4), "97  ") << titles.screen();
  titles.keys({"Home"});
  EXPECT_TRUE(titles.waitFor("A1: ")) << titles.screen();
  titles.keys({"Escape"});
  EXPECT_EQ(titles.exitStatus(), 0);

  ProgramShell hidden(realdata::folder().string());
  ASSERT_TRUE(hidden.started()) << hidden.error();
  ASSERT_TRUE(hidden.run({"paddy_CORE.WK1", "/ALL"}));
  ASSERT_TRUE(hidden.waitFor("5 cols hidden (Alt-H)")) << hidden.screen();
  EXPECT_EQ(hidden.row(3).substr(0, 53), std::string("    ") + "      A      " + "    B  " +
                                             "    C   " + "      H     " + "    J    ");
  hidden.keys({"M-h"});
  ASSERT_TRUE(hidden.waitForRow(2, "A1: 'Tr,DC,FC")) << hidden.screen();
  EXPECT_EQ(hidden.row(3).substr(0, 39),
            std::string("    ") + "      A      " + "    B  " + "    C   " + "    D  ");
  hidden.keys({"Escape"});
  EXPECT_EQ(hidden.exitStatus(), 0);
}

}  // namespace
}  // namespace gridly::e2e
