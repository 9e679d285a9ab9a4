#pragma once
// How the viewer opens a sheet shown with everything its file holds: at the window its
// author left (the cursor, the window's corner, the titles kept) and with the columns the
// file hides, as the sheet read them from the file.

#include "viewer/viewer.h"

namespace gridly {

class Worksheet;

/// The sheet's window and hidden columns for the viewer; `rowAskedFor` says the row switch
/// was given, so that its row, not the window's, opens the sheet.
FileView fileViewOf(const Worksheet& sheet, bool rowAskedFor);

}  // namespace gridly
