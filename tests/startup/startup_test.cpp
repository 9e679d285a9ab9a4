#include "startup/startup.h"

#include <gtest/gtest.h>

#include "logo_record.h"
#include "platform/key_code.h"
#include "support/row_text.h"
#include "support/test_program.h"
#include "viewer/top_lines.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

std::string smallSheet() {
  return WorksheetWriter().bof().range(0, 0, 1, 1).label(0, 0, "'Hello").eof().bytes();
}

TEST(StartupTest, HelpPrintsTheBannerAndTheUsageAndEndsWithZero) {
  TestProgram t;
  EXPECT_EQ(runGridly(t.program, "/?"), 0);
  EXPECT_EQ(trimmed(t.row(1)), kBannerLine);
  EXPECT_EQ(trimmed(t.row(3)), "  GRIDLY [ filespec | @filename ] [ /row ] [ /Pport ] [ /-I ]");
  EXPECT_EQ(trimmed(t.row(19)),
            "Once you're in the program, press F1 to see a list of key options.");
  EXPECT_EQ(t.input.fallbacks(), 0);
}

TEST(StartupTest, ASecondFileNameEndsWithOne) {
  TestProgram t;
  EXPECT_EQ(runGridly(t.program, "a.wk1 b.wk1"), 1);
  EXPECT_EQ(trimmed(t.row(2)), "Unexpected parameter \"B.WK1\"");
}

TEST(StartupTest, TheVersionIsOneLineWithoutTheBanner) {
  TestProgram t;
  EXPECT_EQ(runGridly(t.program, "--version"), 0);
  EXPECT_EQ(trimmed(t.row(1)), "gridly 1.0");
  EXPECT_EQ(trimmed(t.row(2)), "");
}

TEST(StartupTest, AnUnknownOptionEndsWithOneAfterTheHint) {
  TestProgram t;
  t.files.addFile("C:\\A.WK1", smallSheet());
  EXPECT_EQ(runGridly(t.program, "a.wk1 --frobnicate"), 1);
  // As a GNU program says it: no banner, the option and the way to the usage text.
  EXPECT_EQ(trimmed(t.row(1)), "gridly: unknown option --frobnicate");
  EXPECT_EQ(trimmed(t.row(2)), "Try 'gridly --help' for more information.");
  EXPECT_EQ(trimmed(t.row(3)), "");
  EXPECT_EQ(t.files.readOpenings("C:\\A.WK1"), 0);
}

TEST(StartupTest, AFileSpecificationMatchingNothingEndsWithTwo) {
  TestProgram t;
  t.files.setCurrentDir("C:\\WORK");
  EXPECT_EQ(runGridly(t.program, "x.wk1"), 2);
  EXPECT_EQ(trimmed(t.row(2)), "No files found matching C:\\WORK\\X.WK1 file specification.");
  EXPECT_EQ(trimmed(t.row(3)), "Say \"GRIDLY /?\" to get help.");
}

TEST(StartupTest, WithAMouseTheKeyBarShowsAndThePointerStartsOnTheHelpField) {
  TestProgram t(2);
  t.files.addFile("C:\\A.WK1", smallSheet());
  t.display.keepHistory(true);
  t.input.keyCode(keys::kEscape);
  EXPECT_EQ(runGridly(t.program, ""), 0);
  ASSERT_FALSE(t.display.history().empty());
  // The first frame the user saw of the viewer (after the loading lines), while it waited
  // for the Esc, with the pointer on row 1, column 6: inside "[F1=Help]".
  std::string first;
  for (const std::vector<ScreenCell>& frame : t.display.history()) {
    first.clear();
    for (int c = 0; c < 80; ++c) first += static_cast<char>(frame[c].ch);
    if (!first.starts_with("GRIDLY viewer--Loading ")) break;
  }
  EXPECT_EQ(first, keyBarTopLine());
  EXPECT_EQ(first.substr(3, 9), "[F1=Help]");
  EXPECT_EQ(t.row(1), keyBarTopLine());
  EXPECT_TRUE(t.program.mouseActive);
  int row = 0, col = 0;
  t.mouse.readMousePosition(row, col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 6);
  EXPECT_TRUE(t.mouse.pointerVisible());
}

TEST(StartupTest, WithoutAMouseTheHintLineShows) {
  TestProgram t;
  t.files.addFile("C:\\A.WK1", smallSheet());
  t.input.keyCode(keys::kEscape);
  EXPECT_EQ(runGridly(t.program, "A.WK1"), 0);
  EXPECT_EQ(t.row(1), hintTopLine());
  EXPECT_EQ(t.row(1).size(), 80u);
  EXPECT_EQ(keyBarTopLine().size(), 80u);
  EXPECT_FALSE(t.program.mouseActive);
  // Esc blanked the InfoLine row and left the sheet above it.
  EXPECT_EQ(trimmed(t.row(25)), "");
  EXPECT_EQ(t.row(4).substr(0, 9), "1   Hello");
}

TEST(StartupTest, ConfigurationIsReadAfterTheCommandLine) {
  TestProgram t;
  t.files.addFile("C:\\ZEPH.INI", "PORT=LPT2:\r\n");
  EXPECT_EQ(runGridly(t.program, "/PLPT3: /?"), 0);
  // Help ends the program before the configuration is looked for.
  EXPECT_EQ(t.program.printer.port, "LPT1:");

  TestProgram u;
  u.files.addFile("C:\\ZEPH.INI", "PORT=LPT2:\r\n");
  runGridly(u.program, "/PLPT3:");
  EXPECT_EQ(u.program.printer.port, "LPT2:");  // ZEPH.INI wins over /P
  EXPECT_EQ(trimmed(u.row(2)), "Using C:\\ZEPH.INI...");
}

// A one-page MS-DOS program file with the shipped logo record behind its image.
std::string programFileWithLogo() {
  std::string image(512, '\x90');
  image[0] = 'M';
  image[1] = 'Z';
  image[2] = image[3] = '\0';  // the last page is full
  image[4] = 1;                // one page
  image[5] = 0;
  return image + shippedLogoRecord();
}

TEST(StartupTest, TheLogoIsLoadedAtStartAndTheFontRestoredAtTheEnd) {
  TestProgram t(0, 50);  // a display of 50 rows counts as VGA
  t.files.addFile("C:\\GRIDLY\\GRIDLY.EXE", programFileWithLogo());
  t.files.addFile("C:\\A.WK1", smallSheet());
  t.input.keyCode(keys::kF1).pause(1).keyCode(keys::kEscape).keyCode(keys::kEscape);
  t.display.keepHistory(true);
  runGridly(t.program, "");
  EXPECT_EQ(t.program.logoText, std::string(" \xDD\xDE\xE0 ", 5));
  // While the help screen showed, the three glyphs were loaded; the end restored the font.
  EXPECT_TRUE(t.screen.loadedGlyphs().empty());
  bool helpShown = false;
  for (const auto& frame : t.display.history()) {
    std::string header;
    for (int c = 0; c < 80; ++c) header += static_cast<char>(frame[c].ch);
    if (header.find(std::string(" \xDD\xDE\xE0 ", 5)) != std::string::npos) helpShown = true;
  }
  EXPECT_TRUE(helpShown) << "the help header shows the logo text";
}

TEST(StartupTest, AfterTallerLinesTheLogoIsGoneAndTheFontIsLeftAlone) {
  TestProgram t(0, 50);
  t.files.addFile("C:\\GRIDLY\\GRIDLY.EXE", programFileWithLogo());
  t.files.addFile("C:\\A.WK1", smallSheet());
  t.input.keyCode(keys::kAltE).keyCode(keys::kEscape);
  runGridly(t.program, "");
  EXPECT_TRUE(t.program.logoText.empty());
  EXPECT_EQ(t.screen.lines(), 50);
}

TEST(StartupTest, AnInvalidWorksheetEndsWithZeroAfterItsLines) {
  TestProgram t;
  t.files.addFile("C:\\A.WK1", WorksheetWriter().bof(0x0405).eof().bytes());
  EXPECT_EQ(runGridly(t.program, ""), 0);
  EXPECT_EQ(trimmed(t.row(2)), "Invalid file version.  Has to be WKS/WK1/Symphony file");
  EXPECT_EQ(trimmed(t.row(3)), "**** Screwed up...");
  EXPECT_EQ(t.input.fallbacks(), 0);
}

}  // namespace
}  // namespace gridly
