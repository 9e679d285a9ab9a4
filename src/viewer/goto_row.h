#pragma once
// Going to a row: "#", "G" and "g" ask for a row number, "+" and "-" for a number of rows
// down or up. A pure core (which question, what an answer means) and the thin part that
// asks on the prompt row.

#include <optional>
#include <string>
#include <string_view>

#include "platform/key_code.h"
#include "viewer/overlay.h"
#include "viewer/redraw.h"

namespace gridly {

struct ColorScheme;
struct PromptRowState;
struct ScreenLayout;
struct SheetBounds;
struct ViewState;
class ViewerIo;

enum class GotoKind {
  Row,       ///< "#", "G", "g": the row of that number (counted from 1)
  RowsDown,  ///< "+"
  RowsUp,    ///< "-"
};

/// The goto a key starts, or nothing for any other key.
std::optional<GotoKind> gotoKindOf(KeyCode key);

/// The question on the prompt row.
std::string_view gotoQuestion(GotoKind kind);

/// The answer as a number, read the way BASIC reads one: blanks anywhere are ignored, then
/// an optional sign, digits, an optional point and fraction and an optional exponent (E or
/// D); the first other character ends the number, and no digits at all read as 0.
double readNumber(const std::string& answer);

/// The row the answer takes the cursor to from `cursorRow`, or nothing when the cursor
/// stays (an empty answer, a row outside `bounds`).
std::optional<int> gotoTarget(GotoKind kind, const std::string& answer, int cursorRow,
                              const SheetBounds& bounds);

/// What the goto works on.
struct GotoParts {
  ViewerIo& io;
  Overlay& overlay;           ///< the question and its field while the answer is typed
  PromptRowState& promptRow;  ///< keeps the text cursor where the answer left it
  ViewState& view;
  const SheetBounds& bounds;
  const ScreenLayout& shown;
  const ColorScheme& colors;
};

/// Asks for the number and goes there. A row on the screen only moves the cursor (the
/// InfoLine comes back over the question); one off the screen becomes the top row.
Redraw goToRow(const GotoParts& parts, KeyCode key);

}  // namespace gridly
