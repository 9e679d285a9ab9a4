#include "output/xlsx_number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace gridly {
namespace {

struct FormatCase {
  int shown;
  const char* code;
};

// Each format byte the files hold, as the viewer shows it and Excel is to show it.
TEST(XlsxNumberFormatTest, EachFormatByteHasTheCodeThatShowsWhatTheViewerShows) {
  const FormatCase cases[] = {
      {0x00, "0"},
      {0x02, "0.00"},
      {0x0F, "0.000000000000000"},
      {0x10, "0E+00"},
      {0x12, "0.00E+00"},
      {0x20, "$#,##0"},
      {0x22, "$#,##0.00"},
      {0x30, "0%"},
      {0x32, "0.00%"},
      {0x40, "#,##0"},
      {0x43, "#,##0.000"},
      {0x52, ";;;"},  // format types 5 and 6 name no format: nothing shows
      {0x61, ";;;"},
      {0x70, "General"},  // +/- without its bar
      {0x71, "General"},
      {0x72, "dd-mmm-yyyy"},
      {0x73, "dd-mmm"},
      {0x74, "mmm-yyyy"},
      {0x75, "General"},  // text: a number shows as general
      {0x76, ";;;"},
      {0x77, "hh:mm:ss AM/PM"},
      {0x78, "hh:mm AM/PM"},
      {0x79, "mm/dd/yyyy"},
      {0x7A, "mm/dd"},
      {0x7B, "hh:mm:ss"},
      {0x7C, "hh:mm"},
      {0x7D, ";;;"},
      {0x7E, ";;;"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(excelFormatCode(c.shown), c.code) << std::hex << c.shown;
  }
}

TEST(XlsxNumberFormatTest, TheDefaultFormatIsTheSheetsAndTheProtectionBitIsNoFormat) {
  EXPECT_EQ(shownFormat(0x82, 0x71), 0x02);  // protected fixed 2
  EXPECT_EQ(shownFormat(0x02, 0x71), 0x02);
  EXPECT_EQ(shownFormat(0xFF, 0xA2), 0x22);  // default: the sheet's currency 2
  EXPECT_EQ(shownFormat(0x7F, 0x72), 0x72);
  // A sheet that names no default, or names the default itself, shows general.
  EXPECT_EQ(shownFormat(0xFF, -1), kGeneralFormat);
  EXPECT_EQ(shownFormat(0xFF, 0xFF), kGeneralFormat);
  EXPECT_EQ(shownFormat(0x7F, 0x7F), kGeneralFormat);
}

TEST(XlsxNumberFormatTest, ALiteralFormatShowsItsTextForNumbersOfEitherSign) {
  EXPECT_EQ(literalFormat("+++"), "\"+++\";\"+++\"");
  EXPECT_EQ(literalFormat("+A1&\"x\""), "\"+A1&\"\\\"\"x\"\\\"\"\";\"+A1&\"\\\"\"x\"\\\"\"\"");
  // Excel's codes end at 255 characters: two sections of 124 and their quotes fit.
  EXPECT_FALSE(literalFormat(std::string(124, '+')).empty());
  EXPECT_EQ(literalFormat(std::string(124, '+')).size(), 253u);
  EXPECT_TRUE(literalFormat(std::string(126, '+')).empty());
}

}  // namespace
}  // namespace gridly
