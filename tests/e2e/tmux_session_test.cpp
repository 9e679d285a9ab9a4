#include "tmux_session.h"

#include <gtest/gtest.h>

namespace gridly {
namespace {

TEST(TmuxSessionTest, ShowsWhatACommandPrintsAndItsExitStatus) {
  TmuxSession tmux("printf 'first\\nsecond \\033[31mred\\033[0m\\n'; read line; exit 3", 40, 10);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.waitFor("second red"));
  EXPECT_EQ(tmux.format("#{pane_width}x#{pane_height}"), "40x10");
  const std::vector<std::string> rows = tmux.capture();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], "first");
  EXPECT_EQ(rows[1], "second red");
  const auto cells = tmux.captureCells();
  ASSERT_GE(cells.size(), 2u);
  ASSERT_GE(cells[1].size(), 10u);
  EXPECT_EQ(cells[1][7].ch, "r");
  EXPECT_EQ(cells[1][7].fg, 1);
  EXPECT_EQ(cells[1][0].fg, -1);
  EXPECT_FALSE(tmux.waitForExit(0).has_value());
  tmux.sendKeys({"Enter"});
  const std::optional<int> status = tmux.waitForExit();
  EXPECT_EQ(status, 3) << tmux.format("#{pane_dead} [#{pane_dead_status}]");
}

TEST(TmuxSessionTest, RawBytesReachTheProgram) {
  // od shows what arrived: an ESC and a mouse report sent as bytes.
  TmuxSession tmux("stty raw -echo; echo ready; head -c 8 | od -An -c; read line", 60, 5);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.waitFor("ready"));
  tmux.sendBytes("\x1b[<0;1;2M");
  ASSERT_TRUE(tmux.waitFor("033   [   <   0   ;   1   ;   2")) << tmux.capture()[0];
}

TEST(TmuxSessionTest, WaitingForATextThatNeverComesEnds) {
  TmuxSession tmux("echo nothing here; sleep 30", 40, 5);
  ASSERT_TRUE(tmux.started()) << tmux.error();
  ASSERT_TRUE(tmux.waitFor("nothing here"));
  EXPECT_FALSE(tmux.waitFor("something else", 200));
}

}  // namespace
}  // namespace gridly
