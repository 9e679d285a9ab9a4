#include "startup/startup.h"

#include "platform/mouse_driver.h"
#include "platform/text_screen.h"
#include "platform/text_streams.h"
#include "startup/command_line.h"
#include "startup/configuration.h"
#include "startup/default_switches.h"
#include "startup/export_run.h"
#include "startup/file_cycle.h"
#include "startup/find_run.h"
#include "startup/logo.h"
#include "startup/output_failure.h"
#include "startup/program.h"

namespace gridly {

const char kBannerLine[] =
    "GRIDLY 1.0 worksheet viewer  Copyright (C) 2026 The GRIDLY developers  12/20/26";

namespace {

constexpr int kLabelRoom = 2500;

// The pointer starts inside the "[F1=Help]" field of the key bar.
constexpr int kPointerRow = 1;
constexpr int kPointerCol = 6;

void chooseTopLine(Program& program) {
  if (program.mouseButtons > 0) {
    program.viewer.view().topLineInUse = TopLineChoice::KeyBar;
    program.mouse.moveMouse(kPointerRow, kPointerCol);
    program.mouseActive = true;
  } else {
    program.viewer.view().topLineInUse = TopLineChoice::Hint;
    program.mouseActive = false;
  }
}

}  // namespace

int runGridly(Program& program, std::string_view commandTail) {
  program.sheet = Worksheet{};
  program.sheet.labels.clearLabels();
  static_assert(LabelTable::kCapacity == kLabelRoom);

  // The command line is read before anything is shown, so that the words can decide how:
  // reading it prints nothing, and it is acted on in its place below.
  const CommandLineReading reading = readCommandLine(program.files, defaultSwitches(), commandTail);
  // The words of the Linux conventions are answered as GNU programs answer them: the
  // version line and the usage text of every word on standard output, an unknown option
  // (or export words that cannot be taken) and the hint on standard error, without clearing
  // the screen or printing the banner.
  if (answeredWithoutScreen(reading.request)) {
    TextStreams* const streams = program.streams;
    if (streams != nullptr && (reading.request == CommandLineRequest::UnknownOption ||
                               reading.request == CommandLineRequest::InvalidOption)) {
      streams->routeConsole(ConsoleRoute::Error);
    }
    actOnCommandLine(program, reading);
    return endProgram(program);
  }
  // An export's standard output holds the sheets alone: the banner is not printed, and
  // the messages go to standard error (the usage text asked for stays on standard output).
  const bool exporting = reading.options.exportFormat != ExportFormat::None;
  TextStreams* const streams = program.streams;
  if (exporting && streams != nullptr) streams->routeConsole(ConsoleRoute::Nowhere);

  program.screen.clearScreen();
  program.screen.writeText(kBannerLine, true);
  if (exporting && streams != nullptr) {
    streams->routeConsole(reading.request == CommandLineRequest::Usage ? ConsoleRoute::Output
                                                                       : ConsoleRoute::Error);
  }
  program.viewer.view().screenRows = 21;
  program.mouseButtons = program.mouse.detectMouse();

  std::optional<StartupOptions> options = actOnCommandLine(program, reading);
  if (!options) return endProgram(program);
  program.options = *options;
  loadConfiguration(program);
  if (exporting) {
    if (program.options.exportFormat == ExportFormat::Find) {
      runFind(program);
    } else {
      runExport(program);
    }
    return endProgram(program);
  }

  chooseTopLine(program);
  program.viewer.setFitsWindow(program.options.fitWindow);
  loadLogo(program, "EMBLEM.ADD", 1, program.logoText);
  if (program.mouseButtons > 0) program.mouse.showMouse();

  runFileCycle(program);
  return endProgram(program);
}

std::string closingNotice(const Program& program) {
  return program.hiddenData.notice(program.options.exportFormat == ExportFormat::Text);
}

int endProgram(Program& program) {
  if (!program.logoText.empty()) program.screen.restoreFont();
  // The last screen stays on the terminal after the end: without the pointer on it.
  program.screen.present();
  checkOutputAtEnd(program);
  return program.exitCode;
}

}  // namespace gridly
