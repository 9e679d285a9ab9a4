/*
 * Runs whole --find commands through runGridly against worksheets built in memory, and compares
 * the exit code, standard output and error output with exact text. Files and the current directory
 * are set up first, then the command tail is run. Cases whose words hold blanks or are empty start
 * from an argv array, which commandTailOf turns into that tail. A match prints as path, cell
 * address and shown text, parted by colons.
 */
#include "startup/find_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "startup/command_line.h"
#include "startup/export_run.h"
#include "startup/output_failure.h"
#include "startup/startup.h"
#include "support/plain_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

constexpr uint8_t kAdd = 0x09;

// A1 names the sheet; B2 says "Invoice <number>", right-aligned in its 12 columns; C3 holds
// 1234.5 in the fixed format with 2 places; A4 the formula +C3+1 (1235.5).
std::string invoiceSheet(const std::string& name, int number) {
  // The code is postfix: both operands, then the operator, then the end mark. The reference is
  // relative to the formula's own cell, A4 (column 0, row 3), so 2 columns right and 1 row up
  // gives C3.
  const std::string formula = FormulaCode()
                                  .cell(FormulaCode::relative(2), FormulaCode::relative(-1))
                                  .integer(1)
                                  .op(kAdd)
                                  .end()
                                  .bytes();
  // Coordinates are 0-based with the column first, so label(1, 1) is B2. The formula's result is
  // stored beside its code, so 1235.5 must stay equal to C3 plus 1. "Invoice 5" fills 9 of the 12
  // columns, which leaves alignment blanks that the search output must not show.
  return WorksheetWriter()
      .bof()
      .range(0, 0, 2, 3)
      .colw1(1, 12)
      .label(0, 0, "'" + name)
      .label(1, 1, "\"Invoice " + std::to_string(number))
      .number(2, 2, 1234.5, formats::fixed(2))
      .formulaWithCode(0, 3, 1235.5, formula, formats::fixed(1))
      .eof()
      .bytes();
}

const char kHint[] = "Say \"GRIDLY /?\" to get help.\n";
const char kGnuHint[] = "Try 'gridly --help' for more information.\n";

class FindRunTest : public ::testing::Test {
 protected:
  // Lets the tests type bare names such as a.wk1 while the expected output carries the full path
  // under C:\DATA.
  FindRunTest() { t.files.setCurrentDir("C:\\DATA"); }
  // The name also becomes the text of A1, so a search text that occurs in the file name would
  // match that cell too.
  void add(const std::string& name, int number) {
    t.files.addFile("C:\\DATA\\" + name, invoiceSheet(name, number));
  }
  int run(const std::string& tail) { return runGridly(t.program, tail); }

  PlainProgram t;
};

// B.WK1 is numbered 77, so only its C3 matches; the other two match in B2 as well, which shows the
// row order within a file.
TEST_F(FindRunTest, NamesEveryCellThatHoldsTheTextFileByFileRowByRow) {
  add("A.WK1", 1234);
  add("B.WK1", 77);
  add("C.WKS", 1234);
  EXPECT_EQ(run("--find 1234 *.wk?"), 0);
  // Each cell's text as it shows, without the blanks of its alignment: B2 holds the text as
  // a label, C3 as its number's digits.
  EXPECT_EQ(t.output(),
            "C:\\DATA\\A.WK1:B2:Invoice 1234\n"
            "C:\\DATA\\A.WK1:C3:1234.50\n"
            "C:\\DATA\\B.WK1:C3:1234.50\n"
            "C:\\DATA\\C.WKS:B2:Invoice 1234\n"
            "C:\\DATA\\C.WKS:C3:1234.50\n");
  EXPECT_EQ(t.errors(), "");
}

TEST_F(FindRunTest, ReadsEveryFileAsEverythingShownFormulasAndAll) {
  add("A.WK1", 1);
  // The formula's text names C3; its result shows 1235.5; by default a formula is not read.
  EXPECT_EQ(run("--find c3+ a.wk1"), 0);
  EXPECT_EQ(t.output(), "C:\\DATA\\A.WK1:A4:1235.5\n");
  // A second program keeps the output of this search apart from the first one's. Here the text
  // matches the formula's result, not its code.
  PlainProgram again;
  again.files.setCurrentDir("C:\\DATA");
  again.files.addFile("C:\\DATA\\A.WK1", invoiceSheet("A.WK1", 1));
  EXPECT_EQ(runGridly(again.program, "--find 1235.5 a.wk1"), 0);
  EXPECT_EQ(again.output(), "C:\\DATA\\A.WK1:A4:1235.5\n");
}

TEST_F(FindRunTest, LetterCaseIsIgnoredAndTheTextMayHoldBlanksOrLookLikeASwitch) {
  add("A.WK1", 5);
  t.files.addFile("C:\\DATA\\S.WK1",
                  WorksheetWriter()
                      .bof()
                      .range(0, 0, 0, 1)
                      .label(0, 0, "'Use /ALL here")
                      .label(0, 1, "'CAF\xC9 au lait")  // LICS, as --find reads a release 2 file
                      .eof()
                      .bytes());
  // Each word is one argv element, so "INVOICE 5" reaches commandTailOf with its blank inside.
  struct Case {
    std::vector<const char*> words;
    std::string output;
  };
  // The last case types six words after the program name. Without --find and its text that leaves
  // four, so s.wk1 is the fourth and is kept.
  const Case cases[] = {
      {{"--find", "INVOICE 5", "a.wk1"}, "C:\\DATA\\A.WK1:B2:Invoice 5\n"},
      {{"--find=invoice 5", "a.wk1"}, "C:\\DATA\\A.WK1:B2:Invoice 5\n"},
      {{"--FIND", "/all", "s.wk1"}, "C:\\DATA\\S.WK1:A1:Use /ALL here\n"},
      {{"--find", "café", "s.wk1"}, "C:\\DATA\\S.WK1:A2:CAFÉ au lait\n"},
      // after four typed words the rest are dropped, but --find and its text take no place
      {{"--find", "lait", "/mono", "/-i", "/20", "s.wk1"}, "C:\\DATA\\S.WK1:A2:CAFÉ au lait\n"},
  };
  for (const Case& c : cases) {
    PlainProgram p;
    p.files.setCurrentDir("C:\\DATA");
    p.files.addFile("C:\\DATA\\A.WK1", invoiceSheet("A.WK1", 5));
    // The pointer from contents is valid because S.WK1 was added to the fixture's files above; the
    // fixture itself is never run here.
    p.files.addFile("C:\\DATA\\S.WK1", *t.files.contents("C:\\DATA\\S.WK1"));
    std::vector<const char*> argv = {"gridly"};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    const std::string tail = commandTailOf(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(runGridly(p.program, tail), 0) << c.words[1];
    EXPECT_EQ(p.output(), c.output) << c.words[1];
    EXPECT_EQ(p.errors(), "") << c.words[1];
  }
}

TEST_F(FindRunTest, NothingFoundIsOneAndSaysNothing) {
  // These sheets say "Invoice 1" and "Invoice 2" with a blank, so invoice9 matches neither.
  add("A.WK1", 1);
  add("B.WK1", 2);
  EXPECT_EQ(run("--find invoice9 *.wk1"), kExitNothingMatched);
  EXPECT_EQ(t.output(), "");
  EXPECT_EQ(t.errors(), "");
}

TEST_F(FindRunTest, NoFileFoundIsTwo) {
  EXPECT_EQ(run("--find invoice x.wk1"), kExitNothingFound);
  EXPECT_EQ(t.output(), "");
  EXPECT_EQ(t.errors(),
            std::string("No files found matching C:\\DATA\\X.WK1 file specification.\n") + kHint);
}

// B.WK1 has a wrong beginning and C.WK1 fails on reading. D.WK1 comes after both, so its match
// proves that the run went on, and the exit code reports the failures although matches were
// printed.
TEST_F(FindRunTest, AFileThatCannotBeReadIsThreeAndTheOthersAreStillSearched) {
  add("A.WK1", 1);
  t.files.addFile("C:\\DATA\\B.WK1", "This is a text file, not a sheet.\n");
  add("C.WK1", 1);
  t.files.makeUnreadable("C:\\DATA\\C.WK1");
  add("D.WK1", 1);
  EXPECT_EQ(run("--find invoice *.wk1"), kExitFileNotExported);
  EXPECT_EQ(t.output(), "C:\\DATA\\A.WK1:B2:Invoice 1\nC:\\DATA\\D.WK1:B2:Invoice 1\n");
  EXPECT_EQ(t.errors(),
            "gridly: C:\\DATA\\B.WK1: Invalid beginning of file.  Is this really a WKS/WK1 file?\n"
            "gridly: C:\\DATA\\C.WK1: The file could not be read\n");
}

TEST_F(FindRunTest, AnOutputThatFailsStopsTheRunWithFour) {
  add("A.WK1", 1);
  add("B.WK1", 1);
  // Ten characters are let through, which cuts the first result line after "C:\DATA\A.".
  t.out.failAfter(10);
  EXPECT_EQ(run("--find invoice *.wk1"), kExitOutputFailed);
  EXPECT_EQ(t.errors(), "gridly: standard output could not be written\n");
  EXPECT_EQ(t.output(), "C:\\DATA\\A.");
  EXPECT_EQ(t.files.readOpenings("C:\\DATA\\B.WK1"), 0);  // the run stopped at once
}

TEST_F(FindRunTest, WithoutATextToLookForItIsAMistake) {
  struct Case {
    std::vector<const char*> words;
  };
  // The text is missing in five ways: no word after --find, --find as the last word, an empty
  // word, only blanks, and nothing after the equals sign.
  const Case cases[] = {{{"--find"}},
                        {{"a.wk1", "--find"}},
                        {{"--find", "", "a.wk1"}},
                        {{"--find", "  ", "a.wk1"}},
                        {{"--find=", "a.wk1"}}};
  for (const Case& c : cases) {
    PlainProgram p;
    p.files.setCurrentDir("C:\\DATA");
    p.files.addFile("C:\\DATA\\A.WK1", invoiceSheet("A.WK1", 1));
    std::vector<const char*> argv = {"gridly"};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    const std::string tail = commandTailOf(static_cast<int>(argv.size()), argv.data());
    // The tail labels a failure here because the first case has a single word, so words[1] would
    // be out of range.
    EXPECT_EQ(runGridly(p.program, tail), 1) << tail;
    EXPECT_EQ(p.output(), "") << tail;
    EXPECT_EQ(p.errors(), std::string("gridly: --find needs a text to look for\n") + kGnuHint)
        << tail;
    // The mistake is reported before the named file is opened.
    EXPECT_EQ(p.files.readOpenings("C:\\DATA\\A.WK1"), 0) << tail;
  }
}

TEST_F(FindRunTest, ALineIsOneLineWhateverTheCellHolds) {
  // A label with a line feed and an escape in it, and one whose prefix shows nothing.
  const std::string bytes = WorksheetWriter()
                                .bof()
                                .range(0, 0, 0, 1)
                                .label(0, 0, "'two\nlines \x1B[2J here")
                                .label(0, 1, "|lines left out of printouts")
                                .eof()
                                .bytes();
  for (bool utf8 : {true, false}) {
    PlainProgram p(utf8);
    p.files.addFile("C:\\L.WK1", bytes);
    EXPECT_EQ(runGridly(p.program, "--find lines c:\\l.wk1"), 0);
    const std::string expected = utf8 ? "C:\\L.WK1:A1:two◙lines ←[2J here\n"
                                        "C:\\L.WK1:A2:lines left out of printouts\n"
                                      : "C:\\L.WK1:A1:two\x0Alines \x1B[2J here\n";
    if (utf8) {
      EXPECT_EQ(p.output(), expected);
    } else {
      // The control codes take their ASCII stand-ins.
      const std::string out = p.output();
      EXPECT_EQ(out.find('\x1B'), std::string::npos) << out;
      // Two matches must give exactly two line feeds; a third would mean that the one inside the
      // label got through and split its line.
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
      EXPECT_EQ(out.substr(out.find("A2:")), "A2:lines left out of printouts\n");
    }
  }
}

}  // namespace
}  // namespace gridly
