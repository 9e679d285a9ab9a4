// The one file that includes curses: only its terminfo layer is used (setupterm, tigetstr,
// tiparm). Curses' screen management switches to the alternate screen, and the program
// must leave its last picture on the normal one.
#include "platform/terminal_caps.h"

#include <fcntl.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
// term.h names every capability by a macro; ours are fields of TerminalCaps.
#undef bell
#include <unistd.h>

#include <vector>

namespace gridly {
namespace {

std::string stringCap(const char* name) {
  // tigetstr takes a non-const name; the buffer keeps the literal untouched.
  std::vector<char> buffer(name, name + std::char_traits<char>::length(name) + 1);
  const char* value = tigetstr(buffer.data());
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

int numberCap(const char* name) {
  std::vector<char> buffer(name, name + std::char_traits<char>::length(name) + 1);
  const int value = tigetnum(buffer.data());
  return value < 0 ? 0 : value;
}

bool flagCap(const char* name) {
  std::vector<char> buffer(name, name + std::char_traits<char>::length(name) + 1);
  return tigetflag(buffer.data()) > 0;
}

}  // namespace

std::optional<TerminalCaps> loadTerminalCaps(const std::string& term, std::string& message) {
  if (term.empty()) {
    message = "The terminal type is not set (TERM is empty)";
    return std::nullopt;
  }
  // setupterm wants a descriptor; /dev/null keeps it from probing the real terminal, whose
  // size we ask for ourselves.
  const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  TERMINAL* const previous = cur_term;
  int error = 0;
  const int rc = setupterm(term.c_str(), fd < 0 ? STDOUT_FILENO : fd, &error);
  if (fd >= 0) close(fd);
  if (rc != OK) {
    set_curterm(previous);
    message = "Unknown terminal type: " + term;
    return std::nullopt;
  }
  TerminalCaps caps;
  caps.name = term;
  caps.cursorAddress = stringCap("cup");
  caps.setForeground = stringCap("setaf");
  caps.setBackground = stringCap("setab");
  caps.clearScreen = withoutPadding(stringCap("clear"));
  caps.exitAttributes = withoutPadding(stringCap("sgr0"));
  caps.bold = withoutPadding(stringCap("bold"));
  caps.blink = withoutPadding(stringCap("blink"));
  caps.reverse = withoutPadding(stringCap("rev"));
  caps.cursorNormal = withoutPadding(stringCap("cnorm"));
  caps.bell = withoutPadding(stringCap("bel"));
  caps.carriageReturn = withoutPadding(stringCap("cr"));
  caps.colors = numberCap("colors");
  if (caps.setForeground.empty() || caps.setBackground.empty()) caps.colors = 0;
  caps.autoMargins = flagCap("am");
  caps.eatNewlineGlitch = flagCap("xenl");
  caps.mouse = !stringCap("kmous").empty() || !stringCap("XM").empty();
  TERMINAL* const loaded = cur_term;
  del_curterm(loaded);
  set_curterm(previous);
  if (caps.carriageReturn.empty()) caps.carriageReturn.push_back('\r');
  if (caps.cursorAddress.empty()) {
    message = "The terminal " + term + " cannot place the cursor";
    return std::nullopt;
  }
  return caps;
}

TerminalCaps ansiTerminalCaps() {
  return TerminalCaps{
      .name = "ansi",
      .cursorAddress = "\033[%i%p1%d;%p2%dH",
      .setForeground = "\033[3%p1%dm",
      .setBackground = "\033[4%p1%dm",
      .clearScreen = "\033[H\033[J",
      .exitAttributes = "\033[0m",
      .bold = "\033[1m",
      .blink = "\033[5m",
      .reverse = "\033[7m",
      .cursorNormal = "\033[?25h",
      .bell = "\a",
      .carriageReturn = "\r",
      .colors = 8,
      .autoMargins = true,
      .eatNewlineGlitch = false,
      .mouse = false,
  };
}

std::string expandCap(const std::string& cap, int p1, int p2) {
  if (cap.empty()) return {};
  std::vector<char> buffer(cap.begin(), cap.end());
  buffer.push_back('\0');
  const char* expanded = tiparm(buffer.data(), p1, p2);
  return expanded == nullptr ? std::string() : withoutPadding(expanded);
}

std::string withoutPadding(const std::string& cap) {
  std::string out;
  out.reserve(cap.size());
  for (size_t i = 0; i < cap.size(); ++i) {
    if (cap[i] == '$' && i + 1 < cap.size() && cap[i + 1] == '<') {
      const size_t close = cap.find('>', i + 2);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    out.push_back(cap[i]);
  }
  return out;
}

}  // namespace gridly
