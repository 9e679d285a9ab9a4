#pragma once
// ExportProgram: the whole program on the host's own files (drive C: is the host root), as
// a script runs it without a terminal: its standard output and error kept in strings.

#include "files/host_dos_files.h"
#include "platform/ended_input.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/plain_text_display.h"
#include "platform/text_screen.h"
#include "platform/text_streams.h"
#include "startup/program.h"
#include "support/fake_clock.h"
#include "support/fake_devices.h"
#include "support/fake_shell.h"
#include "support/string_stream.h"

namespace gridly {

struct ExportProgram {
  ExportProgram()
      : streams(out, err, false, true),
        display(streams),
        screen(display),
        keyboard(input, mouse, screen),
        program(Services{screen, mouse, keyboard, clock, files, devices, shell, &streams}) {}

  StringStream out;
  StringStream err;
  TextStreams streams;
  PlainTextDisplay display;
  TextScreen screen;
  MouseDriver mouse;
  FakeClock clock;
  EndedInput input;
  Keyboard keyboard;
  HostDosFiles files;
  FakeDevices devices;
  FakeShell shell;
  Program program;
};

}  // namespace gridly
