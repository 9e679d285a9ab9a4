#pragma once
// Alt-E: the screen in turn at 25 lines and at the most lines the display offers (43 or
// 50). With a mouse, the pointer and the key bar are in use on the 25-line screen only.

#include <string>

#include "viewer/redraw.h"

namespace gridly {

class MouseDriver;
class TextScreen;
class Worksheet;
struct ViewState;

/// The sheet rows after Alt-E from `screenRows`: 21 from a taller screen, else the tallest
/// the display offers (46 with 50 lines, 39 with 43, else still 21).
int nextScreenRows(int screenRows, bool fiftyLines, bool fortyThreeLines);

/// What Alt-E changes.
struct ScreenHeightParts {
  ViewState& view;
  const Worksheet& sheet;    ///< the rows the shorter screen keeps the cursor among
  const TextScreen& screen;  ///< asked which heights the display offers
  MouseDriver& mouse;
  bool mouseFound;
  bool& mouseActive;      ///< the pointer is shown and managed
  std::string& logoText;  ///< emptied on the way to the tall screen
};

Redraw switchScreenHeight(const ScreenHeightParts& parts);

}  // namespace gridly
