// What the user sees on a real terminal while the program is busy or away: the message of a
// printout while a slow spooler takes it, and that keys typed meanwhile are dropped, the picture
// and the shell's prompt after a stop (SIGTSTP), and why the picture may be garbage when the
// terminal's type is not known.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gridly_run.h"
#include "support/row_text.h"

namespace gridly::e2e {
namespace {

// Polls for a file's contents until `ready` holds; nullopt when it never did.
template <typename Ready>
std::optional<std::string> waitForFile(const TempFolder& folder, const std::string& name,
                                       Ready ready, int timeoutMs = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    const std::optional<std::string> bytes = folder.read(name);
    if (bytes && ready(*bytes)) return bytes;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

// Polls until the pane's terminal holds at least `count` bytes that nobody has read: what was
// typed has reached the program, which is not reading its keys.
bool terminalHolds(ProgramShell& shell, int count, int timeoutMs = 10000) {
  const std::string tty = shell.tmux().format("#{pane_tty}");
  const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool held = false;
  do {
    int waiting = 0;
    held = ioctl(fd, FIONREAD, &waiting) == 0 && waiting >= count;
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (!held && std::chrono::steady_clock::now() < deadline);
  close(fd);
  return held;
}

class ProgressE2eTest : public ReportFolderTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ReportFolderTest::SetUp());
    shell_ = std::make_unique<ProgramShell>(folder_.path());
    ASSERT_TRUE(shell_->started()) << shell_->error();
  }
  /// A spooler on PATH that takes the job into `job` and then holds it until the test makes
  /// a file `go`, as a slow or busy one does; it gives up by itself after a while, so that
  /// no run can hang. Starts the program on REPORT.WK1 with it.
  void runWithSlowSpooler() {
    ASSERT_TRUE(folder_.makeFolder("bin"));
    script("bin/lp",
           "cat > job.tmp && mv job.tmp job\n"
           "i=0\n"
           "while [ ! -e go ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n");
    ASSERT_TRUE(shell_->run(
        {"PATH=" + folder_.file("bin") + ":/usr/bin:/bin", gridlyProgram(), "/-I", "REPORT.WK1"},
        "env"));
    ASSERT_TRUE(sheetShown());
  }
  /// An executable shell script in the folder.
  void script(const std::string& name, const std::string& body) {
    ASSERT_TRUE(folder_.write(name, "#!/bin/sh\n" + body));
    ASSERT_EQ(chmod(folder_.file(name).c_str(), 0755), 0);
  }
  ::testing::AssertionResult sheetShown() { return shell_->rowReads(25, infoLine_); }

  std::unique_ptr<ProgramShell> shell_;
};

TEST_F(ProgressE2eTest, APrintoutSaysWhereItGoesWhileTheSpoolerTakesIt) {
  ASSERT_NO_FATAL_FAILURE(runWithSlowSpooler());
  shell_->keys({"M-p"});
  ASSERT_TRUE(shell_->rowReads(25, "PRINT <F>ile or <S>creen (F, S, or Esc)?"));
  shell_->keys({"f"});

  // The whole job is with the spooler, which has not finished: the program waits for it.
  const std::optional<std::string> job =
      waitForFile(folder_, "job", [](const std::string&) { return true; });
  ASSERT_TRUE(job) << "the spooler never got the job:\n" << shell_->screen();
  EXPECT_EQ(*job, kReportSheet.copyLines(0, 29, 0, 7) + "\f");
  EXPECT_TRUE(shell_->rowReads(25, "Copying to LPT1:"));
  EXPECT_FALSE(folder_.read("go")) << "the spooler was let go too early";

  ASSERT_TRUE(folder_.write("go", ""));
  ASSERT_TRUE(sheetShown());
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
}

// The printout cannot be stopped: an Esc typed to stop it, and a click, are dropped when it
// is done, and the viewer goes on as after any printout.
TEST_F(ProgressE2eTest, KeysTypedWhileTheSpoolerTakesAPrintoutAreDropped) {
  ASSERT_NO_FATAL_FAILURE(runWithSlowSpooler());
  shell_->keys({"M-p"});
  ASSERT_TRUE(shell_->rowReads(25, "PRINT <F>ile or <S>creen (F, S, or Esc)?"));
  shell_->keys({"s"});
  ASSERT_TRUE(waitForFile(folder_, "job", [](const std::string&) { return true; }))
      << "the spooler never got the job:\n"
      << shell_->screen();
  ASSERT_TRUE(shell_->rowReads(25, "Copying to LPT1:"));

  const std::string click = "\x1b[<0;25;10M\x1b[<0;25;10m";  // on a cell of row 7
  shell_->tmux().sendBytes(click + "\x1b");
  ASSERT_TRUE(terminalHolds(*shell_, static_cast<int>(click.size()) + 1)) << shell_->screen();
  ASSERT_TRUE(folder_.write("go", ""));

  ASSERT_TRUE(sheetShown());
  EXPECT_FALSE(shell_->exitStatus(0)) << "the Esc typed during the printout ended the program";
  EXPECT_TRUE(shell_->statusAfter({"Down"}, "A2: 'A2"));
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
}

TEST_F(ProgressE2eTest, AStopLeavesThePictureWholeWithTheShellsLinesBelowIt) {
  ASSERT_TRUE(shell_->run({"REPORT.WK1"}));
  ASSERT_TRUE(sheetShown());
  const std::vector<std::string> picture = shell_->rows();
  ASSERT_EQ(picture.size(), 25u);

  ASSERT_EQ(kill(shell_->pid(), SIGTSTP), 0);
  ASSERT_TRUE(shell_->waitForRow(25, ProgramShell::kPromptMark)) << shell_->screen();
  // The picture moved up by the lines the shell wrote below it (the job's state, as many
  // rows as its command line takes, and the prompt), and none of them landed on it.
  const std::vector<std::string> after = shell_->rows();
  const auto info = std::find(after.begin(), after.end(), picture.back());
  ASSERT_NE(info, after.end()) << shell_->screen();
  const auto shift = static_cast<size_t>(after.end() - info) - 1;
  ASSERT_GE(shift, 2u) << shell_->screen();
  ASSERT_LE(shift, 12u) << shell_->screen();
  EXPECT_EQ(
      joined(std::vector<std::string>(after.begin(), info + 1)),
      joined(std::vector<std::string>(picture.begin() + static_cast<long>(shift), picture.end())));

  // Continued, the program draws its picture again and goes on.
  shell_->text("fg");
  shell_->keys({"Enter"});
  ASSERT_TRUE(sheetShown());
  EXPECT_EQ(joined(shell_->rows()), joined(picture));
  EXPECT_TRUE(shell_->statusAfter({"Down"}, "A2: 'A2"));
  shell_->keys({"Escape"});
  EXPECT_TRUE(promptFollows(*shell_, 24));
}

struct TermCase {
  const char* name;
  const char* setting;  ///< the script's line that sets TERM up
  std::string reason;
};

void PrintTo(const TermCase& c, std::ostream* out) {
  *out << c.name;
}

class UnknownTerminalTest : public ProgressE2eTest,
                            public ::testing::WithParamInterface<TermCase> {};

TEST_P(UnknownTerminalTest, TheFallbackIsNamedBeforeThePictureAndThePictureStillComes) {
  const TermCase& c = GetParam();
  const std::string said =
      "gridly: " + c.reason +
      "; falling back to the built-in ANSI description (8 colours, no mouse)\n";
  script("run", std::string("exec 2>err.txt\n") + c.setting + "\nexec '" + gridlyProgram() +
                    "' REPORT.WK1\n");
  ASSERT_TRUE(shell_->run({}, folder_.file("run")));
  ASSERT_TRUE(sheetShown());
  // While the program still runs, its picture on the terminal, the reason is already there.
  EXPECT_EQ(folder_.read("err.txt"), said);
  EXPECT_FALSE(shell_->exitStatus(0)) << "the program ended early";
  EXPECT_TRUE(shell_->statusAfter({"Down"}, "A2: 'A2"));
  shell_->keys({"Escape"});
  EXPECT_EQ(shell_->exitStatus(), 0);
  // After the end it is said once more, below the last picture.
  EXPECT_EQ(folder_.read("err.txt"), said + said);
}

INSTANTIATE_TEST_SUITE_P(Term, UnknownTerminalTest,
                         ::testing::Values(TermCase{"Unset", "unset TERM",
                                                    "The terminal type is not set (TERM is empty)"},
                                           TermCase{"Dumb", "TERM=dumb; export TERM",
                                                    "The terminal dumb cannot place the cursor"},
                                           TermCase{"Unknown", "TERM=no-such-terminal; export TERM",
                                                    "Unknown terminal type: no-such-terminal"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridly::e2e
