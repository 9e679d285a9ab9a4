// Traits of real files, each rebuilt in a small file of its own, where what the program
// did with the real file fell short.

#include <gtest/gtest.h>

#include <string>

#include "platform/key_code.h"
#include "startup/startup.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// A sheet whose WINDOW1 record gives the default format two decimal places, and one written
// without any WINDOW1 record, as pylotus123 writes its files; both hold the same number in
// the default format.
std::string sheetWithWindow() {
  return WorksheetWriter()
      .bof()
      .range(0, 0, 0, 0)
      .window1(0x72)
      .number(0, 0, 1234.5, formats::kDefault)
      .eof()
      .bytes();
}
std::string sheetWithoutWindow() {
  return WorksheetWriter()
      .bof()
      .range(0, 0, 0, 0)
      .number(0, 0, 1234.5, formats::kDefault)
      .eof()
      .bytes();
}

TEST(FileTraitsTest, AFileWithoutWindowShowsTheSameWhicheverFileCameBefore) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    std::string row2, row4;
  };
  // Width 8 cuts the mask of two places to "#####.##": 1234.5 shows " 1234.50". Without a
  // WINDOW1 record there is no default mask, and the cell shows nothing on its row.
  const Case cases[] = {
      {"the first file alone", {keys::kEscape}, "A1: default  1234.5", "1    1234.50"},
      {"the second file after the first",
       {keys::kCtrlPgDn, keys::kEscape},
       "A1: default  1234.5",
       "1"},
      {"back to the first",
       {keys::kCtrlPgDn, keys::kCtrlPgUp, keys::kEscape},
       "A1: default  1234.5",
       "1    1234.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram t;
    t.files.addFile("C:\\A.WK1", sheetWithWindow());
    t.files.addFile("C:\\B.WK1", sheetWithoutWindow());
    for (KeyCode key : c.keys) t.input.keyCode(key);
    EXPECT_EQ(runGridly(t.program, ""), 0);
    EXPECT_EQ(t.input.fallbacks(), 0);
    EXPECT_EQ(t.row(2), padded(c.row2));
    EXPECT_EQ(t.row(4), padded(c.row4));
  }

  // Shown alone, the file without a WINDOW1 record looks just as it does after the other.
  TestProgram alone;
  alone.files.addFile("C:\\B.WK1", sheetWithoutWindow());
  alone.input.keyCode(keys::kEscape);
  runGridly(alone.program, "B.WK1");
  EXPECT_EQ(alone.row(4), padded("1"));
}

}  // namespace
}  // namespace gridly
