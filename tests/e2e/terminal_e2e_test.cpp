// The terminal layer on a real terminal: the probe program runs in tmux at 80 x 25 (and
// other sizes), under a shell whose prompt shows what the terminal is left like.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_folder.h"
#include "tmux_session.h"

namespace gridly {
namespace {

constexpr const char* kPrompt = "PROMPT> ";
// Captured rows lose their trailing blanks, so waits look for the prompt without its own.
constexpr const char* kPromptMark = "PROMPT>";

// The probe's own rows 10-24, as it writes them.
std::string probeLine(int row) {
  std::string line = "Line " + std::to_string(row) + " ";
  while (line.size() < 80) line += static_cast<char>('a' + (line.size() + row) % 26);
  return line;
}

class ProbeTest : public ::testing::Test {
 protected:
  /// A shell in a `cols` x `rows` pane, running the probe.
  void startProbe(int cols = 80, int rows = 25) {
    tmux_.reset();
    // A fresh folder for each probe, so that no file of the one before is read.
    files_ = std::make_unique<TempFolder>();
    ASSERT_TRUE(files_->ok());
    pidFile_ = files_->file("probe.pid");
    rcFile_ = files_->file("probe.rc");
    statusFile_ = files_->file("probe.status");
    // The shell reads its prompt from the ENV file (a root shell ignores PS1 from outside).
    ASSERT_TRUE(files_->write("probe.rc", std::string("PS1='") + kPrompt + "'\n"));
    tmux_ = std::make_unique<TmuxSession>(
        "/bin/sh", cols, rows,
        std::vector<std::pair<std::string, std::string>>{
            {"ENV", rcFile_}, {"LANG", "C.UTF-8"}, {"SHELL", "/bin/sh"}});
    ASSERT_TRUE(tmux_->started()) << tmux_->error();
    ASSERT_TRUE(tmux_->waitFor(kPromptMark));
    // The exit status goes to a file, so that nothing but the prompt follows the probe.
    tmux_->sendText(std::string(GRIDLY_PROBE) + " --pidfile " + pidFile_ + "; echo $? > " +
                    statusFile_);
    tmux_->sendKeys({"Enter"});
    ASSERT_TRUE(tmux_->waitFor("Press q to quit")) << screenText();
  }
  void TearDown() override {
    tmux_.reset();
    files_.reset();
  }

  /// The probe's exit status, once the shell has written it; -1 if it never does.
  int probeStatus() {
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(statusFile_);
      int status = -1;
      if (in >> status) return status;
      usleep(20000);
    }
    return -1;
  }

  pid_t probePid() {
    std::ifstream in(pidFile_);
    pid_t pid = 0;
    in >> pid;
    return pid;
  }

  std::string screenText() {
    std::string text;
    for (const std::string& row : tmux_->capture()) text += row + "\n";
    return text;
  }
  std::string row(int r) {
    const std::vector<std::string> rows = tmux_->capture();
    return r >= 1 && static_cast<size_t>(r) <= rows.size() ? rows[r - 1] : std::string();
  }

  /// The terminal line discipline as `stty -a` in the pane reports it: echo and line mode.
  void expectModesRestored() {
    ASSERT_TRUE(tmux_->waitFor(kPromptMark));
    tmux_->sendText(
        "stty -a | tr ' ;' '\\n\\n' | grep -x -e echo -e icanon -e isig | tr '\\n' ' '; echo "
        "=modes");
    tmux_->sendKeys({"Enter"});
    ASSERT_TRUE(tmux_->waitFor("=modes")) << screenText();
    EXPECT_TRUE(tmux_->waitFor("isig icanon echo =modes", 2000)) << screenText();
    EXPECT_EQ(tmux_->format("#{mouse_any_flag}#{mouse_sgr_flag}#{alternate_on}"), "000");
  }

  std::unique_ptr<TmuxSession> tmux_;
  std::unique_ptr<TempFolder>
      files_;  ///< the probe's process id, the shell's start file, the status
  std::string pidFile_;
  std::string rcFile_;
  std::string statusFile_;
};

TEST_F(ProbeTest, GlyphsAndColoursAppearAsOnThePc) {
  ASSERT_NO_FATAL_FAILURE(startProbe());
  EXPECT_EQ(row(1), " GRIDLY terminal probe");
  EXPECT_EQ(row(3), "Glyphs: ╔══╗ ║ ╚══╝ ↑↓←→ ☺♥ ⌂ ░▒▓ éß");
  EXPECT_EQ(row(5), "Mouse: 2 buttons");
  EXPECT_EQ(tmux_->format("#{mouse_any_flag}#{mouse_sgr_flag}#{alternate_on}"), "110");

  const auto cells = tmux_->captureCells();
  ASSERT_GE(cells.size(), 25u);
  ASSERT_GE(cells[1].size(), 54u);
  struct Expect {
    int row, col;
    const char* ch;
    int fg, bg;
    bool blink;
  };
  const Expect expected[] = {
      {1, 2, "G", 15, 4, false},   // bright white on blue
      {2, 10, "r", 1, 0, false},   // PC red
      {2, 14, "g", 2, 0, false},   // PC green
      {2, 20, "y", 11, 4, false},  // PC yellow on blue
      {2, 35, "b", 0, 7, false},   // black on light grey
      {2, 49, "b", 15, 1, true},   // blinking white on red
      {3, 1, "G", 7, 0, false},    // light grey on black
      {25, 80, "e", 0, 7, false},  // the very last cell, written without scrolling
  };
  for (const Expect& e : expected) {
    const PaneCell& cell = cells[e.row - 1][e.col - 1];
    SCOPED_TRACE("row " + std::to_string(e.row) + " col " + std::to_string(e.col));
    EXPECT_EQ(cell.ch, e.ch);
    EXPECT_EQ(cell.fg, e.fg);
    EXPECT_EQ(cell.bg, e.bg);
    EXPECT_EQ(cell.blink, e.blink);
  }
  // The mouse pointer starts on row 1, column 10, drawn inverted: bright white on blue
  // becomes dark grey on brown.
  const PaneCell& pointer = cells[0][9];
  EXPECT_EQ(pointer.bg, 3);
  EXPECT_EQ(pointer.fg, 8);
}

TEST_F(ProbeTest, KeysSentByTmuxDecode) {
  ASSERT_NO_FATAL_FAILURE(startProbe());
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"Up"}, "Up"},
      {{"NPage"}, "PgDn"},
      {{"PPage"}, "PgUp"},
      {{"Home"}, "Home"},
      {{"End"}, "End"},
      {{"F1"}, "F1"},
      {{"M-l"}, "Alt-L"},
      {{"M-c"}, "Alt-C"},
      {{"C-Right"}, "Ctrl-Right"},
      {{"C-Left"}, "Ctrl-Left"},
      {{"C-NPage"}, "Ctrl-PgDn"},
      {{"BTab"}, "Shift-Tab"},
      {{"C-c"}, "Ctrl-C"},  // a key, not an interrupt
      {{"BSpace"}, "Backspace"},
      {{"Escape"}, "Esc"},  // alone, after the pause
      {{"G"}, "'G'"},
  };
  std::string history;
  for (const auto& [keys, name] : cases) {
    tmux_->sendKeys(keys);
    EXPECT_TRUE(tmux_->waitForRow(6, std::string("Key: ") + name)) << name << "\n" << screenText();
    history += std::string(" ") + name;
  }
  // Each key decoded once, and nothing else.
  EXPECT_EQ(row(8), "History:" + history.substr(history.size() - 70));
}

TEST_F(ProbeTest, AClickReportsItsCell) {
  ASSERT_NO_FATAL_FAILURE(startProbe());
  tmux_->sendBytes("\x1b[<0;10;5M\x1b[<0;10;5m");
  EXPECT_TRUE(tmux_->waitForRow(7, "Click: row 5 col 10 left")) << screenText();
  tmux_->sendBytes("\x1b[<35;40;12M\x1b[<2;33;17M\x1b[<2;33;17m");
  EXPECT_TRUE(tmux_->waitForRow(7, "Click: row 17 col 33 right")) << screenText();
}

TEST_F(ProbeTest, TheLastScreenStaysAndTheShellPromptFollows) {
  ASSERT_NO_FATAL_FAILURE(startProbe());
  tmux_->sendKeys({"q"});
  EXPECT_EQ(probeStatus(), 0);
  // The screen stayed, and the shell's prompt stands on the blanked bottom row.
  ASSERT_TRUE(tmux_->waitForRow(25, kPromptMark)) << screenText();
  EXPECT_EQ(row(1), " GRIDLY terminal probe");
  EXPECT_EQ(row(3), "Glyphs: ╔══╗ ║ ╚══╝ ↑↓←→ ☺♥ ⌂ ░▒▓ éß");
  for (int r = 10; r <= 24; ++r) EXPECT_EQ(row(r), probeLine(r)) << r;
  expectModesRestored();
}

TEST_F(ProbeTest, SigtermAndSighupGiveTheModesBack) {
  for (int sig : {SIGTERM, SIGHUP}) {
    ASSERT_NO_FATAL_FAILURE(startProbe());
    const pid_t pid = probePid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, sig), 0);
    EXPECT_EQ(probeStatus(), 128 + sig);
    expectModesRestored();
  }
}

TEST_F(ProbeTest, AStopGivesTheTerminalBackAndContinuingTakesItAgain) {
  ASSERT_NO_FATAL_FAILURE(startProbe());
  ASSERT_EQ(kill(probePid(), SIGTSTP), 0);
  EXPECT_EQ(probeStatus(), 128 + SIGTSTP);  // the shell reports the job stopped
  expectModesRestored();
  tmux_->sendText("clear; fg");
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(tmux_->waitForRow(10, probeLine(10))) << screenText();
  EXPECT_EQ(row(1), " GRIDLY terminal probe");
  EXPECT_EQ(tmux_->format("#{mouse_any_flag}"), "1");
  tmux_->sendKeys({"PPage"});
  EXPECT_TRUE(tmux_->waitForRow(6, "Key: PgUp")) << screenText();
  tmux_->sendKeys({"q"});
  ASSERT_TRUE(tmux_->waitForRow(25, kPromptMark)) << screenText();
  expectModesRestored();
}

TEST_F(ProbeTest, TheShellRunsOnTheRestoredTerminalAndTheScreenComesBack) {
  ASSERT_NO_FATAL_FAILURE(startProbe());
  tmux_->sendKeys({"s"});
  ASSERT_TRUE(tmux_->waitFor("Type EXIT to return")) << screenText();
  ASSERT_TRUE(tmux_->waitFor(kPromptMark));
  expectModesRestored();
  tmux_->sendText("clear; exit");
  tmux_->sendKeys({"Enter"});
  ASSERT_TRUE(tmux_->waitFor("Press q to quit")) << screenText();
  EXPECT_TRUE(tmux_->waitForRow(10, probeLine(10))) << screenText();
  EXPECT_EQ(tmux_->format("#{mouse_any_flag}"), "1");
  tmux_->sendKeys({"Up"});
  EXPECT_TRUE(tmux_->waitForRow(6, "Key: Up")) << screenText();
}

TEST_F(ProbeTest, AResizeRedraws) {
  ASSERT_NO_FATAL_FAILURE(startProbe());
  tmux_->resize(100, 30);
  ASSERT_TRUE(tmux_->waitForRow(4, "Size: 100 x 30")) << screenText();
  EXPECT_EQ(row(10), probeLine(10));
  EXPECT_EQ(row(24), probeLine(24));
  for (int r = 26; r <= 30; ++r) EXPECT_EQ(row(r), "") << r;
  // Smaller than the screen: the top-left part, in place.
  tmux_->resize(70, 20);
  ASSERT_TRUE(tmux_->waitForRow(4, "Size: 70 x 20")) << screenText();
  EXPECT_EQ(row(1), " GRIDLY terminal probe");
  for (int r = 10; r <= 20; ++r) EXPECT_EQ(row(r), probeLine(r).substr(0, 70)) << r;
}

TEST_F(ProbeTest, ASmallPaneShowsTheTopLeftPartWithoutGarbage) {
  ASSERT_NO_FATAL_FAILURE(startProbe(80, 20));
  const std::vector<std::string> rows = tmux_->capture();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[0], " GRIDLY terminal probe");
  EXPECT_EQ(rows[3], "Size: 80 x 20");
  EXPECT_EQ(rows[8], "Press q to quit, s for a shell");
  for (int r = 10; r <= 20; ++r) EXPECT_EQ(rows[r - 1], probeLine(r)) << r;
  tmux_->sendKeys({"F1"});
  EXPECT_TRUE(tmux_->waitForRow(6, "Key: F1")) << screenText();
  EXPECT_EQ(tmux_->capture()[19], probeLine(20));
}

TEST(ProbeExitTest, TheProbeRunAloneEndsWithStatusZero) {
  TmuxSession tmux(GRIDLY_PROBE, 80, 25, {{"LANG", "C.UTF-8"}});
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.waitFor("Press q to quit"));
  tmux.sendKeys({"q"});
  EXPECT_EQ(tmux.waitForExit(), 0);
}

TEST(ProbeExitTest, WithoutAMouseByRequestNoReportingIsTurnedOn) {
  TmuxSession tmux(GRIDLY_PROBE, 80, 25, {{"LANG", "C.UTF-8"}, {"GRIDLY_NOMOUSE", "1"}});
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.waitFor("Mouse: 0 buttons"));
  EXPECT_EQ(tmux.format("#{mouse_any_flag}"), "0");
  tmux.sendKeys({"q"});
  EXPECT_EQ(tmux.waitForExit(), 0);
}

}  // namespace
}  // namespace gridly
