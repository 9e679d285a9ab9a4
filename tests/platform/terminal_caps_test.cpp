#include "platform/terminal_caps.h"

#include <gtest/gtest.h>

namespace gridly {
namespace {

struct CapsCase {
  const char* term;
  int colors;
  bool mouse;
  const char* cupAt4x9;  ///< the cursor address of row 5, column 10
};

TEST(TerminalCapsTest, ReadsTheTerminfoEntry) {
  const CapsCase cases[] = {
      {"xterm-256color", 256, true, "\x1b[5;10H"},
      {"tmux-256color", 256, true, "\x1b[5;10H"},
      {"linux", 8, true, "\x1b[5;10H"},
      {"vt100", 0, false, "\x1b[5;10H"},
      {"ansi", 8, false, "\x1b[5;10H"},
  };
  for (const CapsCase& c : cases) {
    std::string message;
    const auto caps = loadTerminalCaps(c.term, message);
    ASSERT_TRUE(caps.has_value()) << c.term << ": " << message;
    EXPECT_EQ(caps->colors, c.colors) << c.term;
    EXPECT_EQ(caps->mouse, c.mouse) << c.term;
    EXPECT_EQ(expandCap(caps->cursorAddress, 4, 9), c.cupAt4x9) << c.term;
    EXPECT_FALSE(caps->exitAttributes.empty()) << c.term;
    // vt100 pads its strings with delays, which we never send.
    EXPECT_EQ(caps->exitAttributes.find("$<"), std::string::npos) << c.term;
  }
}

TEST(TerminalCapsTest, UnknownOrUnusableTerminalsAreReported) {
  const std::pair<const char*, const char*> cases[] = {
      {"no-such-terminal", "Unknown terminal type: no-such-terminal"},
      {"", "The terminal type is not set (TERM is empty)"},
      {"dumb", "The terminal dumb cannot place the cursor"},
  };
  for (auto [term, expected] : cases) {
    std::string message;
    EXPECT_FALSE(loadTerminalCaps(term, message).has_value()) << term;
    EXPECT_EQ(message, expected);
  }
}

TEST(TerminalCapsTest, TheAnsiFallbackAddressesTheCursor) {
  const TerminalCaps caps = ansiTerminalCaps();
  EXPECT_EQ(expandCap(caps.cursorAddress, 0, 0), "\x1b[1;1H");
  EXPECT_EQ(expandCap(caps.setForeground, 4), "\x1b[34m");
}

TEST(TerminalCapsTest, PaddingIsRemoved) {
  EXPECT_EQ(withoutPadding("\x1b[J$<50>"), "\x1b[J");
  EXPECT_EQ(withoutPadding("a$<2*/>b$<"), "ab$<");
  EXPECT_EQ(withoutPadding("cost $5"), "cost $5");
}

}  // namespace
}  // namespace gridly
