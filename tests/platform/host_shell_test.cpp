#include "platform/host_shell.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/pseudo_terminal.h"
#include "platform/terminal_display.h"
#include "platform/terminal_output.h"
#include "platform/terminal_session.h"
#include "platform/text_screen.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

TEST(HostShellTest, TheShellComesFromShellOrIsBinSh) {
  EXPECT_EQ(shellPath("/bin/bash"), "/bin/bash");
  EXPECT_EQ(shellPath(""), "/bin/sh");
  EXPECT_EQ(shellPath(nullptr), "/bin/sh");
}

TEST(HostShellTest, RunsTheProgramAndWaitsForItsEnd) {
  TempFolder folder;
  folder.write("shell", "#!/bin/sh\necho ran > '" + folder.file("marker") + "'\nexit 7\n", true);
  EXPECT_EQ(runInteractive(folder.file("shell")), 7);
  EXPECT_EQ(folder.read("marker"), "ran\n");
}

TEST(HostShellTest, TheScreenIsShownFirstAndRepaintedInFullAfterwards) {
  TempFolder folder;
  folder.write("shell", "#!/bin/sh\necho \"$#\" > '" + folder.file("marker") + "'\n", true);
  const char* saved = std::getenv("SHELL");
  const std::string savedShell = saved != nullptr ? saved : "";
  setenv("SHELL", folder.file("shell").c_str(), 1);

  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  std::string message;
  const TerminalCaps caps = loadTerminalCaps("xterm-256color", message).value();
  TerminalSession session(pty.slave(), pty.slave(), caps, false);
  ASSERT_TRUE(session.start(message));
  StringOutput out;
  TerminalDisplay display(
      caps, out,
      [] {
        return TerminalSize{25, 80};
      },
      true);
  TextScreen screen(display);
  screen.present();
  out.take();

  screen.setCursor(25, 1);
  screen.writeText("Type EXIT to return", true);
  HostShell shell(session, display, screen);
  shell.run();
  const std::string shown = out.take();
  EXPECT_NE(shown.find("Type EXIT to return"), std::string::npos) << testing::PrintToString(shown);
  EXPECT_EQ(folder.read("marker"), "0\n");  // started with no command
  EXPECT_FALSE(pty.echoes());               // the terminal is ours again
  screen.present();
  EXPECT_EQ(out.take().substr(0, 13), "\x1b(B\x1b[m\x1b[H\x1b[2J");

  if (saved != nullptr) {
    setenv("SHELL", savedShell.c_str(), 1);
  } else {
    unsetenv("SHELL");
  }
}

}  // namespace
}  // namespace gridly
