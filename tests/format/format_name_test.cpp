/*
 * Runs formatName over a table of cell format bytes, once for the classic set of words and once
 * with every format shown. The two answers differ only for 0x75 to 0x7C, which the classic set
 * leaves blank.
 */
#include "format/format_name.h"

#include <gtest/gtest.h>

namespace gridly {
namespace {

struct FormatCase {
  int format;
  const char* classic;  // the classic set's word
  const char* full;     // the word when every format shows
};

TEST(FormatNameTest, EveryFormatType) {
  // The top bit does not change the word: 0x82 reads like 0x02 and 0xF5 like 0x75. Below 0x70 the
  // low four bits do not either, so 0x00 and 0x02 are both fixed.
  const FormatCase cases[] = {
      {0x00, "fixed", "fixed"},
      {0x02, "fixed", "fixed"},
      {0x1F, "sci notation", "sci notation"},
      {0x22, "currency", "currency"},
      {0x30, "percent", "percent"},
      {0x42, "comma", "comma"},
      {0x50, "", ""},
      {0x6A, "", ""},
      {0x70, "+/-", "+/-"},
      {0x71, "general", "general"},
      {0x72, "day-month-year", "day-month-year"},
      {0x73, "day-month", "day-month"},
      {0x74, "month-year", "month-year"},
      {0x75, "", "text"},
      {0x76, "", "hidden"},
      {0x77, "", "time"},
      {0x78, "", "time"},
      {0x79, "", "intl date"},
      {0x7A, "", "intl date"},
      {0x7B, "", "intl time"},
      {0x7C, "", "intl time"},
      {0x7D, "", ""},
      {0x7E, "", ""},
      {0x7F, "default", "default"},
      {0xFF, "default", "default"},
      {0x82, "fixed", "fixed"},
      {0xF1, "general", "general"},
      {0xF5, "", "text"},
      {0xF6, "", "hidden"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(formatName(c.format, false), c.classic) << std::hex << c.format;
    EXPECT_EQ(formatName(c.format, true), c.full) << std::hex << c.format;
  }
}

}  // namespace
}  // namespace gridly
