// The viewer on a real terminal, on the sample sales sheet: keys and mouse clicks move the
// cursor and scroll, the help screen comes and goes, Esc and the right button leave the sheet
// on the screen, and waiting for input takes no processor time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gridly_run.h"

namespace gridly::e2e {
namespace {

const char* const kTitle = "A1: 'Quarterly sales, first quarter 1993 - Acme Office Supplies";
const char* const kLettersFromA =
    "          A         B        C        D      E         F        G      H";

class ViewerE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    ASSERT_TRUE(copySample(folder_, "SALES.WK1", "SALES.WK1"));
    ASSERT_TRUE(folder_.setModified("SALES.WK1", 1993, 5, 17, 9, 5));
    infoLine_ = folder_.dosPath() + "\\SALES.WK1   created 05/17/93 09:05  Min: A1  Max: H52";
    shell_ = std::make_unique<ProgramShell>(folder_.path());
    ASSERT_TRUE(shell_->started()) << shell_->error();
    ASSERT_TRUE(shell_->run({"SALES.WK1"}));
    ASSERT_TRUE(shell_->pastNotice(25, kSalesNarrowed));
    ASSERT_TRUE(shell_->waitForRow(25, infoLine_)) << shell_->screen();
    ASSERT_TRUE(shell_->waitForRow(2, kTitle)) << shell_->screen();
  }

  /// Sends keys and waits for row 2, the StatusLine.
  ::testing::AssertionResult statusAfter(const std::vector<std::string>& keys,
                                         const std::string& status) {
    return shell_->statusAfter(keys, status);
  }

  TempFolder folder_;
  std::string infoLine_;
  std::unique_ptr<ProgramShell> shell_;
};

TEST_F(ViewerE2eTest, KeysMoveTheCursorAndTheStatusLineNamesTheCell) {
  struct Step {
    std::vector<std::string> keys;
    const char* status;
  };
  const Step steps[] = {
      {{"Down"}, "A2:"},
      {{"Right"}, "B2:"},
      {{"Down", "Down", "Down", "Down"}, "B6: 'South"},
      {{"Right"}, "C6: 'Toner"},
      {{"Right"}, "D6: fixed  53"},
      {{"Right"}, "E6: currency  62.5"},
      {{"Right"}, "F6: comma  3312.5"},
      {{"Right"}, "G6: percent  .075"},
      {{"Right"}, "H6: fixed  745.3125"},
      {{"Left", "Left", "Left", "Left", "Left", "Left", "Left"}, "A6: day-month-year  33974"},
      {{"Up", "Up"}, "A4: \\-"},
      {{"Up"}, "A3: 'Date"},
      {{"End"}, "H21: fixed  69.36"},
      {{"Home"}, kTitle},
      {{"Up"}, kTitle},
  };
  for (const Step& step : steps) EXPECT_TRUE(statusAfter(step.keys, step.status));
}

TEST_F(ViewerE2eTest, TheCursorCellIsDrawnInTheFrameColoursAndTheCellItLeftIsNot) {
  ASSERT_TRUE(
      statusAfter({"Down", "Down", "Down", "Down", "Down", "Right", "Right", "Right", "Right"},
                  "E6: currency  62.5"));
  const auto cells = shell_->tmux().captureCells();
  ASSERT_GE(cells.size(), 25u);
  // Column E starts at screen column 42 and is 8 wide (A 12, B 7, C 12, D 6 before it);
  // row 6 is screen row 9.
  for (int col = 42; col <= 49; ++col) {
    SCOPED_TRACE(col);
    EXPECT_EQ(cells[8][col - 1].fg, terminalColour(15));
    EXPECT_EQ(cells[8][col - 1].bg, terminalColour(1));
  }
  EXPECT_EQ(cells[8][50 - 1].bg, terminalColour(0));
  // A1, where the cursor started, is a plain cell again.
  EXPECT_EQ(cells[3][4].bg, terminalColour(0));
  EXPECT_EQ(cells[3][4].fg, terminalColour(15));
}

TEST_F(ViewerE2eTest, PgDnAndTabScrollTheRowNumbersAndTheColumnLetters) {
  struct Step {
    const char* key;
    const char* status;
    const char* letters;
    const char* firstRow;
  };
  const Step steps[] = {
      {"NPage", "A22: day-month-year  34005", kLettersFromA,
       "22  05-Feb-1993 South  Envelopes       15    5.75      86.25    0.1    19.41"},
      // Every column fits the screen, so Tab leaves only the last one, H (9 wide: its letter
      // after 4 blanks), at the left edge.
      {"Tab", "H22: fixed  19.40625", "        H", "22      19.41"},
      {"BTab", "A22: day-month-year  34005", kLettersFromA,
       "22  05-Feb-1993 South  Envelopes       15    5.75      86.25    0.1    19.41"},
      {"PPage", kTitle, kLettersFromA,
       "1   Quarterly sales, first quarter 1993 - Acme Office Supplies"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    EXPECT_TRUE(statusAfter({step.key}, step.status));
    EXPECT_TRUE(shell_->waitForRow(4, step.firstRow)) << shell_->screen();
    EXPECT_EQ(shell_->row(3), step.letters);
    EXPECT_EQ(shell_->row(25), infoLine_);
  }
}

TEST_F(ViewerE2eTest, F1ShowsTheHelpAndTheKeyThatClosesItIsNotCarriedOut) {
  const std::vector<std::string> sheet = shell_->rows();
  shell_->keys({"F1"});
  ASSERT_TRUE(shell_->waitForRow(25, "Press a key to return to document")) << shell_->screen();
  const std::pair<int, const char*> lines[] = {
      {2, "Available keys:"},
      {3, "  Up        move up one row                Alt-L  mark current row/line"},
      {16, "  Esc       leave program                  q      leave program"},
      {17, ""},
      {18, "  Right mouse = Escape     Left mouse = goto cell"},
      {19, "Use left mouse button on top line for those functions"},
      {20, "No block currently defined"},
  };
  for (const auto& [row, text] : lines) EXPECT_EQ(shell_->row(row), text) << row;
  EXPECT_NE(shell_->row(1).find("GRIDLY"), std::string::npos) << shell_->row(1);

  // PgDn only closes the help: the sheet comes back as it was, not a screen further down.
  shell_->keys({"NPage"});
  ASSERT_TRUE(shell_->waitForRow(25, infoLine_)) << shell_->screen();
  EXPECT_EQ(shell_->rows(), sheet);
}

TEST_F(ViewerE2eTest, EscLeavesTheSheetOnTheScreenWithThePromptOnTheBlankedLastRow) {
  ASSERT_TRUE(statusAfter({"NPage", "Right"}, "B22: 'South"));
  const std::vector<std::string> sheet = shell_->rows();
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
  ASSERT_TRUE(shell_->waitForRow(25, ProgramShell::kPromptMark)) << shell_->screen();
  const std::vector<std::string> after = shell_->rows();
  ASSERT_EQ(after.size(), 25u);
  for (int r = 0; r < 24; ++r) EXPECT_EQ(after[r], sheet[r]) << r + 1;
  expectTerminalRestored(*shell_);
}

// What stays on the screen after a prompt until the screen is drawn whole again: a goto to a
// row on the screen leaves the terminal's cursor on its answer, and the help screen after it
// takes the prompt's colours, as on the PC.
TEST_F(ViewerE2eTest, AGotoOnTheScreenLeavesItsCursorAndColoursUntilTheScreenIsDrawnAgain) {
  shell_->keys({"G"});
  ASSERT_TRUE(shell_->rowReads(25, "Go to which row?"));
  shell_->text("5");
  shell_->keys({"Enter"});
  ASSERT_TRUE(shell_->rowReads(2, "A5: day-month-year  33973"));
  ASSERT_TRUE(shell_->rowReads(25, infoLine_));
  EXPECT_EQ(shell_->tmux().format("#{cursor_x},#{cursor_y}"), "18,24");  // column 19, row 25
  ASSERT_TRUE(statusAfter({"Down"}, "A6: day-month-year  33974"));
  EXPECT_EQ(shell_->tmux().format("#{cursor_x},#{cursor_y}"), "18,24");

  const auto helpBackground = [this] {
    shell_->keys({"F1"});
    EXPECT_TRUE(shell_->rowReads(2, "Available keys:"));
    const int background = shell_->tmux().captureCells().at(22).at(10).bg;  // a blank of it
    shell_->keys({"Space"});
    EXPECT_TRUE(shell_->rowReads(25, infoLine_));
    return background;
  };
  EXPECT_EQ(helpBackground(), terminalColour(1));  // the prompt's colours: white on blue
  // The help screen ended with the sheet drawn whole: the cursor is back at the top left
  // and the next help screen is in the sheet's colours.
  EXPECT_EQ(shell_->tmux().format("#{cursor_x},#{cursor_y}"), "0,0");
  EXPECT_EQ(helpBackground(), terminalColour(0));
}

// A message on the bottom row stays while the cursor moves within the screen and goes when
// the screen scrolls.
TEST(ViewerMessageE2eTest, APageEjectThatFailedIsShownUntilTheScreenScrolls) {
  TempFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(copySample(folder, "SALES.WK1", "SALES.WK1"));
  ASSERT_TRUE(folder.setModified("SALES.WK1", 1993, 5, 17, 9, 5));
  const std::string infoLine =
      folder.dosPath() + "\\SALES.WK1   created 05/17/93 09:05  Min: A1  Max: H52";
  ProgramShell shell(folder.path());
  ASSERT_TRUE(shell.started()) << shell.error();
  ASSERT_TRUE(shell.run({"SALES.WK1", "/-I", "/PXX:"}));
  ASSERT_TRUE(shell.pastNotice(25, kSalesNarrowed));
  ASSERT_TRUE(shell.rowReads(25, infoLine));
  shell.keys({"C-f"});
  const char* const message = "Device not available: XX:";
  ASSERT_TRUE(shell.rowReads(25, message));
  ASSERT_TRUE(shell.statusAfter({"Down", "Right", "End"}, "H21: fixed  69.36"));
  EXPECT_EQ(shell.row(25), message);
  shell.keys({"PgDn"});
  EXPECT_TRUE(shell.rowReads(25, infoLine));
  EXPECT_EQ(shell.row(4).substr(0, 4), "22  ");  // scrolled by a screen
  shell.keys({"Escape"});
  EXPECT_EQ(shell.exitStatus(), 0);
}

TEST_F(ViewerE2eTest, LeftClicksGoToACellOrActAsTheKeyBarKeyAndTheRightButtonQuits) {
  struct Click {
    int row, col;
    const char* status;
    const char* firstRow;  ///< row 4 afterwards
  };
  const char* const top = "1   Quarterly sales, first quarter 1993 - Acme Office Supplies";
  const char* const paged =
      "22  05-Feb-1993 South  Envelopes       15    5.75      86.25    0.1    19.41";
  const Click clicks[] = {
      {10, 25, "C7: 'Pens (box)", top},   // the cell under the pointer
      {1, 53, "C28: 'Envelopes", paged},  // [PgDn]
      {1, 45, "C7: 'Pens (box)", top},    // [PgUp]
      {1, 73, "D7: fixed  90", top},      // the right arrow
      {1, 77, "D8: fixed  37", top},      // the down arrow
      {4, 6, kTitle, top},                // the first cell
  };
  for (const Click& c : clicks) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    shell_->click(c.row, c.col);
    EXPECT_TRUE(shell_->waitForRow(2, c.status)) << shell_->screen();
    EXPECT_TRUE(shell_->waitForRow(4, c.firstRow)) << shell_->screen();
  }
  // Clicks on the StatusLine, the column letters, the InfoLine and a gap of the key bar
  // change nothing: after them, Down moves from A1 as if they had not come.
  const std::vector<std::string> sheet = shell_->rows();
  for (const auto& [row, col] : {std::pair{2, 30}, {3, 20}, {25, 10}, {1, 13}, {1, 70}}) {
    shell_->click(row, col);
  }
  EXPECT_TRUE(statusAfter({"Down"}, "A2:"));
  EXPECT_TRUE(statusAfter({"Up"}, kTitle));
  EXPECT_EQ(shell_->rows(), sheet);

  shell_->click(12, 40, 2);
  EXPECT_EQ(shell_->exitStatus(), 0);
  ASSERT_TRUE(shell_->waitForRow(25, ProgramShell::kPromptMark)) << shell_->screen();
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(shell_->row(r), sheet[r - 1]) << r;
}

// Processor time of a process in clock ticks (user + system), from /proc/<pid>/stat.
long cpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  // The command name in parentheses may hold blanks; the fields after it are plain.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  for (int number = 3; fields >> field; ++number) {
    if (number == 14) utime = std::stol(field);
    if (number == 15) {
      stime = std::stol(field);
      return utime + stime;
    }
  }
  return -1;
}

TEST_F(ViewerE2eTest, WaitingForInputDoesNotSpin) {
  const pid_t pid = shell_->pid();
  ASSERT_GT(pid, 0);
  const long before = cpuTicks(pid);
  ASSERT_GE(before, 0);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const long used = cpuTicks(pid) - before;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long wallTicks = static_cast<long>(seconds * sysconf(_SC_CLK_TCK));
  std::cout << "idle: " << used << " ticks of processor time in " << wallTicks
            << " ticks of waiting\n";
  RecordProperty("idle_cpu_ticks", static_cast<int>(used));
  // Not a speed test: a loop that polls without blocking would use nearly all of it.
  EXPECT_LT(used, wallTicks / 4);
  // Still waiting, and still answering.
  EXPECT_TRUE(statusAfter({"Down"}, "A2:"));
}

}  // namespace
}  // namespace gridly::e2e
