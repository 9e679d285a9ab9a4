#include "platform/mouse_driver.h"

#include <algorithm>
#include <utility>

namespace gridly {

int MouseDriver::detectMouse() {
  x_ = 320;
  y_ = 100;
  xMin_ = 0;
  xMax_ = 639;
  yMin_ = 0;
  yMax_ = 199;
  leftPresses_ = rightPresses_ = 0;
  visibility_ = -1;
  return available_;
}

void MouseDriver::readMousePosition(int& row, int& col) const {
  row = static_cast<unsigned>(y_) / 8 + 1;
  col = static_cast<unsigned>(x_) / 8 + 1;
}

void MouseDriver::shownPointerCell(int& row, int& col) const {
  row = 0;
  col = 0;
  if (pointerVisible()) readMousePosition(row, col);
}

void MouseDriver::readMousePresses(int& left, int& right) {
  left = std::exchange(leftPresses_, 0);
  right = std::exchange(rightPresses_, 0);
}

void MouseDriver::showMouse() {
  if (visibility_ < 0) ++visibility_;
}

void MouseDriver::hideMouse() {
  --visibility_;
}

void MouseDriver::setMouseLimits(int xMin, int yMin, int xMax, int yMax) {
  xMin_ = std::min(xMin, xMax);
  xMax_ = std::max(xMin, xMax);
  yMin_ = std::min(yMin, yMax);
  yMax_ = std::max(yMin, yMax);
  clampToLimits();
}

void MouseDriver::moveMouse(int row, int col) {
  x_ = (col - 1) * 8 + 3;
  y_ = (row - 1) * 8 + 3;
  clampToLimits();
}

void MouseDriver::setScreenLines(int lines) {
  setScreenSize(lines, 80);
}

void MouseDriver::setScreenSize(int lines, int columns) {
  xMin_ = 0;
  xMax_ = columns * 8 - 1;
  yMin_ = 0;
  yMax_ = lines * 8 - 1;
  clampToLimits();
}

void MouseDriver::report(const MouseReport& report) {
  if (!present()) return;
  moveMouse(report.row, report.col);
  if (report.action != MouseReport::Action::Press) return;
  if (report.button == MouseReport::Button::Left) ++leftPresses_;
  if (report.button == MouseReport::Button::Right) ++rightPresses_;
}

void MouseDriver::clampToLimits() {
  x_ = std::clamp(x_, xMin_, xMax_);
  y_ = std::clamp(y_, yMin_, yMax_);
}

}  // namespace gridly
