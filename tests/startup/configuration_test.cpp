#include "startup/configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_program.h"

namespace gridly {
namespace {

std::vector<std::string> screenLines(const TestProgram& test) {
  std::vector<std::string> lines;
  for (const std::string& row : test.rows()) {
    const size_t end = row.find_last_not_of(' ');
    lines.push_back(end == std::string::npos ? std::string() : row.substr(0, end + 1));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// A test program whose current directory is C:\WORK, so that the three places ZEPH.INI is
// looked for are all different.
struct ConfigTest : TestProgram {
  ConfigTest() { files.setCurrentDir("C:\\WORK"); }
  void load() { loadConfiguration(program); }
};

bool operator==(const ColorPair& a, const ColorPair& b) {
  return a.foreground == b.foreground && a.background == b.background;
}

void expectPairs(const ColorScheme& colors, ColorPair spare, ColorPair mark, ColorPair frame,
                 ColorPair cell, const std::string& label) {
  EXPECT_TRUE(colors.sparePair == spare)
      << label << " spare " << colors.sparePair.foreground << "," << colors.sparePair.background;
  EXPECT_TRUE(colors.markPair == mark)
      << label << " mark " << colors.markPair.foreground << "," << colors.markPair.background;
  EXPECT_TRUE(colors.framePair == frame)
      << label << " frame " << colors.framePair.foreground << "," << colors.framePair.background;
  EXPECT_TRUE(colors.cellPair == cell)
      << label << " cell " << colors.cellPair.foreground << "," << colors.cellPair.background;
  EXPECT_EQ(colors.spareAttr, makeAttr(colors.sparePair)) << label;
  EXPECT_EQ(colors.markAttr, makeAttr(colors.markPair)) << label;
  EXPECT_EQ(colors.frameAttr, makeAttr(colors.framePair)) << label;
  EXPECT_EQ(colors.cellAttr, makeAttr(colors.cellPair)) << label;
}

TEST(ConfigurationTest, WithoutAFileTheDefaultsAndTheCommandLineStand) {
  struct DefaultsCase {
    bool monochrome;
    bool skip;
    bool fileThere;
    uint8_t spareAttr, markAttr, frameAttr, cellAttr;
  };
  const DefaultsCase cases[] = {
      {false, false, false, 0x3E, 0x7F, 0x1F, 0x0F},
      {true, false, false, 0x7F, 0x70, 0x70, 0x0F},
      {false, true, true, 0x3E, 0x7F, 0x1F, 0x0F},
      {true, true, true, 0x7F, 0x70, 0x70, 0x0F},
  };
  for (const DefaultsCase& c : cases) {
    ConfigTest test;
    if (c.fileThere) test.files.addFile("C:\\ZEPH.INI", "PORT=LPT3:\nCOLOR=010,020,030,040\n");
    test.program.options.monochrome = c.monochrome;
    test.program.options.skipConfigFile = c.skip;
    test.program.options.port = "COM1:";
    test.program.colors.spareAttr = test.program.colors.markAttr = 0x55;
    test.program.colors.frameAttr = test.program.colors.cellAttr = 0x55;
    test.program.printer.afterFull = "stale";
    test.load();
    const std::string label =
        std::string(c.monochrome ? "mono" : "colour") + (c.skip ? " skipped" : " no file");
    const ColorScheme& colors = test.program.colors;
    EXPECT_EQ(colors.spareAttr, c.spareAttr) << label;
    EXPECT_EQ(colors.markAttr, c.markAttr) << label;
    EXPECT_EQ(colors.frameAttr, c.frameAttr) << label;
    EXPECT_EQ(colors.cellAttr, c.cellAttr) << label;
    const PrinterSettings& printer = test.program.printer;
    EXPECT_EQ(printer.port, "COM1:") << label;
    EXPECT_EQ(printer.initNarrow, "") << label;
    EXPECT_EQ(printer.initWide, "") << label;
    EXPECT_EQ(printer.afterFull, "\f") << label;
    EXPECT_EQ(printer.afterPart, "\f") << label;
    EXPECT_TRUE(screenLines(test).empty()) << label;
  }
}

TEST(ConfigurationTest, AFreshSchemeHoldsTheColourDefaultsAndTheirAttributes) {
  // What every part of the program sees before start-up has settled the colours.
  const ColorScheme fresh;
  expectPairs(fresh, {14, 3}, {15, 7}, {15, 1}, {15, 0}, "fresh");
  EXPECT_EQ(fresh.spareAttr, 0x3E);
  EXPECT_EQ(fresh.markAttr, 0x7F);
  EXPECT_EQ(fresh.frameAttr, 0x1F);
  EXPECT_EQ(fresh.cellAttr, 0x0F);
  ConfigTest test;
  test.program.options.skipConfigFile = true;
  test.load();
  expectPairs(test.program.colors, {14, 3}, {15, 7}, {15, 1}, {15, 0}, "loaded");
  test.program.options.monochrome = true;
  test.load();
  expectPairs(test.program.colors, {15, 7}, {0, 7}, {0, 7}, {15, 0}, "monochrome");
}

TEST(ConfigurationTest, TakesTheFirstOfTheThreePlaces) {
  struct PlaceCase {
    std::vector<std::string> files;  // each holds PORT= its own name
    std::string programPath;
    int dosMajor;
    std::string used;  // "" when none is used
  };
  const PlaceCase cases[] = {
      {{"C:\\ZEPH.INI", "C:\\WORK\\ZEPH.INI", "C:\\GRIDLY\\ZEPH.INI"},
       "C:\\GRIDLY\\GRIDLY.EXE",
       6,
       "C:\\ZEPH.INI"},
      {{"C:\\WORK\\ZEPH.INI", "C:\\GRIDLY\\ZEPH.INI"}, "C:\\GRIDLY\\GRIDLY.EXE", 6, "ZEPH.INI"},
      {{"C:\\GRIDLY\\ZEPH.INI"}, "C:\\GRIDLY\\GRIDLY.EXE", 6, "C:\\GRIDLY\\ZEPH.INI"},
      {{"C:\\GRIDLY\\ZEPH.INI"}, "GRIDLY.EXE", 6, ""},
      // Before DOS 3 there is no program path, and the third place is the current directory.
      {{"C:\\GRIDLY\\ZEPH.INI"}, "C:\\GRIDLY\\GRIDLY.EXE", 2, ""},
      {{}, "C:\\GRIDLY\\GRIDLY.EXE", 6, ""},
  };
  for (const PlaceCase& c : cases) {
    ConfigTest test;
    for (const std::string& name : c.files) test.files.addFile(name, "PORT=" + name + "\n");
    test.files.setProgramPath(c.programPath);
    test.files.setVersion(c.dosMajor, 0);
    test.load();
    const std::string label = c.programPath + " DOS " + std::to_string(c.dosMajor);
    if (c.used.empty()) {
      EXPECT_TRUE(screenLines(test).empty()) << label;
      EXPECT_EQ(test.program.printer.port, "LPT1:") << label;
    } else {
      EXPECT_EQ(screenLines(test), std::vector<std::string>{"Using " + c.used + "..."}) << label;
      const std::string full = c.used == "ZEPH.INI" ? "C:\\WORK\\ZEPH.INI" : c.used;
      EXPECT_EQ(test.program.printer.port, full) << label;
    }
  }
}

TEST(ConfigurationTest, TheUsersOwnFolderComesAfterTheThreePlaces) {
  struct PlaceCase {
    std::vector<std::string> files;  // each holds PORT= its own name
    std::string userFolder;
    std::string used;  // "" when none is used
  };
  const std::string user = "C:\\HOME\\ME\\.CONFIG\\GRIDLY\\";
  const PlaceCase cases[] = {
      {{user + "ZEPH.INI"}, user, user + "ZEPH.INI"},
      {{"C:\\ZEPH.INI", user + "ZEPH.INI"}, user, "C:\\ZEPH.INI"},
      {{"C:\\WORK\\ZEPH.INI", user + "ZEPH.INI"}, user, "ZEPH.INI"},
      {{"C:\\GRIDLY\\ZEPH.INI", user + "ZEPH.INI"}, user, "C:\\GRIDLY\\ZEPH.INI"},
      {{}, user, ""},
      // Without a settings folder (as on MS-DOS) the three places are all there is.
      {{user + "ZEPH.INI"}, "", ""},
  };
  for (const PlaceCase& c : cases) {
    ConfigTest test;
    for (const std::string& name : c.files) test.files.addFile(name, "PORT=" + name + "\n");
    test.files.setUserSettingsFolder(c.userFolder);
    test.load();
    const std::string label = c.used.empty() ? "none" : c.used;
    if (c.used.empty()) {
      EXPECT_TRUE(screenLines(test).empty()) << label;
      EXPECT_EQ(test.program.printer.port, "LPT1:") << label;
    } else {
      EXPECT_EQ(screenLines(test), std::vector<std::string>{"Using " + c.used + "..."}) << label;
      const std::string full = c.used == "ZEPH.INI" ? "C:\\WORK\\ZEPH.INI" : c.used;
      EXPECT_EQ(test.program.printer.port, full) << label;
    }
  }
  // /-I skips it as it skips the others.
  ConfigTest skipped;
  skipped.files.addFile(user + "ZEPH.INI", "PORT=LPT3:\n");
  skipped.files.setUserSettingsFolder(user);
  skipped.program.options.skipConfigFile = true;
  skipped.load();
  EXPECT_EQ(skipped.program.printer.port, "LPT1:");
  EXPECT_TRUE(screenLines(skipped).empty());
}

struct LineCase {
  std::string contents;
  PrinterSettings printer;           // what the printer settings become
  std::vector<std::string> invalid;  // lines reported as invalid, in order
};

PrinterSettings printerWith(std::string PrinterSettings::*field, std::string value) {
  PrinterSettings settings;
  settings.*field = std::move(value);
  return settings;
}

TEST(ConfigurationTest, ReadsPrinterLines) {
  const auto port = &PrinterSettings::port;
  const auto narrow = &PrinterSettings::initNarrow;
  const auto wide = &PrinterSettings::initWide;
  const auto full = &PrinterSettings::afterFull;
  const auto part = &PrinterSettings::afterPart;
  const LineCase cases[] = {
      {"PORT=LPT2:\n", printerWith(port, "LPT2:"), {}},
      {"port=LPT2:\n", printerWith(port, "LPT2:"), {}},
      {"Port=lpt2:\n", printerWith(port, "lpt2:"), {}},
      {"   PORT=LPT2:   \r\n", printerWith(port, "LPT2:"), {}},
      {"PORT= LPT2:\n", printerWith(port, " LPT2:"), {}},
      {"PORT=/027\n", printerWith(port, "/027"), {}},  // a port is not decoded
      {"PORT=LPT2:\nPORT=COM1:\n", printerWith(port, "COM1:"), {}},
      {"PORT =LPT2:\n", {}, {"PORT =LPT2:"}},
      {"PORTLPT2:\n", {}, {"PORTLPT2:"}},
      {"INITT=ABC\nINITT=(none)\n", printerWith(narrow, ""), {}},
      {"INITT=/012\n", printerWith(narrow, "\f"), {}},
      {"INITT=/12\n", printerWith(narrow, "\f"), {}},
      {"INITT=/27E\n", printerWith(narrow, "/27E"), {}},
      {"INITT=/027E\n",
       printerWith(narrow,
                   "\x1B"
                   "E"),
       {}},
      {"initw=/027/069\n", printerWith(wide, "\x1B\x45"), {}},
      {"INITW= /015 \n", printerWith(wide, " \x0F"), {}},
      {"AFTERF=(NONE)\n", printerWith(full, ""), {}},
      {"AFTERF=/012/013\n", printerWith(full, "\f\r"), {}},
      {"AfterP=/027@\n", printerWith(part, "\x1B@"), {}},
      {"; comment\n: comment\n' comment\n/* comment\n\n   \n", {}, {}},
      {"PTYPE=EPSON\n;PORT=LPT2:\nptype=\n", {}, {}},
      {"/PORT=LPT2:\n", {}, {"/PORT=LPT2:"}},
      {"PORT\n  junk here  \nPORT=LPT3:\n", printerWith(port, "LPT3:"), {"PORT", "junk here"}},
      {"PORT=LPT2:\x1A"
       "PORT=LPT3:\n",
       printerWith(port, "LPT2:"),
       {}},
  };
  for (const LineCase& c : cases) {
    ConfigTest test;
    test.files.addFile("ZEPH.INI", c.contents);
    test.input.type(std::string(c.invalid.size(), 'x'));  // a key ends each pause
    test.load();
    const PrinterSettings& got = test.program.printer;
    EXPECT_EQ(got.port, c.printer.port) << c.contents;
    EXPECT_EQ(got.initNarrow, c.printer.initNarrow) << c.contents;
    EXPECT_EQ(got.initWide, c.printer.initWide) << c.contents;
    EXPECT_EQ(got.afterFull, c.printer.afterFull) << c.contents;
    EXPECT_EQ(got.afterPart, c.printer.afterPart) << c.contents;
    std::vector<std::string> expected = {"Using ZEPH.INI..."};
    for (const std::string& line : c.invalid) {
      expected.push_back("Invalid record type in ZEPH.INI: " + line);
    }
    EXPECT_EQ(screenLines(test), expected) << c.contents;
    EXPECT_TRUE(test.input.exhausted()) << c.contents;
  }
}

// SHOWALL=ON and SHOWALL=OFF come after the command line, as every ZEPH.INI line does; only
// an /ALL the user typed on the command line stands against OFF.
TEST(ConfigurationTest, ShowAllLineFollowsTheCommandLineUnlessAllWasTyped) {
  struct ShowAllCase {
    const char* contents;
    bool stored;  ///< /ALL from the program file's switches
    bool typed;   ///< /ALL typed on the command line
    bool showAll;
    std::vector<std::string> invalid;
  };
  const ShowAllCase cases[] = {
      {"SHOWALL=ON\n", false, false, true, {}},
      {"showall=on\n", false, false, true, {}},
      {"  ShowAll=On  \n", false, false, true, {}},
      {"SHOWALL=OFF\n", true, false, false, {}},
      {"SHOWALL=OFF\n", true, true, true, {}},
      {"SHOWALL=ON\nSHOWALL=OFF\n", false, false, false, {}},
      {"SHOWALL=OFF\nSHOWALL=ON\n", false, false, true, {}},
      {"; SHOWALL=ON\n", false, false, false, {}},
      {"SHOWALL=YES\n", false, false, false, {"SHOWALL=YES"}},
      {"SHOWALL= ON\n", false, false, false, {"SHOWALL= ON"}},
      {"SHOWALL =ON\n", true, false, true, {"SHOWALL =ON"}},
      {"SHOWALL=\n", false, false, false, {"SHOWALL="}},
  };
  for (const ShowAllCase& c : cases) {
    ConfigTest test;
    test.program.options.showAll = c.stored || c.typed;
    test.program.options.showAllTyped = c.typed;
    test.files.addFile("ZEPH.INI", c.contents);
    test.input.type(std::string(c.invalid.size(), 'x'));
    test.load();
    EXPECT_EQ(test.program.options.showAll, c.showAll) << c.contents;
    std::vector<std::string> expected = {"Using ZEPH.INI..."};
    for (const std::string& line : c.invalid) {
      expected.push_back("Invalid record type in ZEPH.INI: " + line);
    }
    EXPECT_EQ(screenLines(test), expected) << c.contents;
  }
}

// FIT=ON and FIT=OFF as SHOWALL's lines are read: only a /FIT typed stands against OFF, and
// the two keys are each their own.
TEST(ConfigurationTest, FitLineFollowsTheCommandLineUnlessFitWasTyped) {
  struct FitCase {
    const char* contents;
    bool stored;  ///< /FIT from the program file's switches
    bool typed;   ///< /FIT typed on the command line
    bool fit;
    bool showAll;
    std::vector<std::string> invalid;
  };
  const FitCase cases[] = {
      {"FIT=ON\n", false, false, true, false, {}},
      {"  fit=On \n", false, false, true, false, {}},
      {"FIT=OFF\n", true, false, false, false, {}},
      {"FIT=OFF\n", true, true, true, false, {}},
      {"FIT=ON\nFIT=OFF\n", false, false, false, false, {}},
      {"SHOWALL=ON\nFIT=OFF\n", true, false, false, true, {}},
      {"FIT=ON\nSHOWALL=OFF\n", false, false, true, false, {}},
      {"/* FIT=ON\n", false, false, false, false, {}},
      {"FIT=1\n", false, false, false, false, {"FIT=1"}},
      {"FIT =ON\n", true, false, true, false, {"FIT =ON"}},
      {"FITS=ON\n", false, false, false, false, {"FITS=ON"}},
  };
  for (const FitCase& c : cases) {
    ConfigTest test;
    test.program.options.fitWindow = c.stored || c.typed;
    test.program.options.fitWindowTyped = c.typed;
    test.files.addFile("ZEPH.INI", c.contents);
    test.input.type(std::string(c.invalid.size(), 'x'));
    test.load();
    EXPECT_EQ(test.program.options.fitWindow, c.fit) << c.contents;
    EXPECT_EQ(test.program.options.showAll, c.showAll) << c.contents;
    std::vector<std::string> expected = {"Using ZEPH.INI..."};
    for (const std::string& line : c.invalid) {
      expected.push_back("Invalid record type in ZEPH.INI: " + line);
    }
    EXPECT_EQ(screenLines(test), expected) << c.contents;
  }
}

// LICS=OFF reads release 2 and Symphony text as code page 437; the last line wins, and any
// other value is a line the program does not know.
TEST(ConfigurationTest, LicsLineTurnsTheReadingOfLicsOnAndOff) {
  struct LicsCase {
    const char* contents;
    bool licsText;
    std::vector<std::string> invalid;
  };
  const LicsCase cases[] = {
      {"LICS=OFF\n", false, {}},
      {"lics=off\n", false, {}},
      {"  Lics=Off  \n", false, {}},
      {"LICS=OFF\nLICS=ON\n", true, {}},
      {"LICS=ON\nLICS=OFF\n", false, {}},
      {"; LICS=OFF\n", true, {}},
      {"LICS=NO\n", true, {"LICS=NO"}},
      {"LICS=\n", true, {"LICS="}},
      {"LICS = OFF\n", true, {"LICS = OFF"}},
  };
  for (const LicsCase& c : cases) {
    ConfigTest test;
    test.files.addFile("ZEPH.INI", c.contents);
    test.input.type(std::string(c.invalid.size(), 'x'));
    test.load();
    EXPECT_EQ(test.program.options.licsText, c.licsText) << c.contents;
    std::vector<std::string> expected = {"Using ZEPH.INI..."};
    for (const std::string& line : c.invalid) {
      expected.push_back("Invalid record type in ZEPH.INI: " + line);
    }
    EXPECT_EQ(screenLines(test), expected) << c.contents;
  }
}

TEST(ConfigurationTest, ReadsTheColorLineByPosition) {
  struct ColorCase {
    const char* line;
    ColorPair spare, mark, frame, cell;
  };
  // Starting from the monochrome defaults (15,7 0,7 0,7 15,0), so that a line that sets the
  // colour defaults shows.
  const ColorCase cases[] = {
      {"COLOR=150,151,157,143", {14, 3}, {15, 7}, {15, 1}, {15, 0}},
      {"COLOR=150", {0, 0}, {0, 0}, {0, 0}, {15, 0}},
      {"COLOR=", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
      {"COLOR=150;151/157x143 and more", {14, 3}, {15, 7}, {15, 1}, {15, 0}},
      {"COLOR=070 012 3140317", {31, 7}, {31, 4}, {1, 2}, {7, 0}},
      {"COLOR= 70, 12,1 4,  7", {0, 7}, {1, 4}, {1, 2}, {7, 0}},
      {"COLOR=3172410", {0, 0}, {0, 0}, {0, 0}, {31, 7}},  // 41 is no colour
      {"COLOR=AB1,1C2", {0, 0}, {0, 0}, {1, 2}, {0, 1}},
      {"COLOR=.64,1.4", {0, 0}, {0, 0}, {1, 4}, {1, 4}},
      // Colours the screen cannot show keep the earlier value.
      {"COLOR=329,-18,150,99-", {15, 0}, {15, 0}, {0, 7}, {15, 0}},
      {"   COLOR=150,151,157,143   ", {14, 3}, {15, 7}, {15, 1}, {15, 0}},
  };
  for (const ColorCase& c : cases) {
    ConfigTest test;
    test.program.options.monochrome = true;
    test.files.addFile("ZEPH.INI", std::string(c.line) + "\n");
    test.load();
    expectPairs(test.program.colors, c.spare, c.mark, c.frame, c.cell, c.line);
    EXPECT_EQ(screenLines(test), std::vector<std::string>{"Using ZEPH.INI..."}) << c.line;
  }
}

TEST(ConfigurationTest, ALowerCaseColorLineIsInvalid) {
  ConfigTest test;
  test.files.addFile("ZEPH.INI", "color=070,070,070,070\nColor=070\n");
  test.input.type("xy");
  test.load();
  expectPairs(test.program.colors, {14, 3}, {15, 7}, {15, 1}, {15, 0}, "lower case");
  EXPECT_EQ(screenLines(test), (std::vector<std::string>{
                                   "Using ZEPH.INI...",
                                   "Invalid record type in ZEPH.INI: color=070,070,070,070",
                                   "Invalid record type in ZEPH.INI: Color=070",
                               }));
}

TEST(ConfigurationTest, ALaterColorLineReplacesTheEarlier) {
  ConfigTest test;
  test.files.addFile("ZEPH.INI", "COLOR=010,020,030,040\nCOLOR=150\n");
  test.load();
  expectPairs(test.program.colors, {0, 0}, {0, 0}, {0, 0}, {15, 0}, "two lines");
}

TEST(ConfigurationTest, PauseAfterAnInvalidLineEndsAtAKeyOrAfterFiveSeconds) {
  ConfigTest test;
  test.files.addFile("ZEPH.INI", "FIRST\nSECOND\nTHIRD\n");
  // No key for 7 seconds: the first pause runs its 5 seconds, the second ends 2 seconds in
  // at the key, the third at the key already waiting.
  test.input.pause(7).key("a").key("b").key("c");
  const double start = test.clock.secondsSinceMidnight();
  test.load();
  EXPECT_DOUBLE_EQ(test.clock.secondsSinceMidnight() - start, 7.0);
  EXPECT_EQ(screenLines(test), (std::vector<std::string>{
                                   "Using ZEPH.INI...",
                                   "Invalid record type in ZEPH.INI: FIRST",
                                   "Invalid record type in ZEPH.INI: SECOND",
                                   "Invalid record type in ZEPH.INI: THIRD",
                               }));
  // The keys that ended the pauses are gone; the one after them is still there.
  EXPECT_EQ(test.keyboard.readKey(), "c");
  EXPECT_EQ(test.input.fallbacks(), 0);
}

TEST(ConfigurationTest, PauseEndsAfterFiveSecondsWithoutAKey) {
  ConfigTest test;
  test.files.addFile("ZEPH.INI", "BAD\nPORT=LPT2:\n");
  test.input.pause(60);
  const double start = test.clock.secondsSinceMidnight();
  test.load();
  EXPECT_DOUBLE_EQ(test.clock.secondsSinceMidnight() - start, 5.0);
  EXPECT_EQ(test.program.printer.port, "LPT2:");
  EXPECT_EQ(test.input.fallbacks(), 0);
}

}  // namespace
}  // namespace gridly
