// Start-up and the end of the program on a real terminal: the banner and the usage text, the
// loading lines of a file that turns out broken, the top line's glyphs, and the terminal
// and the shell's prompt after the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridly_run.h"
#include "startup/startup.h"
#include "worksheet_writer.h"

namespace gridly::e2e {
namespace {

// The usage text after its first line, whose copyright wording is the program's own.
const char* const kUsageAfterFirstLine[] = {
    "  GRIDLY [ filespec | @filename ] [ /row ] [ /Pport ] [ /-I ]",
    "    [ /MONO | /-MONO | /COLOR | /-COLOR ] [ /? ]",
    "where:",
    "  filespec is the name of the file you want to view.  Can include drive",
    "         and path information if desired.  Defaults to every *.WK* file",
    "         in the default subdirectory",
    "  /row   says to put the given row number at the top of the screen.",
    "         Defaults to /1",
    "  /Pport is the printer location.  Normally Defaults to /PLPT1:",
    "         Default can be overwritten by TWEAKER.EXE or ZEPH.INI file",
    "  /-I    skip reading ZEPH.INI file if one found (see ZEPHINIT.DOC)",
    "  /MONO or /-COLOR  forces monochrome mode",
    "  /-MONO or /COLOR  switches to color mode and is typically the default,",
    "         TWEAKER-able",
    "  /? or /HELP or HELP gives you this syntactical help",
    "",
    "Once you're in the program, press F1 to see a list of key options.",
};

const std::string kKeyBar =
    "== [F1=Help] [Esc] [Alt-L] [Alt-C] [Alt-P] [PgUp] [PgDn] [Home] [End] ← → ↑ ↓ ==";
const std::string kHintLine =
    "== Press F1 for Help, Esc to Quit ==============================================";

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(StartupE2eTest, TheUsageTextStaysOnTheScreenAndThePromptFollowsIt) {
  TempFolder folder;
  ASSERT_TRUE(folder.ok());
  // The words are taken in upper case, so help in small letters asks for the usage too.
  for (const char* word : {"/?", "help"}) {
    SCOPED_TRACE(word);
    ProgramShell shell(folder.path());
    ASSERT_TRUE(shell.started()) << shell.error();
    ASSERT_TRUE(shell.run({word}));
    EXPECT_EQ(shell.exitStatus(), 0);
    ASSERT_TRUE(promptFollows(shell, 19));
    EXPECT_EQ(shell.row(1), kBannerLine);
    const std::string first = shell.row(2);
    EXPECT_EQ(first.rfind("GRIDLY", 0), 0u) << first;
    EXPECT_TRUE(endsWith(first, "  Command syntax:")) << first;
    int row = 3;
    for (const char* line : kUsageAfterFirstLine) EXPECT_EQ(shell.row(row++), line) << row - 1;
    expectTerminalRestored(shell);
  }
}

struct BrokenFileCase {
  const char* name;
  uint16_t version;
  const char* versionLine;
};

TEST(StartupE2eTest, ALaterInvalidVersionEndsTheRunWithTheLoadingLinesLeftOnTheScreen) {
  const BrokenFileCase cases[] = {
      {"BROKEN.WK1", WorksheetWriter::kVersion2, "Version 2.x spreadsheet"},
      {"BROKEN.WKS", WorksheetWriter::kVersion1, "Version 1.x spreadsheet"},
  };
  for (const BrokenFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    WorksheetWriter w;
    w.bof(c.version).range(0, 0, 2, 4).label(0, 0, "'first part");
    w.bof(0x0405).label(1, 1, "'never shown").eof();
    ASSERT_TRUE(folder.write(c.name, w.bytes()));

    ProgramShell shell(folder.path());
    ASSERT_TRUE(shell.started()) << shell.error();
    ASSERT_TRUE(shell.run({c.name}));
    EXPECT_EQ(shell.exitStatus(), 0);
    ASSERT_TRUE(promptFollows(shell, 5));
    const std::vector<std::string> expected = {
        "GRIDLY viewer--Loading " + folder.dosPath() + "\\" + c.name + "...",
        c.versionLine,
        "Spreadsheet defined as having 5 rows, 3 cols",
        "Invalid file version.  Has to be WKS/WK1/Symphony file",
        "**** Screwed up...",
    };
    for (size_t r = 0; r < expected.size(); ++r) {
      EXPECT_EQ(shell.row(static_cast<int>(r) + 1), expected[r]) << shell.screen();
    }
    expectTerminalRestored(shell);
  }
}

TEST(StartupE2eTest, TheTopLineShowsTheKeyBarWithItsArrowGlyphsOrTheHintLineWithoutAMouse) {
  TempFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(copySample(folder, "SALES.WK1", "SALES.WK1"));
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::string program;
    std::string topLine;
  };
  const Case cases[] = {
      {"mouse", {"SALES.WK1"}, "", kKeyBar},
      {"no mouse", {"GRIDLY_NOMOUSE=1", gridlyProgram(), "SALES.WK1"}, "env", kHintLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramShell shell(folder.path());
    ASSERT_TRUE(shell.started()) << shell.error();
    ASSERT_TRUE(shell.run(c.words, c.program));
    ASSERT_TRUE(shell.rowReads(25, kSalesNarrowed));
    EXPECT_TRUE(shell.waitForRow(1, c.topLine)) << shell.screen();
    shell.keys({"Escape"});
    EXPECT_EQ(shell.exitStatus(), 0);
    EXPECT_TRUE(shell.waitForRow(25, ProgramShell::kPromptMark)) << shell.screen();
    // The sheet stays above the prompt, its top line included.
    EXPECT_EQ(shell.row(1), c.topLine);
    expectTerminalRestored(shell);
  }
}

}  // namespace
}  // namespace gridly::e2e
