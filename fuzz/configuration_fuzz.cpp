// loadConfiguration over any ZEPH.INI. Every colour stays one the screen can show, the
// attribute bytes match the pairs, and each line the reader does not understand costs at
// most its 5-second pause: the clock is a fake one and the input has no keys, so a pause
// that never ends, or one that does not end on time, shows as time that passed.
//
// Input: a flags byte (monochrome, skip the file, where the file lies), then the file.

#include <algorithm>
#include <string>

#include "fuzz_input.h"
#include "startup/configuration.h"
#include "support/test_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  FuzzInput input(data, size);
  const uint8_t flags = input.byte();
  const std::string contents = input.rest();

  TestProgram test;
  test.files.setCurrentDir("C:\\WORK");
  const char* const places[] = {"C:\\ZEPH.INI", "C:\\WORK\\ZEPH.INI", "C:\\GRIDLY\\ZEPH.INI",
                                "C:\\ELSEWHERE\\ZEPH.INI"};
  test.files.addFile(places[(flags >> 2) % 4], contents);
  if (flags & 0x10) test.files.setVersion(2, 11);  // no program path
  test.program.options.monochrome = flags & 1;
  test.program.options.skipConfigFile = flags & 2;
  test.program.options.port = "LPT1:";
  // No key ever comes: every wait passes the clock by its whole length.
  test.input.pause(1e12);
  const double start = test.clock.secondsSinceMidnight();

  loadConfiguration(test.program);

  const size_t lineEnds = static_cast<size_t>(std::count_if(
      contents.begin(), contents.end(), [](char ch) { return ch == '\n' || ch == '\r'; }));
  const double waited = test.clock.secondsSinceMidnight() - start;
  require(waited >= 0 && waited <= 5.0 * static_cast<double>(lineEnds + 1) + 1e-6,
          "each line waits at most 5 seconds");
  require(test.input.fallbacks() == 0, "no key was asked for without a time limit");

  const ColorScheme& colors = test.program.colors;
  for (const ColorPair& pair :
       {colors.sparePair, colors.markPair, colors.framePair, colors.cellPair}) {
    require(pair.foreground >= 0 && pair.foreground <= 31, "a foreground is 0-31");
    require(pair.background >= 0 && pair.background <= 7, "a background is 0-7");
  }
  require(colors.spareAttr == makeAttr(colors.sparePair) &&
              colors.markAttr == makeAttr(colors.markPair) &&
              colors.frameAttr == makeAttr(colors.framePair) &&
              colors.cellAttr == makeAttr(colors.cellPair),
          "the attribute bytes are made from the pairs");

  const std::string& port = test.program.printer.port;
  require(port.find_first_of("\r\n") == std::string::npos, "the port is one line");
  require(port == "LPT1:" || contents.find(port) != std::string::npos,
          "the port comes from the file");
  if (test.program.options.skipConfigFile) {
    require(waited == 0 && port == "LPT1:", "a skipped file changes nothing");
    for (int row = 1; row <= test.screen.lines(); ++row) {
      require(test.row(row) == std::string(80, ' '), "a skipped file prints nothing");
    }
  }
  require(test.screen.cursorRow() >= 1 && test.screen.cursorRow() <= test.screen.lines(),
          "the cursor stays on the screen");
  return 0;
}
