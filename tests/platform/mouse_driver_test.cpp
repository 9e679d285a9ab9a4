#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

namespace gridly {
namespace {

struct PositionCase {
  int row, col;  // moved to
  int x, y;      // pixels expected
};

TEST(MouseDriverTest, ReportsNoButtonsWithoutAMouse) {
  MouseDriver none(0);
  EXPECT_EQ(none.detectMouse(), 0);
  none.report({MouseReport::Action::Press, MouseReport::Button::Left, 3, 3});
  int left = -1, right = -1;
  none.readMousePresses(left, right);
  EXPECT_EQ(left, 0);
  EXPECT_FALSE(none.pointerVisible());
}

TEST(MouseDriverTest, CellsAndPixelsConvertEightByEight) {
  MouseDriver mouse(2);
  ASSERT_EQ(mouse.detectMouse(), 2);
  const PositionCase cases[] = {{1, 6, 43, 3}, {1, 1, 3, 3}, {25, 80, 635, 195}, {2, 6, 43, 11}};
  for (const PositionCase& c : cases) {
    mouse.moveMouse(c.row, c.col);
    EXPECT_EQ(mouse.pixelX(), c.x);
    EXPECT_EQ(mouse.pixelY(), c.y);
    int row = 0, col = 0;
    mouse.readMousePosition(row, col);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(col, c.col);
  }
}

TEST(MouseDriverTest, PressCountsArePerButtonAndResetWhenRead) {
  MouseDriver mouse(2);
  mouse.detectMouse();
  mouse.report({MouseReport::Action::Press, MouseReport::Button::Left, 4, 10});
  mouse.report({MouseReport::Action::Release, MouseReport::Button::Left, 4, 10});
  mouse.report({MouseReport::Action::Press, MouseReport::Button::Left, 4, 10});
  mouse.report({MouseReport::Action::Motion, MouseReport::Button::None, 5, 12});
  int left = 0, right = 0;
  mouse.readMousePresses(left, right);
  EXPECT_EQ(left, 2);
  EXPECT_EQ(right, 0);
  mouse.readMousePresses(left, right);
  EXPECT_EQ(left, 0);
  int row = 0, col = 0;
  mouse.readMousePosition(row, col);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(col, 12);
}

TEST(MouseDriverTest, LimitsConfineThePointer) {
  MouseDriver mouse(2);
  mouse.detectMouse();
  // A five-cell field at row 25, columns 18-22, as the line editor confines it.
  mouse.setMouseLimits(18 * 8 - 4, 25 * 8 - 4, 22 * 8 - 4, 25 * 8 - 4);
  mouse.report({MouseReport::Action::Motion, MouseReport::Button::None, 3, 60});
  int row = 0, col = 0;
  mouse.readMousePosition(row, col);
  EXPECT_EQ(row, 25);
  EXPECT_EQ(col, 22);
  mouse.report({MouseReport::Action::Motion, MouseReport::Button::None, 25, 1});
  mouse.readMousePosition(row, col);
  EXPECT_EQ(col, 18);
  mouse.setScreenLines(50);
  mouse.report({MouseReport::Action::Motion, MouseReport::Button::None, 50, 80});
  mouse.readMousePosition(row, col);
  EXPECT_EQ(row, 50);
  EXPECT_EQ(col, 80);
}

TEST(MouseDriverTest, AScreenOfAWindowsSizeIsReachableToItsLastCell) {
  MouseDriver mouse(2);
  mouse.detectMouse();
  int row = 0, col = 0;
  // The PC screen's limits stop a report from a wide window at column 80.
  mouse.report({MouseReport::Action::Press, MouseReport::Button::Left, 40, 250});
  mouse.readMousePosition(row, col);
  EXPECT_EQ(col, 80);
  EXPECT_EQ(row, 25);
  mouse.setScreenSize(60, 300);
  mouse.report({MouseReport::Action::Press, MouseReport::Button::Left, 60, 300});
  mouse.readMousePosition(row, col);
  EXPECT_EQ(row, 60);
  EXPECT_EQ(col, 300);
  mouse.report({MouseReport::Action::Motion, MouseReport::Button::None, 99, 99999});
  mouse.readMousePosition(row, col);
  EXPECT_EQ(row, 60);
  EXPECT_EQ(col, 300);
  // Smaller again (the window shrank): a pointer left outside comes in to the new edge.
  mouse.setScreenSize(25, 132);
  mouse.readMousePosition(row, col);
  EXPECT_EQ(row, 25);
  EXPECT_EQ(col, 132);
  int left = 0, right = 0;
  mouse.readMousePresses(left, right);
  EXPECT_EQ(left, 2);
}

TEST(MouseDriverTest, ShowAndHideAreCounted) {
  MouseDriver mouse(2);
  mouse.detectMouse();
  EXPECT_FALSE(mouse.pointerVisible());
  mouse.showMouse();
  EXPECT_TRUE(mouse.pointerVisible());
  mouse.showMouse();  // beyond a visible pointer: no change
  mouse.hideMouse();
  mouse.hideMouse();
  EXPECT_FALSE(mouse.pointerVisible());
  mouse.showMouse();
  EXPECT_FALSE(mouse.pointerVisible());
  mouse.showMouse();
  EXPECT_TRUE(mouse.pointerVisible());
}

}  // namespace
}  // namespace gridly
