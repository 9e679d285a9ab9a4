#include "output/sheet_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "output/range_writer.h"
#include "support/shown_text.h"
#include "support/string_stream.h"
#include "support/test_program.h"

namespace gridly {
namespace {

// A sheet of 3 rows from row 2 (the first row empty) and columns A to D, with cells that
// show the texts given.
class SheetTextTest : public ::testing::Test {
 protected:
  SheetTextTest() {
    Worksheet& sheet = t.program.sheet;
    sheet.sizeWorksheet({0, 3, 0, 3});
    sheet.bounds = {1, 3, 0, 3};
    sheet.column(0)->width = 6;
    sheet.column(1)->width = 0;  // hidden
    sheet.column(2)->width = 9;
    sheet.column(3)->width = 9;
    text(1, 0, "A label that runs on");
    text(1, 3, "    12.50");
    text(2, 1, "hidden");
    text(2, 2, "   caf\x82 ");
    text(3, 0, std::string(250, 'x'));
  }
  void text(int row, int col, const std::string& s) { putShownText(t.program.sheet, row, col, s); }
  std::string written(TextForm form, LineLength length = LineLength::Classic) {
    StringStream out;
    EXPECT_TRUE(writeSheetText(t.program.sheet, length, form, out));
    return out.bytes();
  }

  TestProgram t;
};

TEST_F(SheetTextTest, EachRowIsItsCopyLineWithoutTrailingBlanks) {
  EXPECT_EQ(written(TextForm::Bytes),
            "A label that ru    12.50\n"
            "         caf\x82\n" +
                std::string(200, 'x') + "\n");
  EXPECT_EQ(written(TextForm::Utf8),
            "A label that ru    12.50\n"
            "         café\n" +
                std::string(200, 'x') + "\n");
}

TEST_F(SheetTextTest, EverythingShownWritesWholeRows) {
  EXPECT_EQ(written(TextForm::Bytes, LineLength::WholeRow),
            "A label that ru    12.50\n"
            "         caf\x82\n" +
                std::string(250, 'x') + "\n");
}

TEST_F(SheetTextTest, HoldsWhatACopyOfTheWholeSheetHolds) {
  for (const bool showAll : {false, true}) {
    const SheetBounds& b = t.program.sheet.bounds;
    const RangeDestination toFile{t.devices, t.files, "COPY.TXT", {}, WriteMode::Overwrite};
    ASSERT_TRUE(writeRange(t.program.sheet, t.program.printer, toFile, b, RangeScope::WholeSheet,
                           lineLengthFor(showAll))
                    .written());
    std::istringstream copy(t.files.contents("COPY.TXT").value_or(""));
    std::string expected;
    for (std::string line; std::getline(copy, line);) {
      // 200 characters and the CR by default; everything shown, the last row's 250 x.
      if (!showAll) {
        ASSERT_EQ(line.size(), 201u);
      }
      line.erase(line.find_last_not_of(" \r") + 1);
      expected += line + "\n";
    }
    EXPECT_EQ(written(TextForm::Bytes, lineLengthFor(showAll)), expected) << showAll;
    EXPECT_EQ(expected.size(), showAll ? 25u + 14u + 251u : 25u + 14u + 201u);
  }
}

TEST_F(SheetTextTest, CodesThatShowAsBlanksAreTrailingBlanksInUtf8) {
  text(2, 2, std::string("   caf\x82\0\xFF\0 ", 11));
  EXPECT_EQ(written(TextForm::Utf8).substr(25, 15), "         café\n");
  EXPECT_EQ(written(TextForm::Bytes).substr(25, 17), std::string("         caf\x82\0\xFF\0\n", 17));
}

TEST_F(SheetTextTest, ForATerminalWithoutUtf8EveryCodeOutsideAsciiIsItsStandIn) {
  text(2, 2,
       std::string("\x1b[2J\x07\x9b"
                   "1m\xc9\xcd\0\xFF ",
                   13));
  EXPECT_EQ(written(TextForm::AsciiStandIns).substr(25, 17), "      <[2J*c1m+=\n");
}

TEST_F(SheetTextTest, AFailedStreamIsReported) {
  StringStream out;
  out.failAfter(5);
  EXPECT_FALSE(writeSheetText(t.program.sheet, LineLength::Classic, TextForm::Utf8, out));
}

}  // namespace
}  // namespace gridly
