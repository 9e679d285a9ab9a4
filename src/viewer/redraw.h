#pragma once
// What a command did to the picture. The screen is always rendered whole from the state;
// this says whether what the prompt row keeps (a message, the cursor a goto left there)
// survives the command.

#include <optional>
#include <string>

namespace gridly {

enum class Redraw {
  Cursor,  ///< the view stayed: only the cursor cell and the status line changed, if anything
  Screen,  ///< a new screen: it scrolled, or the picture changed; the InfoLine is back
};

/// A command's reply to the user: its redraw, and what it has to say on the prompt row
/// afterwards (nothing: the InfoLine), whichever the redraw.
struct Reply {
  Redraw redraw = Redraw::Cursor;
  std::optional<std::string> message;
};

}  // namespace gridly
