#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/key_code.h"
#include "support/test_program.h"

namespace gridly {
namespace {

TEST(KeyCodeTest, PlainAndExtendedKeys) {
  EXPECT_EQ(keyCode(""), 0);
  EXPECT_EQ(keyCode("a"), 'a');
  EXPECT_EQ(keyCode("\xE9"), 0xE9);
  EXPECT_EQ(keyCode(extendedKey(59)), keys::kF1);
  EXPECT_EQ(keyCode(extendedKey(132)), keys::kCtrlPgUp);
}

TEST(KeyboardTest, KeysQueueAndMouseReportsReachTheDriver) {
  TestProgram t(2);
  t.mouse.detectMouse();
  t.input.key("x").click(4, 9).keyCode(keys::kDown);
  EXPECT_EQ(t.keyboard.readKey(), "x");
  EXPECT_EQ(t.keyboard.readKey(), "");  // the press came next
  int left = 0, right = 0;
  t.mouse.readMousePresses(left, right);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(t.keyboard.readKey(), "");  // the release
  EXPECT_EQ(keyCode(t.keyboard.readKey()), keys::kDown);
}

TEST(KeyboardTest, WaitingPresentsTheScreenWithThePointer) {
  TestProgram t(2);
  t.mouse.detectMouse();
  t.mouse.moveMouse(1, 6);
  t.mouse.showMouse();
  t.input.pause(1.0);
  const double before = t.clock.secondsSinceMidnight();
  t.keyboard.waitForInput(500);
  EXPECT_EQ(t.display.presentations(), 1);
  EXPECT_EQ(t.display.lastPointerRow(), 1);
  EXPECT_EQ(t.display.lastPointerCol(), 6);
  EXPECT_DOUBLE_EQ(t.clock.secondsSinceMidnight() - before, 0.5);
}

// The script is read as it stands when the work begins; what a test adds to it afterwards
// arrives during the work.
TEST(KeyboardTest, InputThatArrivesWhileBusyIsDroppedAndLaterInputRead) {
  TestProgram t(2);
  t.mouse.detectMouse();
  t.input.key("a").click(3, 4);
  t.keyboard.beginBusy();
  t.input.keyCode(keys::kEscape).type("xy").click(7, 20, true).keyCode(keys::kDown);
  t.keyboard.endBusy();
  t.input.pause(1.0).key("b");

  int left = 0, right = 0;
  EXPECT_EQ(t.keyboard.readKey(), "a");
  t.mouse.readMousePresses(left, right);
  EXPECT_EQ(left, 1);  // the click from before
  EXPECT_EQ(right, 0);
  int row = 0, col = 0;
  t.mouse.readMousePosition(row, col);
  EXPECT_EQ(row, 7);  // the pointer went where the mouse went meanwhile
  EXPECT_EQ(col, 20);
  EXPECT_EQ(t.keyboard.readKey(), "");  // the pause: nothing from the busy time is left
  t.keyboard.waitForInput(-1);
  EXPECT_EQ(t.keyboard.readKey(), "b");
  EXPECT_TRUE(t.input.exhausted());
}

TEST(KeyboardTest, EndingWorkThatNeverBeganDropsNothing) {
  TestProgram t;
  t.input.keyCode(keys::kEscape);
  t.keyboard.endBusy();
  EXPECT_EQ(keyCode(t.keyboard.readKey()), keys::kEscape);
}

}  // namespace
}  // namespace gridly
