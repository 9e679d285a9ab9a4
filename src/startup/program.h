#pragma once
// Program: start-up's wiring object. It owns the program's shared state and reaches the
// platform services, and start-up and the per-file cycle hand each layer below the pieces of
// it that the layer needs; no layer below startup/ sees it. There is no other shared state,
// so every test builds its own.

#include <string>

#include "files/file_list.h"
#include "platform/text_streams.h"
#include "sheet/worksheet.h"
#include "startup/hidden_data.h"
#include "startup/settings.h"
#include "viewer/viewer.h"

namespace gridly {

class Clock;
class CommandShell;
class Devices;
class DosFiles;
class Keyboard;
class MouseDriver;
class TextScreen;

/// The platform services. They outlive the Program.
struct Services {
  TextScreen& screen;
  MouseDriver& mouse;
  Keyboard& keyboard;
  Clock& clock;
  DosFiles& files;
  Devices& devices;
  CommandShell& shell;
  /// Standard output and error as text (null: there are none, and the screen is taken to
  /// be on a terminal; so it is in the tests of the viewer).
  TextStreams* streams = nullptr;
};

struct Program {
  explicit Program(const Services& services)
      : screen(services.screen),
        mouse(services.mouse),
        keyboard(services.keyboard),
        clock(services.clock),
        files(services.files),
        devices(services.devices),
        shell(services.shell),
        streams(services.streams),
        utf8Locale(services.streams != nullptr && services.streams->utf8()),
        viewer(ViewerDevices{screen, keyboard, mouse, clock, files, devices, shell},
               ViewerSubject{sheet, infoLine, colors, printer, mouseButtons, mouseActive, logoText,
                             options.showAll, utf8Locale}) {}

  TextScreen& screen;
  MouseDriver& mouse;
  Keyboard& keyboard;
  Clock& clock;
  DosFiles& files;
  Devices& devices;
  CommandShell& shell;
  TextStreams* streams;  ///< null: no text streams (see Services)
  /// The locale shows UTF-8, as the text streams found it (false without them).
  bool utf8Locale;

  // Settled at start-up, read-only afterwards.
  StartupOptions options;
  PrinterSettings printer;
  ColorScheme colors;
  int mouseButtons = 0;  ///< 0: no mouse

  // Settled at start-up; the screen height command changes them: the 43/50-line screen
  // takes the pointer off (mouseActive) and the logo's glyphs with it (logoText).
  bool mouseActive = false;  ///< the pointer is shown and managed (mouse and 25 lines)
  std::string logoText;      ///< empty when no logo glyphs are loaded

  int exitCode = 0;  ///< chosen by setExitCode

  FileList fileList;
  int currentFile = 1;  ///< 1-based position in fileList of the file shown
  std::string infoLine;

  Worksheet sheet;
  /// What the default mode left out of the files shown, told once the run is over.
  HiddenData hiddenData;
  /// Owns the view, the marks and what is asked on the prompt row; handed the pieces above
  /// that it shows and works on.
  Viewer viewer;
};

/// Chooses the code the process ends with (0-255); later calls replace it.
inline void setExitCode(Program& program, int code) {
  program.exitCode = code & 0xFF;
}

}  // namespace gridly
