/*
 * Checks the notice that counts the formula cells and cut cells a run left out. One test feeds
 * counts to HiddenData by hand and compares the text. The others put a worksheet with known losses
 * into the fake file system, run the viewer or the text and CSV output on it, and read
 * closingNotice() from the same program object afterwards. Keys and options have to be set before
 * the run.
 */
#include "startup/hidden_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/key_code.h"
#include "startup/file_cycle.h"
#include "startup/startup.h"
#include "support/plain_program.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

const char kHow[] = "; /ALL shows them (or SHOWALL=ON in ZEPH.INI)";

TEST(HiddenDataTest, TheNoticeSaysWhatWasLeftOutAndHowToSeeIt) {
  // The arguments of one record() call. The file number is the key: a later record for the same
  // file replaces the earlier one, so {1, 3, 0} and then {1, 0, 0} leave nothing to tell.
  struct Recorded {
    int file;
    int formulas;
    int cut;
  };
  // The number of files counts only those that hid something, and is left off when that is one: 3
  // + 0 + 4 formulas from three files give 7 "in 2 files". Twice INT_MAX is 4294967294, more than
  // an int holds.
  const struct {
    const char* name;
    std::vector<Recorded> recorded;
    bool exported;
    std::string notice;
  } cases[] = {
      {"nothing recorded", {}, false, ""},
      {"nothing hidden", {{1, 0, 0}, {2, 0, 0}}, false, ""},
      {"both",
       {{1, 1426, 16269}},
       false,
       std::string("gridly: 1426 formula cells were not shown and 16269 cells were cut") + kHow},
      {"formulas alone",
       {{1, 1426, 0}},
       false,
       std::string("gridly: 1426 formula cells were not shown") + kHow},
      {"cut cells alone",
       {{1, 0, 15996}},
       false,
       std::string("gridly: 15996 cells were cut") + kHow},
      {"one of each",
       {{1, 1, 1}},
       false,
       std::string("gridly: 1 formula cell was not shown and 1 cell was cut") + kHow},
      {"written as text",
       {{1, 3, 2}},
       true,
       std::string("gridly: 3 formula cells were not written and 2 cells were cut") + kHow},
      {"several files add up",
       {{1, 3, 0}, {2, 0, 0}, {3, 4, 10}},
       false,
       std::string("gridly: 7 formula cells were not shown and 10 cells were cut (in 2 files)") +
           kHow},
      {"a file shown again counts once",
       {{1, 3, 0}, {2, 5, 0}, {1, 3, 0}},
       false,
       std::string("gridly: 8 formula cells were not shown (in 2 files)") + kHow},
      {"a file that hides nothing now counts no more", {{1, 3, 0}, {1, 0, 0}}, false, ""},
      {"counts past 32 bits",
       {{1, INT_MAX, 0}, {2, INT_MAX, 0}},
       false,
       std::string("gridly: 4294967294 formula cells were not shown (in 2 files)") + kHow},
  };
  for (const auto& c : cases) {
    HiddenData hidden;
    for (const Recorded& r : c.recorded) hidden.record(r.file, r.formulas, r.cut);
    EXPECT_EQ(hidden.notice(c.exported), c.notice) << c.name;
  }
}

// Two formulas in B2 and B3, and 30 numbers in row 1 of a RANGE of A1..AD100: the cell
// limit keeps 20 columns of the 100 rows, so the 10 numbers of U1..AD1 go.
std::string hidingSheet() {
  WorksheetWriter w;
  // Columns come before rows, both from 0, so formula(1, 2) below is B3.
  w.bof().range(0, 0, 29, 99);
  for (int col = 0; col < 30; ++col) w.integer(col, 0, static_cast<int16_t>(col));
  w.formula(1, 1, 2.5).formula(1, 2, 3.5);
  return w.eof().bytes();
}

TEST(HiddenDataTest, TheViewerCountsEachFileItShowedOnce) {
  TestProgram t;
  t.files.addFile("C:\\A.WK1", hidingSheet());
  t.files.addFile("C:\\B.WK1",
                  WorksheetWriter().bof().range(0, 0, 0, 0).integer(0, 0, 1).eof().bytes());
  // The same sheet as A: counting a file that matches but is never shown would double both
  // numbers.
  t.files.addFile("C:\\C.WK1", hidingSheet());
  // A, B, A again and B: C is never shown.
  t.input.keyCode(keys::kCtrlPgDn).keyCode(keys::kCtrlPgUp).keyCode(keys::kCtrlPgDn);
  t.input.keyCode(keys::kEscape);
  t.program.options.fileSpec = "*.WK*";
  runFileCycle(t.program);
  // A is shown twice but adds its 2 and 10 once; B hides nothing, so no number of files follows.
  EXPECT_EQ(closingNotice(t.program),
            std::string("gridly: 2 formula cells were not shown and 10 cells were cut") + kHow);
}

TEST(HiddenDataTest, ShowingEverythingHidesNothing) {
  TestProgram t;
  t.files.addFile("C:\\A.WK1", hidingSheet());
  t.input.keyCode(keys::kEscape);
  t.program.options.fileSpec = "*.WK*";
  t.program.options.showAll = true;
  runFileCycle(t.program);
  EXPECT_EQ(closingNotice(t.program), "");
}

TEST(HiddenDataTest, TextTellsWhatItLeftOutAndCsvLeavesOutNothing) {
  const struct {
    const char* tail;
    std::string notice;
  } cases[] = {
      {"--text a.wk1", std::string("gridly: 2 formula cells were not written and 10 cells were "
                                   "cut") +
                           kHow},
      {"--text a.wk1 /ALL", ""},
      {"--csv a.wk1", ""},
  };
  for (const auto& c : cases) {
    PlainProgram p;
    p.files.addFile("C:\\A.WK1", hidingSheet());
    // Leaving cells out is no failure: the exit code stays 0 with or without a notice.
    EXPECT_EQ(runGridly(p.program, c.tail), 0) << c.tail;
    EXPECT_EQ(closingNotice(p.program), c.notice) << c.tail;
  }
}

}  // namespace
}  // namespace gridly
