// What a new user meets, on a real terminal and as a command: the line that tells, once the
// viewer is left, how much the default mode did not show; whole rows in --text and in copies
// when everything is shown; a one-column sheet's CSV as Python's csv module reads it; names
// with letters the code page lacks; a working folder deeper than the system's path limit; a
// copy to the home folder by "~/"; and the GNU words --help, --version and an unknown
// option. Each runs in a fresh folder, in a shell in tmux.

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gridly_run.h"
#include "support/row_text.h"
#include "worksheet_writer.h"

namespace gridly::e2e {
namespace {

const char kHiddenNotice[] =
    "gridly: 2 formula cells were not shown and 10 cells were cut; /ALL shows them (or "
    "SHOWALL=ON in ZEPH.INI)";

// Two formulas in B2 and B3 and a number in each of the 30 columns of row 1, in a RANGE of
// A1..AD100: by default the cell limit keeps A1..T100, so U1..AD1 are cut.
std::string hidingSheet() {
  WorksheetWriter w;
  w.bof().range(0, 0, 29, 99);
  for (int col = 0; col < 30; ++col) {
    w.integer(col, 0, static_cast<int16_t>(col + 1), formats::fixed(0));
  }
  w.formula(1, 1, 2.5).formula(1, 2, 3.5);
  return w.eof().bytes();
}

// Alt-D, then F or S, and the name typed at the prompt; the copy is written once the
// bottom row reads `after` again.
::testing::AssertionResult copy(ProgramShell& pane, const std::string& which,
                                const std::string& name, const std::string& after) {
  pane.keys({"M-d"});
  if (!pane.waitForRow(25, "COPY <F>ile or <S>creen (F, S, or Esc)?")) {
    return ::testing::AssertionFailure() << "no question:\n" << pane.screen();
  }
  pane.keys({which});
  if (!pane.waitForRow(25, "Enter file name to write to?")) {
    return ::testing::AssertionFailure() << "no prompt for the name:\n" << pane.screen();
  }
  pane.text(name);
  pane.keys({"Enter"});
  return pane.rowReads(25, after);
}

class NewUserE2eTest : public ProgramFolderTest {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.ok()); }
};

// The viewer's screen does not change; once it is left, the line stands below the sheet,
// on the terminal given back, and the shell's prompt after it.
TEST_F(NewUserE2eTest, LeavingTheViewerSaysWhatTheDefaultModeDidNotShow) {
  ASSERT_TRUE(folder_.write("HIDE.WK1", hidingSheet()));
  // Wide enough for the line on one row.
  std::unique_ptr<ProgramShell> pane = shell(132, 25);
  ASSERT_TRUE(pane->started());
  ASSERT_TRUE(pane->run({"HIDE.WK1"}));
  ASSERT_TRUE(pane->rowReads(2, "A1: fixed  1"));
  ASSERT_TRUE(pane->statusAfter({"Right"}, "B1: fixed  2"));
  const std::string screen = pane->screen();
  EXPECT_EQ(screen.find("gridly:"), std::string::npos) << screen;

  pane->keys({"Escape"});
  EXPECT_EQ(pane->exitStatus(), 0);
  ASSERT_TRUE(pane->waitFor(ProgramShell::kPromptMark));
  const std::vector<std::string> rows = pane->rows();
  size_t notice = rows.size();
  for (size_t r = 0; r < rows.size(); ++r) {
    if (trimmed(rows[r]) == kHiddenNotice) notice = r;
  }
  ASSERT_LT(notice, rows.size()) << pane->screen();
  // The sheet above it (scrolled up by the line), the prompt below it.
  EXPECT_EQ(trimmed(rows[1]).substr(0, 17), "        A       B") << pane->screen();
  EXPECT_EQ(trimmed(rows[2]).substr(0, 12), "1          1") << pane->screen();
  ASSERT_LT(notice + 1, rows.size());
  EXPECT_EQ(trimmed(rows[notice + 1]), ProgramShell::kPromptMark) << pane->screen();
  expectTerminalRestored(*pane);
}

TEST_F(NewUserE2eTest, EverythingShownOrNothingLeftOutSaysNothing) {
  ASSERT_TRUE(folder_.write("HIDE.WK1", hidingSheet()));
  ASSERT_TRUE(folder_.write(
      "PLAIN.WK1",
      WorksheetWriter().bof().range(0, 0, 0, 0).integer(0, 0, 7, formats::fixed(0)).eof().bytes()));
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"HIDE.WK1", "/ALL"}, std::vector<std::string>{"PLAIN.WK1"}}) {
    std::unique_ptr<ProgramShell> pane = shell(132, 25);
    ASSERT_TRUE(pane->started());
    ASSERT_TRUE(pane->run(words));
    ASSERT_TRUE(pane->waitFor("Max: "));
    pane->keys({"Escape"});
    EXPECT_EQ(pane->exitStatus(), 0);
    ASSERT_TRUE(promptFollows(*pane, 24));
    EXPECT_EQ(pane->screen().find("gridly:"), std::string::npos) << pane->screen();
  }
}

TEST_F(NewUserE2eTest, TextThatCutsASheetSaysSoOnStandardError) {
  ASSERT_TRUE(folder_.write("HIDE.WK1", hidingSheet()));
  EXPECT_EQ(command("\"$0\" --text HIDE.WK1 > cut.txt 2> cut.err"), 0);
  EXPECT_EQ(file("cut.err"),
            "gridly: 2 formula cells were not written and 10 cells were cut; /ALL shows them (or "
            "SHOWALL=ON in ZEPH.INI)\n");
  EXPECT_EQ(file("cut.txt").substr(0, 9), "       1 ");
  EXPECT_EQ(command("\"$0\" --text HIDE.WK1 /ALL > all.txt 2> all.err"), 0);
  EXPECT_EQ(file("all.err"), "");
}

// The name of a column below 52: A-Z, AA-AZ.
std::string letters(int col) {
  return col < 26 ? std::string(1, static_cast<char>('A' + col))
                  : "A" + std::string(1, static_cast<char>('A' + col - 26));
}

// 30 columns of 9 (the file's default width), 3 rows of labels naming their cells: 270
// characters a row, past the 200 a copy holds by default.
std::string wideSheet() {
  std::string window1(32, '\0');
  window1[4] = static_cast<char>(formats::kGeneral);
  window1[6] = 9;
  WorksheetWriter w;
  w.bof().range(0, 0, 29, 2).record(record_types::kWindow1, window1);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 30; ++col) {
      w.label(col, row, "'" + letters(col) + std::to_string(row + 1));
    }
  }
  return w.eof().bytes();
}

// What a row of it holds from column A: each label in its 9 characters, trailing blanks
// dropped as --text drops them.
std::string wideRow(int row, int columns) {
  std::string line;
  for (int col = 0; col < columns; ++col) {
    std::string cell = letters(col) + std::to_string(row + 1);
    cell.resize(9, ' ');
    line += cell;
  }
  return trimmed(line);
}

TEST_F(NewUserE2eTest, EverythingShownWritesWholeRowsAndTheDefaultItsTwoHundredCharacters) {
  ASSERT_TRUE(folder_.write("WIDE.WK1", wideSheet()));
  EXPECT_EQ(command("\"$0\" --text WIDE.WK1 /ALL > all.txt && \"$0\" --text WIDE.WK1 > cut.txt"),
            0);
  EXPECT_EQ(file("all.txt"), wideRow(0, 30) + "\n" + wideRow(1, 30) + "\n" + wideRow(2, 30) + "\n");
  // By default the columns are 8 wide and the line ends at its 200th character, after Y.
  std::string cut;
  for (int row = 0; row < 3; ++row) {
    std::string line;
    for (int col = 0; col < 25; ++col) {
      std::string cell = letters(col) + std::to_string(row + 1);
      cell.resize(8, ' ');
      line += cell;
    }
    cut += trimmed(line) + "\n";
  }
  EXPECT_EQ(file("cut.txt"), cut);

  // A copy of the whole sheet from the viewer, everything shown: the same rows, CR LF.
  std::unique_ptr<ProgramShell> pane = shell();
  ASSERT_TRUE(pane->started());
  ASSERT_TRUE(pane->run({"WIDE.WK1", "/ALL"}));
  ASSERT_TRUE(pane->waitFor("Max: AD3"));
  ASSERT_TRUE(copy(*pane, "f", "COPY.TXT", pane->row(25)));
  pane->keys({"Escape"});
  EXPECT_EQ(pane->exitStatus(), 0);
  std::string copy;
  for (int row = 0; row < 3; ++row) {
    std::string line = wideRow(row, 30);
    line.resize(270, ' ');
    copy += line + "\r\n";
  }
  EXPECT_EQ(file("COPY.TXT"), copy);
}

// Python's csv module, an independent reader: an empty line would be a record of no fields.
TEST_F(NewUserE2eTest, AOneColumnSheetsEmptyRowsAreRecordsOfOneField) {
  if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/python3 here";
  WorksheetWriter w;
  w.bof().range(0, 0, 0, 5).label(0, 0, "'Name").label(0, 2, "'Smith, J.").label(0, 5, "'end");
  ASSERT_TRUE(folder_.write("ONE.WK1", w.eof().bytes()));
  EXPECT_EQ(command("\"$0\" --csv ONE.WK1 > one.csv && /usr/bin/python3 -c 'import csv, sys; "
                    "print(repr(list(csv.reader(open(\"one.csv\", newline=\"\")))))' > read.txt"),
            0);
  EXPECT_EQ(file("one.csv"), "Name\n\"\"\n\"Smith, J.\"\n\"\"\n\"\"\nend\n");
  EXPECT_EQ(file("read.txt"), "[['Name'], [''], ['Smith, J.'], [''], [''], ['end']]\n");
}

// A letter the code page lacks is "_" in an 8.3 form, which must not stand in for it.
TEST_F(NewUserE2eTest, ANameWithALetterTheCodePageLacksReachesOnlyItsOwnFile) {
  ASSERT_TRUE(folder_.write(
      "\xC3\xB8.wk1",
      WorksheetWriter().bof().range(0, 0, 0, 0).label(0, 0, "'o slash").eof().bytes()));
  ASSERT_TRUE(folder_.write(
      "_.wk1", WorksheetWriter().bof().range(0, 0, 0, 0).label(0, 0, "'underscore").eof().bytes()));
  EXPECT_EQ(command("\"$0\" --text \xC3\xB8.wk1 > own.txt"), 0);
  EXPECT_EQ(file("own.txt"), "o slash\n");
  for (const char* typed : {"\xC3\x98.WK1", "\xC3\x80.WK1", "\xC5\x81.WK1", "\xE4\xB8\xAD.wk1"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(command(std::string("\"$0\" --text ") + typed + " > other.txt 2> other.err"), 2);
    EXPECT_EQ(file("other.txt"), "");
    EXPECT_EQ(file("other.err"),
              "No files found matching " + folder_.dosPath() +
                  "\\_.WK1 file specification.\nSay \"GRIDLY /?\" to get help.\n");
  }
  // The viewer alike: the name that is there opens, the other is not found.
  std::unique_ptr<ProgramShell> pane = shell();
  ASSERT_TRUE(pane->started());
  ASSERT_TRUE(pane->run({"\xC3\x98.WK1"}));
  EXPECT_EQ(pane->exitStatus(), 2);
  ASSERT_TRUE(pane->run({"\xC3\xB8.wk1"}));
  ASSERT_TRUE(pane->rowReads(2, "A1: 'o slash"));
  pane->keys({"Escape"});
  EXPECT_EQ(pane->exitStatus(), 0);
}

// A working folder whose path is longer than the system takes in one call: entered by the
// shell a part at a time, as a user gets there.
TEST_F(NewUserE2eTest, AWorkingFolderPastThePathLimitFindsAndWritesItsFiles) {
  std::string path;
  for (int level = 0; level < 45; ++level) {
    path += (level ? "/" : "") + std::string(98, 'd') + std::to_string(10 + level);
  }
  ASSERT_GT(folder_.path().size() + path.size(), 4096u);
  // mkdir -p and cd by parts that each stay short, from a script the shell reads itself (a
  // typed line that long would not fit the terminal's line); the quotes keep the typed line
  // from reading "entered".
  std::string enter;
  for (size_t start = 0; start < path.size();) {
    size_t end = std::min(path.size(), start + 2000);
    end = end == path.size() ? end : path.rfind('/', end);
    const std::string part = path.substr(start, end - start);
    // -P: the shell's own idea of the path would pass the limit.
    enter += "mkdir -p " + part + " && cd -P " + part + " && ";
    start = end + 1;
  }
  std::unique_ptr<ProgramShell> pane = shell();
  ASSERT_TRUE(pane->started());
  ASSERT_TRUE(
      folder_.write("enter.sh", enter + "cp " + samplesFolder() + "/SALES.WK1 'sales long.wk1'\n"));
  pane->text(". ./enter.sh && echo ent''ered");
  pane->keys({"Enter"});
  ASSERT_TRUE(pane->waitFor("entered")) << pane->screen();
  const std::string out = folder_.file("deep.txt");
  ASSERT_TRUE(pane->run(
      {"-c", "\"$0\" --text 'sales long.wk1' > " + out + "; \"$0\" --text '*.WK1' >> " + out,
       gridlyProgram()},
      "/bin/sh"));
  EXPECT_EQ(pane->exitStatus(), 0);
  const std::string text = file("deep.txt");
  EXPECT_EQ(text.rfind("Quarterly sales, first quarter 1993", 0), 0u) << text.substr(0, 200);
  // The long name, and the search by its 8.3 form, each wrote the sheet.
  EXPECT_EQ(text.size() % 2, 0u);
  EXPECT_EQ(text.substr(0, text.size() / 2), text.substr(text.size() / 2));

  // The viewer there, and a copy written beside the sheet.
  // The InfoLine's path is longer than the screen: the status line tells the sheet is there.
  ASSERT_TRUE(pane->run({"sales long.wk1"}));
  ASSERT_TRUE(pane->rowReads(2, "A1: 'Quarterly sales, first quarter 1993 - Acme Office Supplies"));
  ASSERT_TRUE(pane->pastNotice(25, kSalesNarrowed));
  ASSERT_TRUE(pane->waitFor("C:\\TMP\\")) << pane->screen();
  const std::string info = pane->row(25);
  EXPECT_EQ(info.rfind("C:\\TMP\\", 0), 0u) << info;
  ASSERT_TRUE(copy(*pane, "s", "copy.txt", info));
  pane->keys({"Escape"});
  EXPECT_EQ(pane->exitStatus(), 0);
  ASSERT_TRUE(pane->run(
      {"-c", "head -c 35 copy.txt > " + folder_.file("copy.txt"), gridlyProgram()}, "/bin/sh"));
  EXPECT_EQ(pane->exitStatus(), 0);
  EXPECT_EQ(file("copy.txt"), "Quarterly sales, first quarter 1993");
}

// The copy dialog takes "~/" as the shell does: the home folder.
TEST_F(NewUserE2eTest, ACopyToTildeSlashGoesToTheHomeFolder) {
  ASSERT_TRUE(copySample(folder_, "SALES.WK1", "SALES.WK1"));
  ASSERT_TRUE(folder_.makeFolder("home"));
  std::unique_ptr<ProgramShell> pane = shell();
  ASSERT_TRUE(pane->started());
  ASSERT_TRUE(
      pane->run({"HOME=" + folder_.file("home"), gridlyProgram(), "SALES.WK1"}, "/usr/bin/env"));
  ASSERT_TRUE(pane->pastNotice(25, kSalesNarrowed));
  ASSERT_TRUE(pane->waitFor("SALES.WK1   created"));
  ASSERT_TRUE(copy(*pane, "s", "~/Copy.txt", pane->row(25)));
  pane->keys({"Escape"});
  EXPECT_EQ(pane->exitStatus(), 0);
  const std::optional<std::string> copy = folder_.read("home/Copy.txt");
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->substr(0, 35), "Quarterly sales, first quarter 1993");
  EXPECT_EQ(copy->size() % 202, 0u);
}

// --help and an unknown option on a terminal: printed where the cursor is, nothing
// cleared, no banner; the option's error on standard error.
TEST_F(NewUserE2eTest, TheLinuxWordsLeaveTheTerminalAsItIs) {
  std::unique_ptr<ProgramShell> pane = shell(80, 50);
  ASSERT_TRUE(pane->started());
  ASSERT_TRUE(pane->run(
      {"-c", "echo before; \"$0\" --help; echo after; \"$0\" --x 2> x.err; echo status $?",
       gridlyProgram()},
      "/bin/sh"));
  EXPECT_EQ(pane->exitStatus(), 0);
  ASSERT_TRUE(pane->waitFor("status 1"));
  const std::vector<std::string> rows = pane->rows();
  size_t at = 0;
  while (at < rows.size() && rows[at] != "before") ++at;
  ASSERT_LT(at + 1, rows.size()) << pane->screen();
  EXPECT_EQ(rows[0].rfind(ProgramShell::kPromptMark, 0), 0u) << pane->screen();
  EXPECT_EQ(rows[at + 1], "Usage: gridly [OPTION]... [FILESPEC | @LISTFILE] [SWITCH]...")
      << pane->screen();
  EXPECT_EQ(pane->screen().find("worksheet viewer"), std::string::npos) << pane->screen();
  EXPECT_EQ(file("x.err"),
            "gridly: unknown option --x\nTry 'gridly --help' for more information.\n");
  expectTerminalRestored(*pane);
}

}  // namespace
}  // namespace gridly::e2e
