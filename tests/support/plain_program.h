#pragma once
// PlainProgram: a whole Program as it runs without a terminal (standard output a pipe or a
// file, or an export): the console's lines go out as plain text through TextStreams into
// strings that stand for standard output and standard error, and no key ever comes. The
// files, clock, devices and shell are the usual test doubles; PlainProgramOn takes other
// file services (the host's, for real files).

#include <string>

#include "platform/ended_input.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/plain_text_display.h"
#include "platform/text_screen.h"
#include "platform/text_streams.h"
#include "startup/program.h"
#include "support/fake_clock.h"
#include "support/fake_devices.h"
#include "support/fake_dos_files.h"
#include "support/fake_shell.h"
#include "support/string_stream.h"

namespace gridly {

/// On the file services `Files`: the fake file system, or the host's own.
template <class Files>
struct PlainProgramOn {
  /// `utf8`: the locale shows UTF-8; `outputIsTerminal`: standard output is a terminal (an
  /// export run on one).
  explicit PlainProgramOn(bool utf8 = true, bool outputIsTerminal = false)
      : streams(out, err, outputIsTerminal, utf8),
        display(streams),
        screen(display),
        keyboard(input, mouse, screen),
        program(Services{screen, mouse, keyboard, clock, files, devices, shell, &streams}) {}

  const std::string& output() const { return out.bytes(); }
  const std::string& errors() const { return err.bytes(); }

  StringStream out;
  StringStream err;
  TextStreams streams;
  PlainTextDisplay display;
  TextScreen screen;
  MouseDriver mouse;
  FakeClock clock;
  EndedInput input;
  Keyboard keyboard;
  Files files;
  FakeDevices devices;
  FakeShell shell;
  Program program;
};

using PlainProgram = PlainProgramOn<FakeDosFiles>;

}  // namespace gridly
