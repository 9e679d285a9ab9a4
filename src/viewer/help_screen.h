#pragma once
// The help screen (F1), until the user presses a key or clicks.

#include <string>
#include <vector>

#include "viewer/overlay.h"

namespace gridly {

class ViewerIo;

/// Shows `lines` (helpLines) over the whole screen and waits for a key or a click, which
/// is not carried out, for at most 100 minutes. The page stays in `overlay` until the
/// caller draws the sheet again.
void showHelpScreen(Overlay& overlay, ViewerIo& io, std::vector<std::string> lines);

}  // namespace gridly
