#include "viewer/command_shell_escape.h"

#include "platform/command_shell.h"
#include "viewer/viewer_io.h"

namespace gridly {

void jumpToShell(Overlay& overlay, ViewerIo& io, CommandShell& shell) {
  overlay = ShellNotice{};
  // The user must see the line before the shell takes the terminal.
  io.showNow();
  shell.run();
}

}  // namespace gridly
