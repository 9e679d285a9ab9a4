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
#include "startup/sheet_preparation.h"
#include "support/string_stream.h"
#include "support/test_program.h"
#include "viewer/viewer_fixture.h"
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

  Loaded(uint16_t version, bool showAll, bool licsText = true) {
    t.files.addFile("C:\\LICS.WK1", licsSheet(version));
    t.program.options.showAll = showAll;
    t.program.options.licsText = licsText;
    EXPECT_TRUE(prepareSheet(t.program, FileEntry{"C:\\LICS.WK1", "05/17/93 10:22"}));
  }
  std::vector<std::string> column(int col) {
    std::vector<std::string> texts;
    for (int row = 0; row < 4; ++row) texts.push_back(cellText(t.program.sheet, row, col));
    return texts;
  }
  std::string text() {
    StringStream written;
    EXPECT_TRUE(writeSheetText(t.program.sheet, LineLength::WholeRow, TextForm::Utf8, written));
    return written.bytes();
  }
  std::string csv() {
    StringStream written;
    EXPECT_TRUE(writeCsv(t.program.sheet, written));
    return written.bytes();
  }
  // A copy of the whole sheet into a file, with everything shown, in a UTF-8 locale or not.
  std::string copy(bool utf8) {
    const RangeDestination toFile{t.devices, t.files, "COPY.TXT", {}, WriteMode::Overwrite, utf8};
    EXPECT_TRUE(writeRange(t.program.sheet, t.program.printer, toFile, t.program.sheet.bounds,
                           RangeScope::WholeSheet, LineLength::WholeRow)
                    .written());
    return t.files.contents("COPY.TXT").value_or("");
  }
};

TEST(LicsTextTest, TheScreenShowsEachLetterInItsCodePage) {
  Loaded l(0x0406, true);
  EXPECT_EQ(l.column(0), (std::vector<std::string>{"Caf\x82",
                                                   "     \x9C"
                                                   "5     ",
                                                   "       ?uvre", "S?o"}));
  // A lone acute is ´, which the code page lacks too.
  EXPECT_EQ(cellText(l.t.program.sheet, 1, 1), "x? ?");
  Program& program = l.t.program;
  program.viewer.startFile(0, 0);
  redrawWhole(program);
  press(program, keys::kDown);
  press(program, keys::kDown);
  EXPECT_EQ(l.t.row(6).substr(0, 16), "3          ?uvre");
  EXPECT_EQ(l.t.row(2).substr(0, 12), "A3: \"?uvre  ");
  press(program, keys::kUp);
  press(program, keys::kRight);
  EXPECT_EQ(l.t.row(2).substr(0, 12), "B2: 'x? ?   ");
}

// Each line as long as its row needs with everything shown: A and B, 12 and 9 wide.
std::string line(const std::string& text, size_t characters) {
  return text + std::string(21 - characters, ' ') + "\r\n";
}

TEST(LicsTextTest, ExportsAndCopiesWriteTheLettersInUtf8) {
  Loaded l(0x0406, true);
  EXPECT_EQ(l.text(),
            "Café           $12.50\n"
            "     £5     x´ ?\n"
            "       Œuvre\n"
            "São\n");
  EXPECT_EQ(l.csv(), "Café,12.5\n£5,x´ ?\nŒuvre,\nSão,\n");
  EXPECT_EQ(l.copy(true), line("Café           $12.50", 21) + line("     £5     x´ ?", 16) +
                              line("       Œuvre", 12) + line("São", 3));
}

TEST(LicsTextTest, CopiesAreTheScreensBytesOutsideAUtf8Locale) {
  Loaded l(0x0406, true);
  EXPECT_EQ(l.copy(false), line("Caf\x82           $12.50", 21) +
                               line("     \x9C"
                                    "5     x? ?",
                                    16) +
                               line("       ?uvre", 12) + line("S?o", 3));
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
