#pragma once
// HostPlatform: the real platform services on a terminal, built in the order they depend
// on each other: the terminal's description, the session that takes the terminal over, the
// display and the input on it, the mouse (as many buttons as the terminal offers), the
// clock, the devices and the shell. main() builds one, hands its services (with the host
// file system, built elsewhere) to the Program, and calls finish() when the program ends.
//
// Without a terminal on standard output (a pipe, a file), or when the run asks for plain
// text, the platform runs in plain-text mode instead: the terminal is left alone, the
// screen is shown nowhere and the console's lines go out as plain text (PlainTextDisplay),
// and no key ever comes. With a terminal on standard output but not on standard input (the
// input redirected), the keys come from the controlling terminal, /dev/tty, as a pager
// reads them.

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/ended_input.h"
#include "platform/host_devices.h"
#include "platform/host_shell.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/plain_text_display.h"
#include "platform/terminal_caps.h"
#include "platform/terminal_display.h"
#include "platform/terminal_input.h"
#include "platform/terminal_output.h"
#include "platform/terminal_session.h"
#include "platform/text_screen.h"
#include "platform/text_streams.h"

namespace gridly {

/// How a run shows itself.
enum class PlatformMode {
  Terminal,   ///< the screen on the terminal, where standard output is one
  PlainText,  ///< the console's lines as plain text, the terminal left alone
};

class HostPlatform {
 public:
  /// Takes over the terminal on standard input (or /dev/tty) and output. TERM names its
  /// terminfo entry; when it is unset, unknown or cannot place the cursor (dumb), the
  /// terminal is driven as plain ANSI, which is said on standard error at once, before
  /// anything is drawn, and kept in `warning()`. Null, with `message`, when the terminal
  /// cannot be taken. In PlainText mode, or when standard output is no terminal, starts in
  /// plain-text mode and takes nothing over.
  static std::unique_ptr<HostPlatform> start(std::string& message,
                                             PlatformMode mode = PlatformMode::Terminal);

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
  /// Standard output and error as text streams; the console's lines go there in
  /// plain-text mode.
  TextStreams& streams() { return streams_; }
  /// The screen is shown nowhere; the console's lines go out as text.
  bool plainText() const { return plainText_; }
  /// The buttons the terminal's mouse offers (0: none), as detectMouse() will report.
  int mouseButtons() const { return mouseButtons_; }
  /// The terminal has gone away (hung up, or the input ended); reads now answer Esc.
  bool terminalGone() const { return input_.closed(); }
  /// Why the terminal is driven as plain ANSI, or empty.
  const std::string& warning() const { return warning_; }

 private:
  /// A descriptor the platform opened itself (/dev/tty), closed when the platform goes,
  /// after everything that reads it.
  struct OwnedFd {
    int fd = -1;
    explicit OwnedFd(int opened) : fd(opened) {}
    ~OwnedFd();
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
  };

  /// What the platform is built from, as start() found it.
  struct Setup {
    TerminalCaps caps;
    std::string warning;  ///< why the terminal is driven as plain ANSI, or empty
    int mouseButtons = 0;
    bool utf8 = false;  ///< the locale shows UTF-8
    PlatformMode mode = PlatformMode::Terminal;
    int keyboardFd = -1;  ///< /dev/tty opened for the keys; -1: the keys are standard input's
  };

  explicit HostPlatform(Setup setup);

  OwnedFd keyboardTty_;  ///< -1 unless the keys come from /dev/tty
  int inFd_;
  std::string warning_;
  int mouseButtons_;
  bool plainText_;
  DescriptorStream standardOutput_;
  DescriptorStream standardError_;
  TextStreams streams_;
  FdOutput output_;
  TerminalSession session_;
  TerminalDisplay display_;
  PlainTextDisplay plainDisplay_;
  TextScreen screen_;
  TerminalInput input_;
  EndedInput noInput_;
  MouseDriver mouse_;
  Keyboard keyboard_;
  SystemClock clock_;
  HostDevices devices_;
  HostShell shell_;
  bool finished_ = false;
};

}  // namespace gridly
