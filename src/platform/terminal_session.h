#pragma once
// TerminalSession: the program's hold on the terminal. It puts the terminal into raw mode
// (no echo, no line editing, no signals from keys: Ctrl-C is a key like any other), turns
// on mouse reporting when a mouse is used, and gives every mode back at every end: a
// normal end, an error end, SIGTERM, SIGHUP, SIGINT sent by kill, and crashes; after a
// signal (a stop by SIGTSTP too) the cursor is left on the bottom row, below the last
// picture. It also turns the signals that concern the picture (a resize, a continue after a
// stop) into a descriptor that becomes readable, so the input wait wakes and the screen is
// repainted.
// While it holds the terminal, a write past the file-size limit fails (EFBIG) instead of
// ending the program.

#include <string>

#include "platform/terminal_caps.h"
#include "platform/terminal_display.h"

namespace gridly {

class TerminalSession {
 public:
  /// `inFd` gives the keys, `outFd` shows the screen; `mouse` turns on mouse reporting.
  TerminalSession(int inFd, int outFd, const TerminalCaps& caps, bool mouse);
  /// Gives the terminal back, as restore() does.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  /// Takes the terminal over. False, with `message`, when another session holds it. On
  /// descriptors that are no terminal (a pipe, a file) there are no modes to change and the
  /// session only watches the signals.
  bool start(std::string& message);

  /// Gives every mode back: attributes, cursor, mouse reporting off, the terminal's own
  /// settings as they were. Safe to call more than once.
  void restore();

  /// Hands the terminal over for a while (to a shell): its modes as they were before.
  void suspend();
  /// Takes it back after suspend().
  void resume();

  /// Readable when the terminal needs a repaint (resized, or continued after a stop) while
  /// the session is started. Whoever waits for input drains it.
  int wakeFd() const { return wakeRead_; }

  /// Where the keys come from (standard input, or the controlling terminal).
  int keysFd() const { return inFd_; }

  /// The descriptors are a terminal whose modes the session changed.
  bool isTerminal() const { return isTerminal_; }
  bool started() const { return started_; }

 private:
  int inFd_;
  int outFd_;
  std::string resetBytes_;     ///< sent when the terminal is given back
  std::string resumeBytes_;    ///< sent when it is taken (again)
  std::string cursorAddress_;  ///< cup, for leaving the cursor below the picture
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  bool isTerminal_ = false;
  bool started_ = false;
};

/// The number of mouse buttons to offer: 2 when the terminfo entry declares mouse
/// reporting, else 0; `noMouse` (the value of GRIDLY_NOMOUSE, null when unset) set to
/// anything makes it 0, for users who want the terminal's own selection.
int detectMouseButtons(const TerminalCaps& caps, const char* noMouse);

/// The size of the terminal on `fd`; LINES and COLUMNS, or 25 x 80, when it cannot be told.
TerminalSize terminalSize(int fd);

/// The user's locale shows UTF-8 (checked without changing the program's own locale).
bool localeIsUtf8();

}  // namespace gridly
