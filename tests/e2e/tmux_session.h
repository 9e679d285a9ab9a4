#pragma once
// TmuxSession: a program running in a detached tmux session of a given size, on a tmux
// server of its own (its socket in a fresh folder), for end-to-end tests of what the program shows
// on a real terminal. Tests send keys (by tmux's key names, as literal text, or as raw bytes such
// as a mouse report), read the pane back (plain, or with colours), wait for a text to appear, and
// read the exit status of a command that has ended.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace gridly {

/// One cell of a captured pane: its character (UTF-8) and colours as ANSI numbers.
struct PaneCell {
  std::string ch = " ";
  int fg = -1;  ///< -1: the default colour
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class TmuxSession {
 public:
  /// Starts `command` (a shell command line) in a session `cols` x `rows`, with the
  /// variables of `env` set for it. The pane stays after the command ends, so its last
  /// picture and its exit status can be read.
  TmuxSession(const std::string& command, int cols, int rows,
              const std::vector<std::pair<std::string, std::string>>& env = {});
  /// Ends the session and its server.
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  /// The session is running (tmux was found and started it).
  bool started() const { return started_; }
  const std::string& error() const { return error_; }

  /// Keys by tmux name ("Up", "NPage", "M-l", "C-Right", "Enter", ...).
  void sendKeys(const std::vector<std::string>& keys);
  /// Text typed as it stands.
  void sendText(const std::string& text);
  /// Bytes as they stand, control bytes included (a mouse report, a lone ESC).
  void sendBytes(const std::string& bytes);

  /// The pane's rows as text, trailing blanks removed.
  std::vector<std::string> capture();
  /// The pane's rows cell by cell, with colours.
  std::vector<std::vector<PaneCell>> captureCells();
  /// Polls the pane until some row contains `text`; false when `timeoutMs` passed first.
  bool waitFor(const std::string& text, int timeoutMs = 10000);
  /// Polls until row `row` (1-based) is exactly `text` (trailing blanks ignored).
  bool waitForRow(int row, const std::string& text, int timeoutMs = 10000);

  /// Waits until the command has ended and returns its exit status (128 + the signal
  /// after a signal); nullopt when it is still running after `timeoutMs`.
  std::optional<int> waitForExit(int timeoutMs = 10000);

  /// A tmux format of the pane ("#{mouse_any_flag}", "#{alternate_on}", ...).
  std::string format(const std::string& fmt);
  /// Resizes the window (and so the pane).
  void resize(int cols, int rows);

  /// Runs tmux with these arguments on this session's server; its standard output.
  std::string tmux(const std::vector<std::string>& args, int* status = nullptr);

 private:
  TempFolder folder_;  ///< holds the socket, the configuration and the exit status
  std::string socket_;
  std::string config_;
  std::string statusFile_;
  int serverPid_ = 0;
  bool started_ = false;
  std::string error_;
};

/// Runs a program (found on PATH) with these arguments; its standard output, and its
/// exit status in `status` (-1 when it could not be run).
std::string runProgram(const std::vector<std::string>& argv, int* status = nullptr);

/// tmux is installed.
bool tmuxAvailable();

/// A text quoted for the shell as one word: 'text', with each ' in it written '\''.
std::string shellQuoted(const std::string& text);

}  // namespace gridly
