#pragma once
// The jump to the command interpreter (Alt-G, Alt-J) and back to the sheet.

#include "viewer/overlay.h"

namespace gridly {

class CommandShell;
class ViewerIo;

/// Shows how to come back (on the terminal before the shell takes it), runs the user's
/// command interpreter at its prompt until it ends. The view, the marks and the screen
/// height stay as they were; the sheet is drawn whole again afterwards.
void jumpToShell(Overlay& overlay, ViewerIo& io, CommandShell& shell);

}  // namespace gridly
