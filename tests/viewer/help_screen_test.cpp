#include "viewer/help_screen.h"

#include <gtest/gtest.h>

#include "platform/key_code.h"
#include "viewer/top_lines.h"
#include "viewer/viewer.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

// Row r of a frame the display was given.
std::string frameRow(const std::vector<ScreenCell>& frame, int r) {
  std::string text;
  for (int c = 0; c < 80; ++c) text += static_cast<char>(frame[(r - 1) * 80 + c].ch);
  return text;
}

// The first frame presented that showed the help screen; empty when none did.
std::vector<ScreenCell> helpFrame(const TestProgram& t) {
  for (const std::vector<ScreenCell>& frame : t.display.history()) {
    if (frameRow(frame, 2).starts_with("Available keys:")) return frame;
  }
  return {};
}

TEST(HelpScreenTest, F1ShowsTheHelpAndTheClosingKeyIsNotCarriedOut) {
  TestProgram t;
  makeSheet(t.program, 60, 12);
  t.program.viewer.view().cursorRow = 3;
  redrawWhole(t.program);
  plantSentinel(t);
  t.display.keepHistory(true);
  t.input.keyCode(keys::kF1).pause(2).keyCode(keys::kPgDn).keyCode(keys::kEscape);
  EXPECT_EQ(runViewer(t.program), kViewerQuit);
  EXPECT_EQ(t.input.fallbacks(), 0);
  EXPECT_EQ(t.display.beeps(), 0);
  // What the user saw while the viewer waited.
  const std::vector<ScreenCell> help = helpFrame(t);
  ASSERT_FALSE(help.empty()) << "the help screen was never shown";
  EXPECT_EQ(frameRow(help, 25).substr(0, 33), "Press a key to return to document");
  // PgDn only closed the screen; the sheet is drawn again as it was.
  EXPECT_EQ(t.program.viewer.view().topRow, 0);
  EXPECT_EQ(t.program.viewer.view().cursorRow, 3);
  EXPECT_TRUE(fullyRedrawn(t));
  EXPECT_EQ(t.row(1), hintTopLine());
  EXPECT_EQ(t.row(2).substr(0, 4), "A4: ");
}

TEST(HelpScreenTest, AClickClosesTheHelpWithoutMovingTheCursor) {
  TestProgram t(2);
  useMouse(t);
  makeSheet(t.program, 60, 12);
  redrawWhole(t.program);
  t.input.keyCode(keys::kF1).click(10, 30).keyCode(keys::kEscape);
  EXPECT_EQ(runViewer(t.program), kViewerQuit);
  EXPECT_EQ(t.input.fallbacks(), 0);
  EXPECT_EQ(t.program.viewer.view().cursorRow, 0);
  EXPECT_EQ(t.program.viewer.view().cursorCol, 0);
  EXPECT_EQ(t.row(1), keyBarTopLine());
}

}  // namespace
}  // namespace gridly
