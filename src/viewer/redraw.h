#pragma once
// What a command did to the picture. The screen is always rendered whole from the state;
// this says whether what the prompt row keeps (a message, the cursor a goto left there)
// survives the command.

namespace gridly {

enum class Redraw {
  Cursor,  ///< the view stayed: only the cursor cell and the status line changed, if anything
  Screen,  ///< a new screen: it scrolled, or the picture changed; the InfoLine is back
};

}  // namespace gridly
