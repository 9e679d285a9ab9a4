#pragma once
// CommandShell: the user's command interpreter, started at its prompt from the viewer.
// The real one (HostShell) hands the terminal over and takes it back.

namespace gridly {

class CommandShell {
 public:
  virtual ~CommandShell() = default;
  /// Runs the interpreter with no command and waits until the user leaves it. The screen
  /// must be presented again in full afterwards.
  virtual void run() = 0;
};

}  // namespace gridly
