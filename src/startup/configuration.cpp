#include "startup/configuration.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "files/dos_files.h"
#include "files/file_spec.h"
#include "files/text_lines.h"
#include "platform/ascii_text.h"
#include "platform/byte_stream.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"
#include "startup/decimal_number.h"
#include "startup/printer_string.h"
#include "startup/program.h"

namespace gridly {

namespace {

constexpr double kPauseSeconds = 5.0;
constexpr double kSecondsPerDay = 86400.0;

bool isComment(std::string_view line) {
  return line.empty() || line[0] == ':' || line[0] == ';' || line[0] == '\'' ||
         line.substr(0, 2) == "/*";
}

void setDefaultColors(ColorScheme& colors, bool monochrome) {
  const ColorPairs& defaults = monochrome ? kMonochromeDefaults : kColourDefaults;
  colors.sparePair = defaults.spare;
  colors.markPair = defaults.mark;
  colors.framePair = defaults.frame;
  colors.cellPair = defaults.cell;
}

// One field of the COLOR line: `width` characters from the 1-based `position`, blanks
// skipped in front, no number (or nothing there) reading as 0.
int colorField(std::string_view line, size_t position, size_t width) {
  if (position > line.size()) return 0;
  std::string_view field = line.substr(position - 1, width);
  field = withoutLeadingBlanks(field);
  const std::optional<double> value = readLeadingNumber(field);
  if (!value) return 0;
  // Fields are at most two characters, so the value is small; a wider range keeps the
  // out-of-range test below honest.
  return roundWithin(*value, -1000, 1000);
}

// A colour the screen cannot show (a foreground outside 0-31, a background outside 0-7)
// leaves the one it would replace as it was, rather than showing some other colour.
void setColor(int& color, int value, int highest) {
  if (value >= 0 && value <= highest) color = value;
}

void readColorLine(std::string_view line, ColorScheme& colors) {
  ColorPair* const pairs[] = {&colors.cellPair, &colors.framePair, &colors.markPair,
                              &colors.sparePair};
  size_t position = 7;
  for (ColorPair* pair : pairs) {
    setColor(pair->foreground, colorField(line, position, 2), 31);
    setColor(pair->background, colorField(line, position + 2, 1), 7);
    position += 4;
  }
}

// KEY=ON or KEY=OFF (the value in any case too) for an on/off setting: SHOWALL=, FIT= or
// LICS=. False for any other line, which is then not that key's line at all. OFF gives way
// to the switch typed on the command line (`typed`): the user asked for it just now.
bool readOnOffKey(std::string_view line, std::string_view key, bool& setting, bool typed) {
  if (!startsWithIgnoringAsciiCase(line, key)) return false;
  const std::string_view value = line.substr(key.size());
  if (equalsIgnoringAsciiCase(value, "ON")) {
    setting = true;
    return true;
  }
  if (equalsIgnoringAsciiCase(value, "OFF")) {
    setting = typed;
    return true;
  }
  return false;
}

// Waits until a key arrives or the pause is over, blocking rather than polling. The key is
// read and dropped: it was pressed to get past the message, not as a command.
void pauseForKey(Program& program) {
  const double start = program.clock.secondsSinceMidnight();
  for (;;) {
    if (!program.keyboard.readKey().empty()) return;
    double elapsed = program.clock.secondsSinceMidnight() - start;
    if (elapsed < 0) elapsed += kSecondsPerDay;  // past midnight
    if (elapsed >= kPauseSeconds) return;
    program.keyboard.waitForInput(static_cast<int>(std::ceil((kPauseSeconds - elapsed) * 1000)));
  }
}

void readLine(Program& program, std::string_view rawLine) {
  const std::string_view line = trimBlanks(rawLine);
  if (isComment(line)) return;
  PrinterSettings& printer = program.printer;
  struct StringKey {
    std::string_view key;
    std::string* value;
  };
  const StringKey stringKeys[] = {{"INITT=", &printer.initNarrow},
                                  {"INITW=", &printer.initWide},
                                  {"AFTERF=", &printer.afterFull},
                                  {"AFTERP=", &printer.afterPart}};
  if (startsWithIgnoringAsciiCase(line, "PORT=")) {
    printer.port = std::string(line.substr(5));
    return;
  }
  if (startsWithIgnoringAsciiCase(line, "PTYPE=")) return;
  StartupOptions& options = program.options;
  if (readOnOffKey(line, "SHOWALL=", options.showAll, options.showAllTyped)) return;
  if (readOnOffKey(line, "FIT=", options.fitWindow, options.fitWindowTyped)) return;
  // Whether release 2 and Symphony files are read in their own character set; no switch
  // stands against it.
  if (readOnOffKey(line, "LICS=", options.licsText, false)) return;
  for (const StringKey& key : stringKeys) {
    if (startsWithIgnoringAsciiCase(line, key.key)) {
      *key.value = std::string(line.substr(key.key.size()));
      decodePrinterString(*key.value);
      return;
    }
  }
  if (line.substr(0, 6) == "COLOR=") {
    readColorLine(line, program.colors);
    return;
  }
  program.screen.writeText("Invalid record type in ZEPH.INI: " + std::string(line), true);
  pauseForKey(program);
}

// The directory of the program file with its trailing backslash, or "" when the platform
// does not say where the program is.
std::string programDirectory(DosFiles& files) {
  const std::string path = files.programPath();
  int slash = 0;
  RINSTR(path, "\\", slash);
  return path.substr(0, static_cast<size_t>(slash));
}

}  // namespace

void loadConfiguration(Program& program) {
  PrinterSettings& printer = program.printer;
  printer = PrinterSettings{};
  printer.port = program.options.port;
  setDefaultColors(program.colors, program.options.monochrome);

  if (!program.options.skipConfigFile) {
    // After the three places of the DOS program, the user's own settings folder: where a
    // user who cannot write to the root keeps one ZEPH.INI for every folder.
    const std::string userFolder = program.files.userSettingsFolder();
    const std::string candidates[] = {"C:\\ZEPH.INI", "ZEPH.INI",
                                      programDirectory(program.files) + "ZEPH.INI",
                                      userFolder.empty() ? "" : userFolder + "ZEPH.INI"};
    for (const std::string& name : candidates) {
      if (name.empty() || !program.files.fileExists(name)) continue;
      // The first file there is the one; if it cannot be read after all, the defaults stand.
      std::unique_ptr<ReadableFile> file = program.files.openForReading(name);
      if (file) {
        program.screen.writeText("Using " + name + "...", true);
        const std::vector<std::string> lines = readTextLines(*file);
        file.reset();
        for (const std::string& line : lines) readLine(program, line);
      }
      break;
    }
  }

  ColorScheme& colors = program.colors;
  colors.spareAttr = makeAttr(colors.sparePair);
  colors.markAttr = makeAttr(colors.markPair);
  colors.frameAttr = makeAttr(colors.framePair);
  colors.cellAttr = makeAttr(colors.cellPair);
}

}  // namespace gridly
