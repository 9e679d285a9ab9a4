#pragma once
// TerminalCaps: what the terminfo database says about the user's terminal, read once at
// start. The display and the session build every control sequence from these strings, so
// the program works on whatever terminal TERM names; only terminal_caps.cpp talks to
// terminfo itself.

#include <optional>
#include <string>

namespace gridly {

struct TerminalCaps {
  std::string name;  ///< the terminfo entry these came from
  // Parameterised strings, expanded with expandCap().
  std::string cursorAddress;  ///< cup: row, column (0-based)
  std::string setForeground;  ///< setaf: ANSI colour number
  std::string setBackground;  ///< setab
  // Plain strings; empty when the terminal lacks them.
  std::string clearScreen;     ///< clear: blank screen, cursor home
  std::string exitAttributes;  ///< sgr0
  std::string bold;
  std::string blink;
  std::string reverse;
  std::string cursorNormal;  ///< cnorm
  std::string bell;
  std::string carriageReturn;     ///< cr
  int colors = 0;                 ///< 0: no colours
  bool autoMargins = false;       ///< am: writing the last column may wrap
  bool eatNewlineGlitch = false;  ///< xenl: ... but not before the next character
  bool mouse = false;             ///< the entry declares mouse reporting (kmous or XM)
};

/// Reads the terminfo entry `term`. Nullopt, with `message` set, when there is none.
std::optional<TerminalCaps> loadTerminalCaps(const std::string& term, std::string& message);

/// The capabilities of a plain ANSI terminal with eight colours, for when TERM names no
/// known entry: nearly every terminal in use understands them.
TerminalCaps ansiTerminalCaps();

/// A parameterised capability with its parameters filled in and delays removed.
std::string expandCap(const std::string& cap, int p1, int p2 = 0);

/// A capability string without its "$<n>" delays (we never pad).
std::string withoutPadding(const std::string& cap);

}  // namespace gridly
