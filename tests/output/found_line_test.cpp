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
    std::string text;
    bool utf8;
    std::string line;
  };
  const Case cases[] = {
      {"sales.wk1", 11, 1, "Total", true, "sales.wk1:B12:Total\n"},
      {"/srv/old/b.wks", 8191, 255, "1,234.50", false, "/srv/old/b.wks:IV8192:1,234.50\n"},
      {"café.wk1", 0, 0, "Caf\x82", true, "café.wk1:A1:Café\n"},
      // bytes as they are without UTF-8, but no control code
      {"c.wk1", 0, 27, "Caf\x82", false, "c.wk1:AB1:Caf\x82\n"},
      {"c.wk1", 0, 0,
       "a\nb\x1B"
       "c",
       true, "c.wk1:A1:a◙b←c\n"},
      {"c.wk1", 0, 0,
       "a\nb\x1B"
       "c\x7F",
       false,
       "c.wk1:A1:a"
       "ob<c^\n"},
      {"two\nlines\x1B.wk1", 0, 0, "x", true, "two?lines?.wk1:A1:x\n"},
      {"e.wk1", 4, 2, "", true, "e.wk1:C5:\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(foundCellLine(c.name, c.row, c.col, c.text, c.utf8), c.line) << c.line;
  }
}

}  // namespace
}  // namespace gridly
