#pragma once
// BenchProgram: a whole Program for the benchmarks, on the host file system and a display
// the benchmark chooses (headless, or a terminal display writing into a byte sink). The
// devices and the shell do nothing: no benchmark prints or leaves the viewer.

#include <memory>
#include <string>
#include <vector>

#include "files/host_dos_files.h"
#include "platform/clock.h"
#include "platform/command_shell.h"
#include "platform/devices.h"
#include "platform/input_source.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/text_screen.h"
#include "startup/program.h"

namespace gridly {

/// No printer and no other device.
class NoDevices final : public Devices {
 public:
  std::unique_ptr<WritableFile> open(const std::string& name, std::string& message) override {
    message = "No device " + name + " while measuring";
    return nullptr;
  }
};

class NoShell final : public CommandShell {
 public:
  void run() override {}
};

/// Input that never arrives; waits return at once.
class NoInput final : public InputSource {
 public:
  std::vector<InputEvent> read(int) override { return {}; }
};

struct BenchProgram {
  /// `display` and `input` must outlive the program.
  BenchProgram(Display& display, InputSource& input)
      : screen(display),
        keyboard(input, mouse, screen),
        program(Services{screen, mouse, keyboard, clock, files, devices, shell}) {}

  TextScreen screen;
  MouseDriver mouse;
  Keyboard keyboard;
  SystemClock clock;
  HostDosFiles files;
  NoDevices devices;
  NoShell shell;
  Program program;
};

/// Puts a full 50 x 50 business sheet (business_sheet.h) on the screen as the per-file
/// cycle would: formatted, an InfoLine, the view at A1, the whole screen drawn. `tallScreen`
/// first switches to the tallest screen the display offers, as Alt-E does.
void showBusinessSheet(Program& program, bool tallScreen);

/// The DOS name ("C:\TMP\...") under which the program reaches a host file.
std::string dosNameOf(const std::string& hostPath);

}  // namespace gridly
