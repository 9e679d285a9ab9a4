#pragma once
// HostPlatform: the real platform services on a terminal, built in the order they depend
// on each other: the terminal's description, the session that takes the terminal over, the
// display and the input on it, the mouse (as many buttons as the terminal offers), the
// clock, the devices and the shell. main() builds one, hands its services (with the host
// file system, built elsewhere) to the Program, and calls finish() when the program ends.

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/host_devices.h"
#include "platform/host_shell.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/terminal_caps.h"
#include "platform/terminal_display.h"
#include "platform/terminal_input.h"
#include "platform/terminal_output.h"
#include "platform/terminal_session.h"
#include "platform/text_screen.h"

namespace gridly {

class HostPlatform {
 public:
  /// Takes over the terminal on standard input and output. TERM names its terminfo entry;
  /// when it is unset, unknown or cannot place the cursor (dumb), the terminal is driven as
  /// plain ANSI, which is said on standard error at once, before anything is drawn, and
  /// kept in `warning()`. Null, with `message`, when the terminal cannot be taken.
  static std::unique_ptr<HostPlatform> start(std::string& message);

  /// Gives the terminal back if finish() was not called.
  ~HostPlatform();
  HostPlatform(const HostPlatform&) = delete;
  HostPlatform& operator=(const HostPlatform&) = delete;

  /// Ends the program's use of the terminal: the screen is presented one last time
  /// (without the mouse pointer) and left standing, the terminal's cursor on the text
  /// cursor and then on the next row, where the shell's prompt will follow, and every
  /// terminal mode given back. Safe to call more than once.
  void finish();

  TextScreen& screen() { return screen_; }
  MouseDriver& mouse() { return mouse_; }
  Keyboard& keyboard() { return keyboard_; }
  Clock& clock() { return clock_; }
  Devices& devices() { return devices_; }
  CommandShell& shell() { return shell_; }
  TerminalDisplay& display() { return display_; }
  /// The buttons the terminal's mouse offers (0: none), as detectMouse() will report.
  int mouseButtons() const { return mouseButtons_; }
  /// The terminal has gone away (hung up, or the input ended); reads now answer Esc.
  bool terminalGone() const { return input_.closed(); }
  /// Why the terminal is driven as plain ANSI, or empty.
  const std::string& warning() const { return warning_; }

 private:
  HostPlatform(TerminalCaps caps, std::string warning, int mouseButtons, bool utf8);

  std::string warning_;
  int mouseButtons_;
  FdOutput output_;
  TerminalSession session_;
  TerminalDisplay display_;
  TextScreen screen_;
  TerminalInput input_;
  MouseDriver mouse_;
  Keyboard keyboard_;
  SystemClock clock_;
  HostDevices devices_;
  HostShell shell_;
  bool finished_ = false;
};

}  // namespace gridly
