#pragma once
// MouseDriver: the program's mouse, as a text-mode mouse driver keeps it: a pointer in the
// driver's pixel coordinates (8 x 8 pixels a text cell), per-button press counts that reset
// when read, a show/hide counter and limits that confine the pointer. The terminal input
// feeds it with the reports it decodes (report()); the program reads it through the
// driver's operations.

#include <cstdint>

namespace gridly {

/// One decoded pointer report from the terminal: the cell under the pointer (1-based) and
/// what happened there.
struct MouseReport {
  enum class Action { Press, Release, Motion };
  enum class Button { Left, Middle, Right, None };
  Action action = Action::Motion;
  Button button = Button::None;
  int row = 1;
  int col = 1;
};

class MouseDriver {
 public:
  /// `available` is the number of buttons the terminal offers; 0 means no mouse.
  explicit MouseDriver(int available = 0) : available_(available) {}

  /// Resets the driver (pointer hidden, in the middle of the screen, limits the whole
  /// 80 x 25 screen, counts 0) and returns the number of buttons, 0 without a mouse.
  int detectMouse();

  /// The text cell under the pointer now, 1-based.
  void readMousePosition(int& row, int& col) const;
  /// Presses of the left and right button since the previous call; reading resets them.
  void readMousePresses(int& left, int& right);
  /// The driver counts: a pointer hidden twice needs two shows to appear.
  void showMouse();
  void hideMouse();
  /// Confines the pointer to a pixel rectangle (the bounds may come in either order).
  void setMouseLimits(int xMin, int yMin, int xMax, int yMax);
  /// Puts the pointer 3 pixels right and down of the cell's top left corner.
  void moveMouse(int row, int col);
  /// A text mode of `lines` lines was set: as a driver does on a mode change, the limits
  /// become the whole screen of that height (8 pixels a line).
  void setScreenLines(int lines);
  /// The screen took a window's size, `lines` x `columns`: the limits become the whole of
  /// it (8 x 8 pixels a cell), so that the pointer reaches every cell.
  void setScreenSize(int lines, int columns);

  /// A report from the terminal: moves the pointer there (kept inside the limits) and
  /// counts a press of the left or right button.
  void report(const MouseReport& report);

  bool present() const { return available_ > 0; }
  bool pointerVisible() const { return present() && visibility_ >= 0; }
  /// The cell the pointer is drawn on (1-based), or 0, 0 while it is not shown.
  void shownPointerCell(int& row, int& col) const;
  int pixelX() const { return x_; }
  int pixelY() const { return y_; }

 private:
  void clampToLimits();

  int available_ = 0;
  int x_ = 320;
  int y_ = 100;
  int xMin_ = 0, xMax_ = 639, yMin_ = 0, yMax_ = 199;
  int leftPresses_ = 0;
  int rightPresses_ = 0;
  int visibility_ = -1;  ///< the driver's counter: shown while 0
};

}  // namespace gridly
