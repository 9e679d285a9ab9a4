// gridly --find from the shell: the lines it prints for a folder of sheets, its exit codes,
// and its behaviour in pipes, each run by a shell in tmux as a user would run it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gridly_run.h"
#include "worksheet_writer.h"

namespace gridly::e2e {
namespace {

const std::string kRefusal = "gridly: standard output could not be written\n";

// A sheet whose B2 says "Invoice <number>" (right-aligned in 12 columns) and whose C3
// holds <amount> in the fixed format with 2 places.
std::string invoice(int number, double amount) {
  return WorksheetWriter()
      .bof()
      .range(0, 0, 2, 2)
      .colw1(1, 12)
      .label(0, 0, "'Acme Office Supplies")
      .label(1, 1, "\"Invoice " + std::to_string(number))
      .number(2, 2, amount, formats::fixed(2))
      .eof()
      .bytes();
}

class FindE2eTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    ASSERT_TRUE(folder_.makeFolder("shelf"));
    ASSERT_TRUE(folder_.write("shelf/jan.wk1", invoice(1234, 99.5)));
    ASSERT_TRUE(folder_.write("shelf/feb.wk1", invoice(1300, 1234)));
    ASSERT_TRUE(folder_.write("shelf/mar.wks", invoice(1400, 12.5)));
  }
};

TEST_F(FindE2eTest, NamesEachMatchingCellOfAFolderFileByFileAndExitsWithZero) {
  EXPECT_EQ(command("\"$0\" --find 1234 shelf > out.txt 2> err.txt"), 0);
  // The folder's files in the order of their names, each as the shell names it.
  EXPECT_EQ(file("out.txt"),
            "shelf/feb.wk1:C3:1234.00\n"
            "shelf/jan.wk1:B2:Invoice 1234\n");
  EXPECT_EQ(file("err.txt"), "");

  EXPECT_EQ(command("\"$0\" --find 'office supplies' 'shelf/*.WK?' | cut -d: -f1,2 > cut.txt"), 0);
  EXPECT_EQ(file("cut.txt"), "shelf/feb.wk1:A1\nshelf/jan.wk1:A1\nshelf/mar.wks:A1\n");

  // A file inside the current folder is named from there, however it was named; one
  // outside it from the root.
  EXPECT_EQ(command("\"$0\" --find=invoice \"$PWD/shelf/mar.wks\" > abs.txt"), 0);
  EXPECT_EQ(file("abs.txt"), "shelf/mar.wks:B2:Invoice 1400\n");
  ASSERT_TRUE(folder_.makeFolder("other"));
  ASSERT_TRUE(folder_.write("other/apr.wk1", invoice(1500, 1)));
  EXPECT_EQ(command("cd shelf && \"$0\" --find=invoice ../other/apr.wk1 > ../up.txt"), 0);
  EXPECT_EQ(file("up.txt"), folder_.path() + "/other/apr.wk1:B2:Invoice 1500\n");
}

TEST_F(FindE2eTest, TheExitCodeSaysWhatTheSearchFound) {
  ASSERT_TRUE(folder_.write("shelf/notes.wk1", "only some text, not a sheet\n"));
  struct Case {
    const char* words;
    int exitCode;
    std::string output;
    std::string errors;
  };
  const std::string shelfDos = folder_.dosPath() + "\\SHELF";
  const Case cases[] = {
      {"--find 'invoice 9' shelf/jan.wk1", 1, "", ""},
      {"--find invoice NOTHING.WK1", 2, "",
       "No files found matching " + folder_.dosPath() +
           "\\NOTHING.WK1 file specification.\nSay \"GRIDLY /?\" to get help.\n"},
      // The others are searched; the file that is no sheet is named.
      {"--find 'invoice 13' shelf", 3, "shelf/feb.wk1:B2:Invoice 1300\n",
       "gridly: " + shelfDos +
           "\\NOTES.WK1: Invalid beginning of file.  Is this really a WKS/WK1 file?\n"},
      {"--find", 1, "",
       "gridly: --find needs a text to look for\nTry 'gridly --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(command(std::string("\"$0\" ") + c.words + " > out.txt 2> err.txt"), c.exitCode);
    EXPECT_EQ(file("out.txt"), c.output);
    EXPECT_EQ(file("err.txt"), c.errors);
  }
}

TEST_F(FindE2eTest, InPipesItEndsAsCatEnds) {
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_EQ(command("\"$0\" --find invoice shelf > /dev/full 2> err.txt"), 4);
    EXPECT_EQ(file("err.txt"), kRefusal);
  }
  const std::string gone =
      "{ while [ ! -e gone ]; do sleep 0.05; done; \"$0\" --find invoice shelf 2> err.txt; "
      "echo $? > status.txt; } | { exec 0<&-; touch gone; }";
  EXPECT_TRUE(command("rm -f gone; " + gone).has_value());
  EXPECT_EQ(file("status.txt"), "141\n");  // SIGPIPE, as cat
  EXPECT_EQ(file("err.txt"), "");
  EXPECT_TRUE(command("rm -f gone; trap '' PIPE; " + gone).has_value());
  EXPECT_EQ(file("status.txt"), "4\n");
  EXPECT_EQ(file("err.txt"), kRefusal);
}

// A1..L60, every column 9 wide: A1 'Invoice list, C3 'Total, E10 1234.5, J40 'Total,
// B50 'caf<e acute>, L60 '<U umlaut>ber; the range name Amounts for E10..F12.
std::string keysSheet() {
  WorksheetWriter w;
  w.bof().range(0, 0, 11, 59);
  std::string name = "Amounts";
  name.resize(16, '\0');
  w.record(record_types::kName, name + WorksheetWriter::word(4) + WorksheetWriter::word(9) +
                                    WorksheetWriter::word(5) + WorksheetWriter::word(11));
  for (int col = 0; col < 12; ++col) w.colw1(col, 9);
  w.label(0, 0, "'Invoice list")
      .label(2, 2, "'Total")
      .number(4, 9, 1234.5, formats::fixed(2))
      .label(9, 39, "'Total")
      .label(1, 49, "'caf\x82")
      .label(11, 59,
             "'\x9A"
             "ber");
  return w.eof().bytes();
}

class FindKeysE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    ASSERT_TRUE(folder_.write("FIND.WK1", keysSheet()));
    shell_ = std::make_unique<ProgramShell>(folder_.path());
    ASSERT_TRUE(shell_->started()) << shell_->error();
    ASSERT_TRUE(shell_->run({"FIND.WK1"}));
    ASSERT_TRUE(shell_->waitFor("Min: A1  Max: L60")) << shell_->screen();
    infoLine_ = shell_->row(25);
  }
  /// Asks with `key`, types `text` and Enter, and waits for the status line to read `status`.
  ::testing::AssertionResult answer(const std::string& key, const std::string& question,
                                    const std::string& text, const std::string& status) {
    shell_->keys({key});
    if (!shell_->waitForRow(25, question)) {
      return ::testing::AssertionFailure() << "no [" << question << "]:\n" << shell_->screen();
    }
    shell_->text(text);
    shell_->keys({"Enter"});
    return shell_->rowReads(2, status);
  }

  TempFolder folder_;
  std::unique_ptr<ProgramShell> shell_;
  std::string infoLine_;
};

TEST_F(FindKeysE2eTest, SlashFindsAndNAndShiftNGoOnAndBack) {
  ASSERT_TRUE(answer("/", "Find:", "total", "C3: 'Total"));
  EXPECT_TRUE(shell_->rowReads(25, infoLine_));
  // Off the screen: the found cell becomes the top left one.
  EXPECT_TRUE(shell_->statusAfter({"n"}, "J40: 'Total"));
  EXPECT_TRUE(shell_->rowReads(3, "        J        K        L"));
  EXPECT_TRUE(shell_->rowReads(4, "40  Total"));
  // Past the end the search goes on from the top, and says so.
  EXPECT_TRUE(shell_->statusAfter({"n"}, "C3: 'Total"));
  EXPECT_TRUE(shell_->rowReads(25, "Search wrapped to the top: total"));
  EXPECT_TRUE(shell_->statusAfter({"N"}, "J40: 'Total"));
  EXPECT_TRUE(shell_->rowReads(25, "Search wrapped to the bottom: total"));
  // The last text is offered again; a text of no cell leaves the cursor.
  shell_->keys({"/"});
  ASSERT_TRUE(shell_->rowReads(25, "Find: total"));
  shell_->keys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
  shell_->text("zzz");
  shell_->keys({"Enter"});
  EXPECT_TRUE(shell_->rowReads(25, "Not found: zzz"));
  EXPECT_TRUE(shell_->rowReads(2, "J40: 'Total"));
  // Alt-F asks too; Esc gives up and the InfoLine comes back.
  shell_->keys({"M-f"});
  ASSERT_TRUE(shell_->rowReads(25, "Find: zzz"));
  shell_->keys({"Escape"});
  EXPECT_TRUE(shell_->rowReads(25, infoLine_));
  EXPECT_TRUE(shell_->rowReads(2, "J40: 'Total"));
  // A letter outside ASCII, typed as the terminal sends it, in the other case.
  shell_->keys({"M-f", "BSpace", "BSpace", "BSpace"});
  shell_->text("CAFÉ");
  shell_->keys({"Enter"});
  EXPECT_TRUE(shell_->rowReads(2, "B50: 'café"));
}

TEST_F(FindKeysE2eTest, F5GoesToACellAndCtrlHomeAndCtrlEndToTheCorners) {
  ASSERT_TRUE(answer("F5", "Go to:", "$e$10", "E10: fixed  1234.5"));
  ASSERT_TRUE(answer("F5", "Go to:", "c3", "C3: 'Total"));
  ASSERT_TRUE(answer("F5", "Go to:", "AMOUNTS", "E10: fixed  1234.5"));
  ASSERT_TRUE(answer("F5", "Go to:", "zz99999", "L60: 'Über"));
  EXPECT_EQ(shell_->row(4).substr(0, 4), "60  ");
  ASSERT_TRUE(answer("F5", "Go to:", "no such", "L60: 'Über"));
  EXPECT_TRUE(shell_->rowReads(25, "Not a cell or a range name: no such"));
  EXPECT_TRUE(shell_->statusAfter({"C-Home"}, "A1: 'Invoice list"));
  EXPECT_TRUE(shell_->rowReads(4, "1   Invoice list"));
  EXPECT_TRUE(shell_->statusAfter({"C-End"}, "L60: 'Über"));
}

TEST(FindKeysFitE2eTest, InAWindowOfItsOwnSizeTheQuestionStandsOnItsLastRow) {
  TempFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(folder.write("FIND.WK1", keysSheet()));
  ProgramShell shell(folder.path(), 120, 40);
  ASSERT_TRUE(shell.started()) << shell.error();
  ASSERT_TRUE(shell.run({"FIND.WK1", "/FIT"}));
  ASSERT_TRUE(shell.waitFor("Min: A1  Max: L60")) << shell.screen();
  shell.keys({"/"});
  ASSERT_TRUE(shell.rowReads(40, "Find:"));
  shell.text("total");
  shell.keys({"Enter"});
  EXPECT_TRUE(shell.rowReads(2, "C3: 'Total"));
  // 36 rows of the sheet: row 40 is below them, and becomes the top row; every column
  // fits, so J stays where it is, from screen column 86.
  EXPECT_TRUE(shell.statusAfter({"n"}, "J40: 'Total"));
  std::string row40 = "40";
  row40.resize(85, ' ');
  EXPECT_TRUE(shell.rowReads(4, row40 + "Total"));
  ASSERT_TRUE(shell.statusAfter({"F5"}, "J40: 'Total"));
  ASSERT_TRUE(shell.rowReads(40, "Go to:"));
  shell.text("b2");
  shell.keys({"Enter"});
  EXPECT_TRUE(shell.rowReads(2, "B2:"));
  shell.keys({"q"});
  EXPECT_EQ(shell.exitStatus(), 0);
}

TEST_F(FindKeysE2eTest, TheHelpScreenNamesTheNewKeysAndQLeaves) {
  shell_->keys({"F1"});
  EXPECT_TRUE(shell_->rowReads(
      13, "  Ctrl-Left/Ctrl-Right shrink/grow col     / or Alt-F find text, n/N next/prev"));
  EXPECT_TRUE(shell_->rowReads(
      14, "  Alt-O     restore original column widths F5     go to cell or range name"));
  EXPECT_TRUE(shell_->rowReads(
      15, "  C-PgUp/C-PgDn prev/next file in list     C-Home/C-End  first/last cell"));
  EXPECT_TRUE(
      shell_->rowReads(16, "  Esc       leave program                  q      leave program"));
  shell_->keys({"Space"});
  ASSERT_TRUE(shell_->rowReads(25, infoLine_));
  shell_->keys({"q"});
  EXPECT_EQ(shell_->exitStatus(), 0);
  EXPECT_TRUE(promptFollows(*shell_, 24));
}

}  // namespace
}  // namespace gridly::e2e
