#pragma once
// Going to a cell: F5 asks "Go to: " on the prompt row and takes the cursor to the cell the
// answer names, an address or a range name of the file (format/go_to_target.h says which),
// as the goto takes it to a row. The row goto of "#", "G", "g", "+" and "-" stays as it is.

#include "viewer/overlay.h"
#include "viewer/redraw.h"

namespace gridly {

class ViewerIo;
class Worksheet;
struct ColorScheme;
struct ScreenLayout;
struct ViewState;

struct GoToCellParts {
  ViewerIo& io;
  Overlay& overlay;  ///< the question and its field while the answer is typed
  ViewState& view;
  const Worksheet& sheet;
  const ScreenLayout& shown;
  const ColorScheme& colors;
};

/// Asks for the cell and goes there. Esc or an empty answer leaves everything as it was; an
/// answer that names no cell leaves the cursor and says why.
Reply goToNamedCell(const GoToCellParts& parts);

}  // namespace gridly
