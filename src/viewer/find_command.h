#pragma once
// Finding a text in the sheet: "/" and Alt-F ask for it on the prompt row ("Find: ", the
// text looked for last offered again) and find it from the cell after the cursor; "n" and
// "N" find the next and the previous cell that holds it without asking. Which cells hold a
// text is the search's (format/cell_search.h); the cursor goes to the cell found as the goto
// takes it there. A pure core (a search from the cursor and what it says) and the thin part
// that asks.

#include <string>
#include <string_view>

#include "format/cell_search.h"
#include "viewer/overlay.h"
#include "viewer/redraw.h"

namespace gridly {

class ViewerIo;
class Worksheet;
struct ColorScheme;
struct ScreenLayout;
struct ViewState;

/// The message of a search that went round the sheet's end (forward) or start (backward).
std::string wrappedMessage(SearchDirection direction, std::string_view text);

/// A search for `text` from the cursor in `direction`: the cursor goes to the cell found
/// (columns narrowed to nothing are passed over), with a message when the search went
/// round; "Not found: " and the text when no cell holds it, the cursor staying. Marks and
/// widths are not touched.
Reply findFromCursor(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown,
                     std::string_view text, SearchDirection direction);

/// What the find commands work on.
struct FindParts {
  ViewerIo& io;
  Overlay& overlay;  ///< the question and its field while the text is typed
  ViewState& view;
  const Worksheet& sheet;
  const ScreenLayout& shown;
  const ColorScheme& colors;
  std::string& lastText;  ///< what was looked for last; the viewer keeps it for every file
};

/// "/" and Alt-F: asks for the text and finds it forward. Esc, or an empty answer, finds
/// nothing and leaves everything as it was.
Reply askAndFind(const FindParts& parts);

/// "n" (forward) and "N" (backward): the last text again. Before any text was looked for,
/// a message says how to give one.
Reply findAgain(const FindParts& parts, SearchDirection direction);

}  // namespace gridly
