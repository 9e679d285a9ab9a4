#pragma once
// HostShell: the user's command interpreter, started from the viewer. The terminal is
// given back in its own modes for as long as the shell runs and taken again afterwards;
// the screen is then repainted in full, since the shell drew over it.

#include <string>

#include "platform/command_shell.h"

namespace gridly {

class TerminalDisplay;
class TerminalSession;
class TextScreen;

class HostShell final : public CommandShell {
 public:
  /// All three must outlive the shell.
  HostShell(TerminalSession& session, TerminalDisplay& display, TextScreen& screen)
      : session_(session), display_(display), screen_(screen) {}

  /// Shows the screen as it stands (the program's "Type EXIT" line), starts the shell with
  /// no command at the terminal's cursor, and waits until it ends.
  void run() override;

 private:
  TerminalSession& session_;
  TerminalDisplay& display_;
  TextScreen& screen_;
};

/// The interpreter to start: `shellVariable` (the value of SHELL) when it is set and not
/// empty, else /bin/sh.
std::string shellPath(const char* shellVariable);

/// Starts `path` with no arguments on the current terminal and waits for it; while it runs
/// the keyboard's interrupt signals go to it alone. `keysFd`, when it is not standard
/// input, becomes the shell's standard input (the program's own keys come from /dev/tty
/// because its input was redirected, and so do the shell's). Its exit status (127 when it
/// could not be started), or -1 when no process could be made.
int runInteractive(const std::string& path, int keysFd = 0);

}  // namespace gridly
