// The viewer's commands on a real terminal, checked by what they write and show: copies of
// marked blocks, the whole sheet and the screen to files, the question for an existing file,
// the 50-line screen, the colours of ZEPH.INI, and printouts and page ejects to a printer port
// that is a file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "gridly_run.h"
#include "support/row_text.h"

namespace gridly::e2e {
namespace {

const char* const kCopyQuestion = "COPY <F>ile, <M>arked text, or <S>creen (F, M, S, or Esc)?";
const char* const kNameQuestion = "Enter file name to write to?";
const char* const kExistsQuestion = "File already exists (A=append, O=overwrite, Esc=stop)?";
const char* const kPrintQuestion = "PRINT <F>ile or <S>creen (F, S, or Esc)?";

/// Screen row of sheet row `row` with the columns from A: the row number, then the cells.
std::string screenRow(const KnownSheet& sheet, int row) {
  std::string number = std::to_string(row + 1);
  number.resize(4, ' ');
  return trimmed(
      (number + sheet.copyLine(row, 0, static_cast<int>(sheet.widths.size()) - 1)).substr(0, 80));
}

class CommandsE2eTest : public ::testing::Test {
 protected:
  /// Starts the program on REPORT.WK1 (`sheet`) in a pane of `rows` rows, with this
  /// ZEPH.INI in the folder when one is given.
  void start(const KnownSheet& sheet, int rows = 25,
             const std::optional<std::string>& zephIni = std::nullopt) {
    ASSERT_TRUE(folder_.ok());
    ASSERT_TRUE(folder_.write("REPORT.WK1", sheet.bytes()));
    ASSERT_TRUE(folder_.setModified("REPORT.WK1", 1993, 5, 17, 9, 5));
    if (zephIni) {
      ASSERT_TRUE(folder_.write("ZEPH.INI", *zephIni));
    }
    infoLine_ = folder_.dosPath() + "\\REPORT.WK1   created 05/17/93 09:05  Min: A1  Max: " +
                columnName(static_cast<int>(sheet.widths.size()) - 1) + std::to_string(sheet.rows);
    shell_ = std::make_unique<ProgramShell>(folder_.path(), 80, rows);
    ASSERT_TRUE(shell_->started()) << shell_->error();
    ASSERT_TRUE(shell_->run({"REPORT.WK1"}));
  }
  void startAndWait(const KnownSheet& sheet, int rows = 25,
                    const std::optional<std::string>& zephIni = std::nullopt) {
    ASSERT_NO_FATAL_FAILURE(start(sheet, rows, zephIni));
    ASSERT_TRUE(waitForSheet(25));
  }
  ::testing::AssertionResult waitForSheet(int infoRow) {
    if (shell_->waitForRow(infoRow, infoLine_)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no InfoLine on row " << infoRow << ":\n"
                                         << shell_->screen();
  }
  ::testing::AssertionResult statusAfter(const std::vector<std::string>& keys,
                                         const std::string& status) {
    return shell_->statusAfter(keys, status);
  }
  ::testing::AssertionResult bottomRowReads(const std::string& text) {
    return shell_->rowReads(25, text);
  }

  TempFolder folder_;
  std::string infoLine_;
  std::unique_ptr<ProgramShell> shell_;
};

TEST_F(CommandsE2eTest, CopiesWriteTheCellsAsLinesOf200CharactersAndAskBeforeAnExistingFile) {
  ASSERT_NO_FATAL_FAILURE(startAndWait(kReportSheet));
  // The block from B2 to D4, marked on its two corners.
  ASSERT_TRUE(statusAfter({"Down", "Right", "M-b"}, "B2: 'B2"));
  ASSERT_TRUE(statusAfter({"Down", "Down", "Right", "Right", "M-b"}, "D4: fixed  41"));
  const std::string block = kReportSheet.copyLines(1, 3, 1, 3);
  const std::string screen = kReportSheet.copyLines(0, 20, 0, 7);  // H is cut off, copied whole
  const std::string whole = kReportSheet.copyLines(0, 29, 0, 7);
  struct Copy {
    const char* what;  ///< the answer to the first question
    const char* name;
    const char* existing;  ///< the answer to the existing-file question; null: none asked
    std::string contents;  ///< the file afterwards
  };
  const Copy copies[] = {
      {"m", "BLOCK.TXT", nullptr, block}, {"m", "BLOCK.TXT", "a", block + block},
      {"M", "BLOCK.TXT", "o", block},     {"m", "BLOCK.TXT", "Escape", block},
      {"f", "SHEET.TXT", nullptr, whole}, {"s", "SCREEN.TXT", nullptr, screen},
  };
  for (const Copy& c : copies) {
    SCOPED_TRACE(std::string(c.what) + " " + c.name + " " + (c.existing ? c.existing : "-"));
    shell_->keys({"M-d"});
    ASSERT_TRUE(bottomRowReads(kCopyQuestion));
    shell_->keys({c.what});
    ASSERT_TRUE(bottomRowReads(kNameQuestion));
    shell_->text(c.name);
    shell_->keys({"Enter"});
    if (c.existing != nullptr) {
      ASSERT_TRUE(bottomRowReads(kExistsQuestion));
      shell_->keys({c.existing});
    }
    ASSERT_TRUE(waitForSheet(25));
    const std::optional<std::string> written = folder_.read(c.name);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->size() % 202, 0u);
    EXPECT_EQ(*written, c.contents);
  }
}

TEST_F(CommandsE2eTest, ACopyToASymbolicLinkSaysSoAndWritesNothing) {
  ASSERT_TRUE(folder_.write("KEEP.TXT", "PRECIOUS\r\n"));
  ASSERT_EQ(::symlink("KEEP.TXT", folder_.file("LINK.TXT").c_str()), 0);
  ASSERT_NO_FATAL_FAILURE(startAndWait(kReportSheet));
  for (const char* answer : {"a", "o"}) {
    SCOPED_TRACE(answer);
    shell_->keys({"M-d", "s"});
    ASSERT_TRUE(bottomRowReads(kNameQuestion));
    shell_->text("link.txt");
    shell_->keys({"Enter"});
    ASSERT_TRUE(bottomRowReads(kExistsQuestion));
    shell_->keys({answer});
    ASSERT_TRUE(bottomRowReads("Cannot write to link.txt (it is a link to another file)"));
    shell_->keys({"x"});  // ends the pause of the message
    ASSERT_TRUE(waitForSheet(25));
    EXPECT_EQ(folder_.read("KEEP.TXT"), "PRECIOUS\r\n");
  }
}

TEST_F(CommandsE2eTest, AltEShowsFortySixRowsInAFiftyLineWindowAndAgainTwentyOne) {
  const KnownSheet tall{{10, 10, 10, 10, 10, 10, 10, 10}, 60};
  ASSERT_NO_FATAL_FAILURE(startAndWait(tall, 50));
  for (int r = 26; r <= 50; ++r) EXPECT_EQ(shell_->row(r), "") << r;

  shell_->keys({"M-e"});
  ASSERT_TRUE(waitForSheet(50));
  EXPECT_EQ(shell_->row(1),
            "== Press F1 for Help, Esc to Quit ==============================================");
  for (int r = 0; r < 46; ++r) EXPECT_EQ(shell_->row(r + 4), screenRow(tall, r)) << r + 4;
  // Rows below the first screen are reached without scrolling now.
  EXPECT_TRUE(statusAfter({"End"}, "G46: 'G46"));
  EXPECT_EQ(shell_->row(4), screenRow(tall, 0));

  shell_->keys({"M-e"});
  ASSERT_TRUE(waitForSheet(25));
  EXPECT_EQ(shell_->row(1),
            "== [F1=Help] [Esc] [Alt-L] [Alt-C] [Alt-P] [PgUp] [PgDn] [Home] [End] ← → ↑ ↓ ==");
  // The cursor, on row 46, stays on the screen: it is now the screen's last row.
  EXPECT_EQ(shell_->row(2), "G46: 'G46");
  for (int r = 0; r < 21; ++r) EXPECT_EQ(shell_->row(r + 4), screenRow(tall, r + 25)) << r + 4;
  for (int r = 26; r <= 50; ++r) EXPECT_EQ(shell_->row(r), "") << r;
  EXPECT_TRUE(statusAfter({"Home"}, "A26: 'A26"));
  EXPECT_TRUE(statusAfter({"PgUp"}, "A5: 'A5"));
  EXPECT_EQ(shell_->row(4), screenRow(tall, 4));
}

TEST_F(CommandsE2eTest, AltEOnATwentyFiveRowWindowKeepsTheLinesAndGivesUpTheKeyBar) {
  const KnownSheet tall{{10, 10, 10, 10, 10, 10, 10, 10}, 60};
  ASSERT_NO_FATAL_FAILURE(startAndWait(tall, 25));
  const std::string hint =
      "== Press F1 for Help, Esc to Quit ==============================================";
  // As on a PC without EGA or VGA: 25 lines stay, the hint line takes the key bar's place,
  // and a second Alt-E does the same again.
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE("Alt-E pressed " + std::to_string(press) + " times");
    shell_->keys({"M-e"});
    ASSERT_TRUE(shell_->rowReads(1, hint));
    ASSERT_TRUE(waitForSheet(25));
    for (int r = 0; r < 21; ++r) EXPECT_EQ(shell_->row(r + 4), screenRow(tall, r)) << r + 4;
  }
  // The columns of the key bar still act when clicked: PgDn.
  shell_->click(1, 52);
  ASSERT_TRUE(shell_->rowReads(2, "A22: 'A22"));
  EXPECT_EQ(shell_->row(1), hint);
}

struct Colours {
  int fg, bg;
};

struct ColourCase {
  const char* name;
  std::optional<std::string> zephIni;
  const char* invalidLine;  ///< the line reported while ZEPH.INI is read
  Colours cell, frame, mark;
};

TEST(CommandsE2eColourTest, AColorLineOfZephIniChangesTheColoursOfTheScreen) {
  const ColourCase cases[] = {
      {"no ZEPH.INI", std::nullopt, nullptr, {15, 0}, {15, 1}, {15, 7}},
      {"a COLOR line",
       "; the colours\nCOLOR=142,153,004,143\nBOGUS LINE\n",
       "BOGUS LINE",
       {14, 2},
       {15, 3},
       {0, 4}},
      {"COLOR in small letters",
       "color=142,153,004,143\n",
       "color=142,153,004,143",
       {15, 0},
       {15, 1},
       {15, 7}},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    ASSERT_TRUE(folder.write("REPORT.WK1", kReportSheet.bytes()));
    if (c.zephIni) {
      ASSERT_TRUE(folder.write("ZEPH.INI", *c.zephIni));
    }
    ProgramShell shell(folder.path());
    ASSERT_TRUE(shell.started()) << shell.error();
    ASSERT_TRUE(shell.run({"REPORT.WK1"}));
    if (c.invalidLine != nullptr) {
      // The bad line holds the start-up for a few seconds, or until a key: long enough to
      // see which file is being read.
      ASSERT_TRUE(
          shell.waitForRow(3, std::string("Invalid record type in ZEPH.INI: ") + c.invalidLine))
          << shell.screen();
      EXPECT_EQ(shell.row(2), "Using ZEPH.INI...");
      shell.keys({"Space"});
    }
    ASSERT_TRUE(shell.waitFor("Max: H30")) << shell.screen();
    // A1 marked, the cursor on B1.
    shell.keys({"M-b", "Right"});
    ASSERT_TRUE(shell.waitForRow(2, "B1: 'B1")) << shell.screen();
    const auto cells = shell.tmux().captureCells();
    ASSERT_GE(cells.size(), 25u);
    const struct {
      const char* what;
      int row, col;
      Colours colours;
    } spots[] = {
        {"StatusLine", 2, 60, c.cell},  {"column letters", 3, 1, c.frame},
        {"row number", 10, 2, c.frame}, {"sheet cell", 10, 40, c.cell},
        {"marked cell", 4, 5, c.mark},  {"cursor cell", 4, 15, c.frame},
        {"InfoLine", 25, 1, c.frame},   {"top line", 1, 30, c.frame},
    };
    for (const auto& spot : spots) {
      SCOPED_TRACE(spot.what);
      ASSERT_GE(cells[spot.row - 1].size(), static_cast<size_t>(spot.col));
      const PaneCell& cell = cells[spot.row - 1][spot.col - 1];
      EXPECT_EQ(cell.fg, terminalColour(spot.colours.fg));
      EXPECT_EQ(cell.bg, terminalColour(spot.colours.bg));
    }
    shell.keys({"Escape"});
    EXPECT_EQ(shell.exitStatus(), 0);
  }
}

TEST_F(CommandsE2eTest, PrintoutsAndPageEjectsToAFilePortGoAfterEachOther) {
  ASSERT_NO_FATAL_FAILURE(startAndWait(
      kReportSheet, 25,
      "PORT=OUT.PRN\nINITT=/027N\nINITW=/027W\nAFTERF=[full]/012\nAFTERP=[part]/012\n"));
  // Eight columns of 10 make 80 characters: a wide printout.
  ASSERT_EQ(kReportSheet.widthOf(0, 7), 80);
  const std::string whole = "\x1bW" + kReportSheet.copyLines(0, 29, 0, 7) + "[full]\f";
  const std::string screen = "\x1bW" + kReportSheet.copyLines(0, 20, 0, 7) + "[part]\f";
  std::string expected;
  for (const auto& [what, printout] : {std::pair{"f", whole}, {"f", whole}, {"s", screen}}) {
    SCOPED_TRACE(what);
    shell_->keys({"M-p"});
    ASSERT_TRUE(bottomRowReads(kPrintQuestion));
    shell_->keys({what});
    ASSERT_TRUE(waitForSheet(25));
    expected += printout;
    EXPECT_EQ(folder_.read("OUT.PRN"), expected);
  }
  // The page eject changes nothing on the screen; the move after it shows it was handled.
  shell_->keys({"C-f"});
  ASSERT_TRUE(statusAfter({"Down"}, "A2: 'A2"));
  EXPECT_EQ(folder_.read("OUT.PRN"), expected + "\f\r\n");
  shell_->keys({"C-f"});
  ASSERT_TRUE(statusAfter({"Up"}, "A1: 'A1"));
  EXPECT_EQ(folder_.read("OUT.PRN"), expected + "\f\r\n\f\r\n");
}

}  // namespace
}  // namespace gridly::e2e
