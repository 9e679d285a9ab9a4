#include "output/found_line.h"

#include <gtest/gtest.h>

#include <string>

namespace gridly {
namespace {

TEST(FoundLineTest, NameAddressAndTextOnOneLine) {
  struct Case {
    std::string name;
    int row;
    int col;
    std::u32string glyphs;
    bool utf8;
    std::string line;
  };
  const Case cases[] = {
      {"sales.wk1", 11, 1, U"Total", true, "sales.wk1:B12:Total\n"},
      {"/srv/old/b.wks", 8191, 255, U"1,234.50", false, "/srv/old/b.wks:IV8192:1,234.50\n"},
      {"café.wk1", 0, 0, U"Caf\u00E9", true, "café.wk1:A1:Café\n"},
      // a letter the code page lacks, in UTF-8 as itself
      {"c.wk1", 0, 0, U"\u00D5 ok", true, "c.wk1:A1:\u00D5 ok\n"},
      // without UTF-8 the code page's bytes ('?' where it has none), but no control code
      {"c.wk1", 0, 27, U"Caf\u00E9", false, "c.wk1:AB1:Caf\x82\n"},
      {"c.wk1", 0, 0, U"\u00D5 ok", false, "c.wk1:A1:? ok\n"},
      // the glyphs the screen shows for the bytes 10, 27 and 127
      {"c.wk1", 0, 0, U"a\u25D9b\u2190c", true, "c.wk1:A1:a\u25D9b\u2190c\n"},
      {"c.wk1", 0, 0, U"a\u25D9b\u2190c\u2302", false, "c.wk1:A1:aob<c^\n"},
      {"two\nlines\x1B.wk1", 0, 0, U"x", true, "two?lines?.wk1:A1:x\n"},
      {"e.wk1", 4, 2, U"", true, "e.wk1:C5:\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(foundCellLine(c.name, c.row, c.col, c.glyphs, c.utf8), c.line) << c.line;
  }
}

}  // namespace
}  // namespace gridly
