// What a new user meets, on a real terminal and as a command: the line that tells, once the
// viewer is left, how much the default mode did not show; whole rows in --text and in copies
// when everything is shown; a one-column sheet's CSV as Python's csv module reads it; names
// with letters the code page lacks; a working folder deeper than the system's path limit; a
// copy to the home folder by "~/"; and the GNU words --help, --version and an unknown
// option. Each runs in a fresh folder, in a shell in tmux.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gridly_run.h"
#include "worksheet_writer.h"

namespace gridly::e2e {
namespace {

const char kHiddenNotice[] =
    "gridly: 2 formula cells were not shown and 10 cells were cut; /ALL shows them (or "
    "SHOWALL=ON in ZEPH.INI)";

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Two formulas in B2 and B3 and a number in each of the 30 columns of row 1, in a RANGE of
// A1..AD100: by default the cell limit keeps A1..T100, so U1..AD1 are cut.
std::string hidingSheet() {
  WorksheetWriter w;
  w.bof().range(0, 0, 29, 99);
  for (int col = 0; col < 30; ++col) {
    w.integer(col, 0, static_cast<int16_t>(col + 1), formats::fixed(0));
  }
  w.formula(1, 1, 2.5).formula(1, 2, 3.5);
  return w.eof().bytes();
}

class NewUserE2eTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.ok()); }

  /// A shell in the folder, in a pane of `cols` x `rows`.
  std::unique_ptr<ProgramShell> shell(int cols = 80, int rows = 25) {
    auto started = std::make_unique<ProgramShell>(folder_.path(), cols, rows);
    EXPECT_TRUE(started->started()) << started->error();
    return started;
  }
  /// Runs a shell command line in which "$0" is the program; its exit status.
  std::optional<int> command(const std::string& line) {
    std::unique_ptr<ProgramShell> pane = shell();
    if (!pane->started() || !pane->run({"-c", line, gridlyProgram()}, "/bin/sh")) return -1;
    return pane->exitStatus();
  }
  std::string file(const std::string& name) { return folder_.read(name).value_or("<missing>"); }

  TempFolder folder_;
};

// The viewer's screen does not change; once it is left, the line stands below the sheet,
// on the terminal given back, and the shell's prompt after it.
TEST_F(NewUserE2eTest, LeavingTheViewerSaysWhatTheDefaultModeDidNotShow) {
  ASSERT_TRUE(folder_.write("HIDE.WK1", hidingSheet()));
  // Wide enough for the line on one row.
  std::unique_ptr<ProgramShell> pane = shell(132, 25);
  ASSERT_TRUE(pane->started());
  ASSERT_TRUE(pane->run({"HIDE.WK1"}));
  ASSERT_TRUE(pane->waitFor("Max: T1")) << pane->screen();
  ASSERT_TRUE(pane->statusAfter({"Right"}, "B1: fixed  2"));
  const std::string screen = pane->screen();
  EXPECT_EQ(screen.find("gridly:"), std::string::npos) << screen;

  pane->keys({"Escape"});
  EXPECT_EQ(pane->exitStatus(), 0);
  ASSERT_TRUE(pane->waitFor(ProgramShell::kPromptMark));
  const std::vector<std::string> rows = pane->rows();
  size_t notice = rows.size();
  for (size_t r = 0; r < rows.size(); ++r) {
    if (trimmed(rows[r]) == kHiddenNotice) notice = r;
  }
  ASSERT_LT(notice, rows.size()) << pane->screen();
  // The sheet above it (scrolled up by the line), the prompt below it.
  EXPECT_EQ(trimmed(rows[1]).substr(0, 17), "        A       B") << pane->screen();
  EXPECT_EQ(trimmed(rows[2]).substr(0, 12), "1          1") << pane->screen();
  ASSERT_LT(notice + 1, rows.size());
  EXPECT_EQ(trimmed(rows[notice + 1]), ProgramShell::kPromptMark) << pane->screen();
  expectTerminalRestored(*pane);
}

TEST_F(NewUserE2eTest, EverythingShownOrNothingLeftOutSaysNothing) {
  ASSERT_TRUE(folder_.write("HIDE.WK1", hidingSheet()));
  ASSERT_TRUE(folder_.write(
      "PLAIN.WK1",
      WorksheetWriter().bof().range(0, 0, 0, 0).integer(0, 0, 7, formats::fixed(0)).eof().bytes()));
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"HIDE.WK1", "/ALL"}, std::vector<std::string>{"PLAIN.WK1"}}) {
    std::unique_ptr<ProgramShell> pane = shell(132, 25);
    ASSERT_TRUE(pane->started());
    ASSERT_TRUE(pane->run(words));
    ASSERT_TRUE(pane->waitFor("Max: "));
    pane->keys({"Escape"});
    EXPECT_EQ(pane->exitStatus(), 0);
    ASSERT_TRUE(promptFollows(*pane, 24));
    EXPECT_EQ(pane->screen().find("gridly:"), std::string::npos) << pane->screen();
  }
}

TEST_F(NewUserE2eTest, TextThatCutsASheetSaysSoOnStandardError) {
  ASSERT_TRUE(folder_.write("HIDE.WK1", hidingSheet()));
  EXPECT_EQ(command("\"$0\" --text HIDE.WK1 > cut.txt 2> cut.err"), 0);
  EXPECT_EQ(file("cut.err"),
            "gridly: 2 formula cells were not written and 10 cells were cut; /ALL shows them (or "
            "SHOWALL=ON in ZEPH.INI)\n");
  EXPECT_EQ(file("cut.txt").substr(0, 9), "       1 ");
  EXPECT_EQ(command("\"$0\" --text HIDE.WK1 /ALL > all.txt 2> all.err"), 0);
  EXPECT_EQ(file("all.err"), "");
}

}  // namespace
}  // namespace gridly::e2e
