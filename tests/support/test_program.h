#pragma once
// TestProgram: a whole Program on test doubles: a headless 80 x 25 display (resizable),
// scripted input, a fake clock, the in-memory file system, fake devices and shell. Tests
// drive the real code through `program` and look at `screen` and the fakes.

#include <string>
#include <vector>

#include "platform/headless_display.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/text_screen.h"
#include "startup/program.h"
#include "support/fake_clock.h"
#include "support/fake_devices.h"
#include "support/fake_dos_files.h"
#include "support/fake_shell.h"
#include "support/scripted_input.h"

namespace gridly {

struct TestProgram {
  /// `mouseButtons` is what the mouse driver will report (0: no mouse); `rows` the height
  /// of the display (43 and 50 offer the taller text modes).
  explicit TestProgram(int mouseButtons = 0, int rows = 25)
      : display(rows, 80),
        screen(display),
        mouse(mouseButtons),
        input(&clock),
        keyboard(input, mouse, screen),
        program(Services{screen, mouse, keyboard, clock, files, devices, shell}) {
    screen.drawPointerOf(&mouse);
  }

  /// Row `row` of the screen as text (80 characters, code page 437 bytes).
  std::string row(int r) const { return screen.rowText(r); }
  /// Every row of the screen.
  std::vector<std::string> rows() const;
  /// The attribute of a cell.
  uint8_t attr(int r, int c) const { return screen.readScreenAttr(r, c); }

  HeadlessDisplay display;
  TextScreen screen;
  MouseDriver mouse;
  FakeClock clock;
  ScriptedInput input;
  Keyboard keyboard;
  FakeDosFiles files;
  FakeDevices devices;
  FakeShell shell;
  Program program;
};

inline std::vector<std::string> TestProgram::rows() const {
  std::vector<std::string> all;
  for (int r = 1; r <= screen.lines(); ++r) all.push_back(row(r));
  return all;
}

}  // namespace gridly
