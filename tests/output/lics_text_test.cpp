// A release 2 file whose labels hold LICS letters, loaded as the program loads it: with /ALL
// the grid, the status line and the printouts show each letter in code page 437 ('?' where
// it has none), and --text, --csv and copies to a file in a UTF-8 locale write the letters
// themselves. Without /ALL, with LICS=OFF and for a release 1A file the bytes stay code
// page 437, as before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_list.h"
#include "format/cell_formatter.h"
#include "output/csv_writer.h"
#include "output/range_writer.h"
#include "output/sheet_text.h"
#include "platform/text_streams.h"
#include "startup/sheet_preparation.h"
#include "support/string_stream.h"
#include "support/test_program.h"
#include "viewer/screen_drawing.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

// Column A 12 wide: "Café" (an acute accent before the e), "£5" centred, "Œuvre"
// right-aligned, "São" with its own ã; B1 a number, B2 a label with a lone accent at its
// end and an unassigned byte.
std::string licsSheet(uint16_t version) {
  WorksheetWriter w;
  w.bof(version).range(0, 0, 1, 3).window1(formats::kGeneral).colw1(0, 12).colw1(1, 9);
  w.label(0, 0,
          "'Caf\x91"
          "e");
  w.label(0, 1,
          "^\xA3"
          "5");
  w.label(0, 2, "\"\xD7uvre");
  w.label(0, 3, "'S\xE3o");
  w.number(1, 0, 12.5, formats::currency(2));
  w.label(1, 1, "'x\x91 \xFF");
  return w.eof().bytes();
}

struct Loaded {
  TestProgram t;
  StringStream out, err;
  TextStreams streams{out, err, false, true};

  Loaded(uint16_t version, bool showAll, bool licsText = true) {
    t.files.addFile("C:\\LICS.WK1", licsSheet(version));
    t.program.options.showAll = showAll;
    t.program.options.licsText = licsText;
    t.program.streams = &streams;
    EXPECT_TRUE(prepareSheet(t.program, FileEntry{"C:\\LICS.WK1", "05/17/93 10:22"}));
  }
  std::vector<std::string> column(int col) {
    std::vector<std::string> texts;
    for (int row = 0; row < 4; ++row) texts.push_back(cellText(t.program.sheet, row, col));
    return texts;
  }
  std::string text() {
    StringStream written;
    EXPECT_TRUE(writeSheetText(t.program.sheet, true, written));
    return written.bytes();
  }
  std::string csv() {
    StringStream written;
    EXPECT_TRUE(writeCsv(t.program.sheet, written));
    return written.bytes();
  }
  std::string copy() {
    const SheetBounds& b = t.program.sheet.bounds;
    EXPECT_TRUE(writeRange(t.program, b.firstRow, b.lastRow, b.firstCol, b.lastCol, "COPY.TXT", 'O',
                           RangeScope::WholeSheet)
                    .written());
    return t.files.contents("COPY.TXT").value_or("");
  }
};

std::string line(const std::string& text, size_t characters) {
  return text + std::string(characters, ' ') + "\r\n";
}

TEST(LicsTextTest, TheScreenShowsEachLetterInItsCodePage) {
  Loaded l(0x0406, true);
  EXPECT_EQ(l.column(0), (std::vector<std::string>{"Caf\x82",
                                                   "     \x9C"
                                                   "5     ",
                                                   "       ?uvre", "S?o"}));
  // A lone acute is ´, which the code page lacks too.
  EXPECT_EQ(cellText(l.t.program.sheet, 1, 1), "x? ?");
  l.t.program.view.cursorRow = 2;
  drawScreen(l.t.program);
  EXPECT_EQ(l.t.row(6).substr(0, 16), "3          ?uvre");
  EXPECT_EQ(l.t.row(2).substr(0, 12), "A3: \"?uvre  ");
  l.t.program.view.cursorRow = 1;
  l.t.program.view.cursorCol = 1;
  drawScreen(l.t.program);
  EXPECT_EQ(l.t.row(2).substr(0, 12), "B2: 'x? ?   ");
}

TEST(LicsTextTest, ExportsAndCopiesWriteTheLettersInUtf8) {
  Loaded l(0x0406, true);
  EXPECT_EQ(l.text(),
            "Café           $12.50\n"
            "     £5     x´ ?\n"
            "       Œuvre\n"
            "São\n");
  EXPECT_EQ(l.csv(), "Café,12.5\n£5,x´ ?\nŒuvre,\nSão,\n");
  EXPECT_EQ(l.copy(), line("Café           $12.50", 179) + line("     £5     x´ ?", 184) +
                          line("       Œuvre", 188) + line("São", 197));
}

TEST(LicsTextTest, CopiesAreTheScreensBytesOutsideAUtf8Locale) {
  Loaded l(0x0406, true);
  TextStreams plain{l.out, l.err, false, false};
  l.t.program.streams = &plain;
  EXPECT_EQ(l.copy(), line("Caf\x82           $12.50", 179) +
                          line("     \x9C"
                               "5     x? ?",
                               184) +
                          line("       ?uvre", 188) + line("S?o", 197));
}

TEST(LicsTextTest, WithoutLicsTheBytesAreCodePage437) {
  const std::vector<std::string> asBytes = {
      "Caf\x91"
      "e",
      "     \xA3"
      "5     ",
      "       \xD7uvre", "S\xE3o"};
  Loaded off(0x0406, true, false);
  EXPECT_EQ(off.column(0), asBytes);
  // FFh shows as a blank in code page 437.
  EXPECT_EQ(off.csv(), "Cafæe,12.5\nú5,xæ  \n╫uvre,\nSπo,\n");
  Loaded release1(0x0404, true);
  EXPECT_EQ(release1.column(0), asBytes);
  Loaded classic(0x0406, false);
  EXPECT_EQ(cellText(classic.t.program.sheet, 0, 0),
            "Caf\x91"
            "e");
  EXPECT_EQ(cellText(classic.t.program.sheet, 2, 0), "       \xD7uvre");
}

}  // namespace
}  // namespace gridly
