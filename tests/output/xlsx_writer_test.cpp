// Workbooks made of crafted sheets, read back by openpyxl: every format, alignment, error
// value and kind of formula, the widths and hidden columns, the author's window and titles,
// and the range names, against what the sheet's file holds.
#include "output/xlsx_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "output/xlsx_layout.h"
#include "platform/headless_display.h"
#include "platform/memory_file.h"
#include "platform/staged_file.h"
#include "platform/text_screen.h"
#include "sheet/whole_sheet_records.h"
#include "sheet/worksheet_reader.h"
#include "support/temp_folder.h"
#include "support/xlsx_reading.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

constexpr double kErr = std::numeric_limits<double>::infinity();
constexpr double kNa = -std::numeric_limits<double>::infinity();

// Loads the bytes as the export does (the whole sheet, with its formulas), writes the
// workbook and reads it back.
// `arrange` may change the layout before the workbook is written.
ReadWorkbook convert(const std::string& bytes, const std::string& fileName, Worksheet& sheet,
                     TempFolder& folder,
                     const std::function<void(XlsxLayout&)>& arrange = nullptr) {
  HeadlessDisplay display;
  TextScreen screen(display);
  MemoryFile file(bytes);
  // As the export loads it: the whole sheet, every format, its own character set.
  sheet.everyFormat = true;
  sheet.licsText = true;
  readWorksheetFile(file, fileName, sheet, screen, true);
  const std::string target = folder.file("out.xlsx");
  std::string message;
  XlsxLayout layout = xlsxLayoutOf(sheet, fileName);
  if (arrange) arrange(layout);
  std::unique_ptr<StagedFile> staged = writeXlsx(
      sheet, layout, [&](std::string& why) { return StagedFile::create(target, why); }, message);
  ReadWorkbook book;
  if (!staged) {
    book.error = "not written: " + message;
    return book;
  }
  if (staged->commit(StagedFile::Existing::Replace, message) != StagedFile::Commit::Done) {
    book.error = "not committed: " + message;
    return book;
  }
  return readXlsx(target);
}

// The string formula's mark in a FORMULA record's value.
double textMark() {
  return std::nan("");
}

class XlsxWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { GRIDLY_NEED_XLSX_READER(); }
  TempFolder folder;
  Worksheet sheet;
};

struct Shown {
  const char* address;
  const char* format;
  const char* value;  // as openpyxl reads it back
};

TEST_F(XlsxWriterTest, EveryFormatShowsAsTheViewerShowsIt) {
  // Column B: each format of the files on a value; the sheet's default is currency 2.
  WorksheetWriter w;
  w.bof().range(0, 0, 1, 40).window1(formats::currency(2));
  struct Entry {
    uint8_t format;
    double value;
  };
  const Entry entries[] = {
      {formats::fixed(0), 2.5},
      {formats::fixed(2), 1234.5},
      {formats::fixed(15), 0.1},
      {formats::scientific(2), 1234.5},
      {formats::scientific(0), -0.000123},
      {formats::currency(2), -12.5},
      {formats::currency(0), 1234.5},
      {formats::percent(2), 0.125},
      {formats::percent(0), 0.5},
      {formats::comma(2), -1234.5},
      {formats::comma(0), 1234567},
      {formats::kGeneral, 0.1},
      {formats::kDayMonthYear, 31485},
      {formats::kDayMonth, 60},
      {formats::kMonthYear, 61},
      {0xF7, 0.5625},
      {0xF8, 0.5625},
      {0xF9, 31485},
      {0xFA, 31485},
      {0xFB, 0.5625},
      {0xFC, 0.5625},
      {0xF6, 42},
      {0xF5, 7},
      {0xD5, 3},
      {0xFD, 4},
      {formats::kDefault, 2.25},
      {formats::kPlusMinus, 3},
      {formats::kPlusMinus, -2},
      {formats::kPlusMinus, 0.4},
      {formats::kPlusMinus, 20},
  };
  int row = 0;
  for (const Entry& entry : entries) w.number(1, row++, entry.value, entry.format);
  const ReadWorkbook book = convert(w.eof().bytes(), "FORMATS.WK1", sheet, folder);
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_EQ(book.sheet, "FORMATS");
  const Shown shown[] = {
      {"B1", "0", "2.5"},
      {"B2", "0.00", "1234.5"},
      {"B3", "0.000000000000000", "0.1"},
      {"B4", "0.00E+00", "1234.5"},
      {"B5", "0E+00", "-0.000123"},
      {"B6", "$#,##0.00", "-12.5"},
      {"B7", "$#,##0", "1234.5"},
      {"B8", "0.00%", "0.125"},
      {"B9", "0%", "0.5"},
      {"B10", "#,##0.00", "-1234.5"},
      {"B11", "#,##0", "1234567"},
      {"B12", "General", "0.1"},
      {"B13", "dd-mmm-yyyy", "31485"},
      {"B14", "dd-mmm", "60"},  // 29 February 1900, in both calendars
      {"B15", "mmm-yyyy", "61"},
      {"B16", "hh:mm:ss AM/PM", "0.5625"},
      {"B17", "hh:mm AM/PM", "0.5625"},
      {"B18", "mm/dd/yyyy", "31485"},
      {"B19", "mm/dd", "31485"},
      {"B20", "hh:mm:ss", "0.5625"},
      {"B21", "hh:mm", "0.5625"},
      {"B22", ";;;", "42"},          // hidden
      {"B23", "General", "7"},       // text: a number shows as general
      {"B24", ";;;", "3"},           // format type 5: nothing shows
      {"B25", ";;;", "4"},           // special format 13: nothing shows
      {"B26", "$#,##0.00", "2.25"},  // the sheet's default
      {"B27", "\"+++\";\"+++\"", "3"},
      {"B28", "\"--\";\"--\"", "-2"},
      {"B29", "\".\";\".\"", "0.4"},
      // A bar wider than its column, as the viewer shows it.
      {"B30", "\"%++++++++\";\"%++++++++\"", "20"},
  };
  for (const Shown& s : shown) {
    const ReadCell* cell = book.cell(s.address);
    ASSERT_NE(cell, nullptr) << s.address;
    // The date and time formats are what a reader takes for dates.
    const bool date = std::string(s.format).find_first_of("dhm") != std::string::npos;
    EXPECT_EQ(cell->type, date ? "d" : "n") << s.address;
    EXPECT_EQ(cell->format, s.format) << s.address;
    EXPECT_EQ(std::stod(cell->value), std::stod(s.value)) << s.address;
  }
  // The bars line up on the left, as the viewer draws them.
  EXPECT_EQ(book.cell("B27")->align, "left");
}

TEST_F(XlsxWriterTest, LabelsKeepTheirTextAndAlignmentAndErrorValuesAreErrors) {
  WorksheetWriter w;
  w.bof().range(0, 0, 3, 3).window1(formats::kGeneral);
  w.label(0, 0, "'left").label(0, 1, "\"right").label(0, 2, "^centre").label(0, 3, "\\-=");
  w.label(1, 0, "'caf\xE9 \xA3, a \"quote\"");  // LICS, as release 2 keeps text: é and £
  w.label(1, 1, "'");                           // an empty label
  w.number(2, 0, kErr, formats::fixed(2)).number(2, 1, kNa, formats::kDayMonthYear);
  w.number(2, 2, 0.1 + 0.2, formats::kGeneral).number(2, 3, std::numeric_limits<double>::max());
  w.integer(3, 0, -32768, formats::fixed(0));
  const ReadWorkbook book = convert(w.eof().bytes(), "LABELS.WK1", sheet, folder);
  ASSERT_TRUE(book.ok) << book.error;
  const struct {
    const char* address;
    const char* type;
    const char* value;
    const char* align;
  } cells[] = {
      {"A1", "s", "left", "left"},
      {"A2", "s", "right", "right"},
      {"A3", "s", "centre", "center"},
      {"A4", "s", "-=", "fill"},
      {"B1", "s", "caf\xC3\xA9 \xC2\xA3, a \"quote\"", "left"},
      {"C1", "e", "#VALUE!", ""},
      {"C2", "e", "#N/A", ""},
      // Every double as it is stored, also those 16 digits would lose.
      {"C3", "n", "0.30000000000000004", ""},
      {"C4", "n", "1.7976931348623157e+308", ""},
      {"D1", "n", "-32768", ""},
  };
  for (const auto& c : cells) {
    const ReadCell* cell = book.cell(c.address);
    ASSERT_NE(cell, nullptr) << c.address;
    EXPECT_EQ(cell->type, c.type) << c.address;
    EXPECT_EQ(cell->value, c.value) << c.address;
    EXPECT_EQ(cell->align, c.align) << c.address;
  }
  // The empty label is an empty cell that keeps its alignment.
  const ReadCell* empty = book.cell("B2");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->value, "");
  EXPECT_EQ(empty->align, "left");
}

TEST_F(XlsxWriterTest, ReleaseOneLabelsAreCodePage437) {
  const std::string bytes = WorksheetWriter()
                                .bof(WorksheetWriter::kVersion1)
                                .range(0, 0, 0, 0)
                                .label(0, 0, "'caf\x82 \x9C")
                                .eof()
                                .bytes();
  const ReadWorkbook book = convert(bytes, "OLD.WKS", sheet, folder);
  ASSERT_TRUE(book.ok) << book.error;
  ASSERT_NE(book.cell("A1"), nullptr);
  EXPECT_EQ(book.cell("A1")->value, "caf\xC3\xA9 \xC2\xA3");
}

TEST_F(XlsxWriterTest, FormulasKeepTheirStoredResultsAndThoseWithoutACounterpartTheirValues) {
  WorksheetWriter w;
  w.bof().range(0, 0, 2, 9).window1(formats::kGeneral);
  w.number(0, 0, 0.1).number(0, 1, 0.2).label(0, 2, "'text");
  // A4: +A1+A2, whose stored result 16 digits would lose.
  w.formulaWithCode(0, 3, 0.1 + 0.2,
                    FormulaCode().cell(0x8000, 0xBFFD).cell(0x8000, 0xBFFE).op(0x09).end().bytes(),
                    formats::fixed(2));
  // A5: @NOW, whose stored day a recalculation would lose: the value only.
  w.formulaWithCode(0, 4, 31485.5, FormulaCode().op(0x37).end().bytes(), formats::kDayMonthYear);
  // A6: +A3&"!", a string formula, its text in the STRING record after it.
  w.formulaWithCode(0, 5, textMark(),
                    FormulaCode().cell(0x8000, 0xBFFD).text("!").op(0x18).end().bytes());
  w.stringRecord(0, 5, "text!");
  // A7: +A1/0, stored as ERR.
  w.formulaWithCode(0, 6, kErr,
                    FormulaCode().cell(0x8000, 0xBFFA).integer(0).op(0x0C).end().bytes());
  // A8: @NA; A9: @SUM(A1..A2) in the text format, which shows the formula itself.
  w.formulaWithCode(0, 7, kNa, FormulaCode().op(0x1F).end().bytes());
  w.formulaWithCode(0, 8, 0.30000000000000004,
                    FormulaCode().range(0x8000, 0xBFF8, 0x8000, 0xBFF9).list(0x50, 1).end().bytes(),
                    0xF5);
  // A10: +A3+1, a label in arithmetic, which 1-2-3 takes as 0: the value only.
  w.formulaWithCode(0, 9, 1, FormulaCode().cell(0x8000, 0xBFF9).integer(1).op(0x09).end().bytes());
  const ReadWorkbook book = convert(w.eof().bytes(), "FORMULAS.WK1", sheet, folder);
  ASSERT_TRUE(book.ok) << book.error;
  const struct {
    const char* address;
    const char* type;
    const char* value;
    const char* cachedType;
    const char* cached;
  } cells[] = {
      {"A4", "f", "=A1+A2", "n", "0.30000000000000004"},
      {"A5", "d", "31485.5", "d", "31485.5"},
      {"A6", "f", "=A3&\"!\"", "s", "text!"},
      {"A7", "f", "=A1/0", "e", "#VALUE!"},
      {"A8", "f", "=NA()", "e", "#N/A"},
      {"A9", "f", "=SUM(A1:A2)", "n", "0.30000000000000004"},
      {"A10", "n", "1", "n", "1"},
  };
  for (const auto& c : cells) {
    const ReadCell* cell = book.cell(c.address);
    ASSERT_NE(cell, nullptr) << c.address;
    EXPECT_EQ(cell->type, c.type) << c.address;
    EXPECT_EQ(cell->value, c.value) << c.address;
    EXPECT_EQ(cell->cachedType, c.cachedType) << c.address;
    EXPECT_EQ(cell->cached, c.cached) << c.address;
  }
  EXPECT_EQ(book.cell("A4")->format, "0.00");
  EXPECT_EQ(book.cell("A5")->format, "dd-mmm-yyyy");
  EXPECT_EQ(book.cell("A9")->format, "\"@SUM(A1..A2)\";\"@SUM(A1..A2)\"");
  EXPECT_EQ(book.cell("A9")->align, "left");
}

TEST_F(XlsxWriterTest, EveryColumnHasTheWidthTheFileGivesIt) {
  // A default width of 12 from WINDOW1; B is 20 wide, D hidden by a width of 0.
  std::string window(32, '\0');
  window[4] = static_cast<char>(formats::kGeneral);
  window[6] = 12;
  WorksheetWriter w;
  w.bof().range(0, 0, 4, 0).record(record_types::kWindow1, window).colw1(1, 20).colw1(3, 0);
  w.label(0, 0, "'a").label(4, 0, "'e");
  const ReadWorkbook book = convert(w.eof().bytes(), "WIDTHS.WK1", sheet, folder);
  ASSERT_TRUE(book.ok) << book.error;
  ASSERT_EQ(book.columns.size(), 256u);  // A to IV, as the sheet has them
  for (const auto& [letter, column] : book.columns) {
    const int width = letter == "B" ? 20 : letter == "D" ? 0 : 12;
    EXPECT_DOUBLE_EQ(column.width, excelStoredWidth(width)) << letter;
    EXPECT_EQ(column.hidden, letter == "D") << letter;
  }
}

TEST_F(XlsxWriterTest, TheSheetOpensWhereItsAuthorLeftItWithItsTitlesAndNames) {
  const std::string bytes = WorksheetWriter()
                                .bof()
                                .range(0, 0, 9, 40)
                                .window1(formats::kGeneral)
                                .label(0, 0, "'a")
                                .number(9, 40, 1)
                                .eof()
                                .bytes();
  // One title row at row 24 and two title columns from D, over a window from F25, the
  // cursor in H30.
  const ReadWorkbook book = convert(bytes, "VIEW'S.WK1", sheet, folder, [](XlsxLayout& layout) {
    layout.view = {29, 7, 24, 5, 1, 2, 23, 3};
    layout.names = {{"SALES", SheetBounds{0, 3, 0, 1}}, {"\\A", SheetBounds{5, 5, 0, 0}}};
  });
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_EQ(book.frozenAt, "F25");
  EXPECT_EQ(book.topLeftCell, "D24");
  EXPECT_EQ(book.activeCell, "H30");
  EXPECT_EQ(book.names, (std::map<std::string, std::string>{{"SALES", "'VIEW''S'!$A$1:$B$4"},
                                                            {"\\A", "'VIEW''S'!$A$6"}}));

  // Without titles the window's own corner is the view's.
  const ReadWorkbook plain = convert(bytes, "PLAIN.WK1", sheet, folder, [](XlsxLayout& layout) {
    layout.view = {4, 4, 2, 3, 0, 0, 0, 0};
  });
  ASSERT_TRUE(plain.ok) << plain.error;
  EXPECT_EQ(plain.frozenAt, "");
  EXPECT_EQ(plain.topLeftCell, "D3");
  EXPECT_EQ(plain.activeCell, "E5");
  EXPECT_TRUE(plain.names.empty());
}

TEST_F(XlsxWriterTest, LabelsWithoutAPrefixKeepTheirWholeText) {
  WorksheetWriter w;
  w.bof().range(0, 0, 0, 3).window1(formats::kGeneral);
  // As other programs write them: no prefix, so the first character is the label's own.
  w.label(0, 0, "Normal").label(0, 1, "-=").label(0, 2, "''quoted").label(0, 3, "|x");
  const ReadWorkbook book = convert(w.eof().bytes(), "PLAIN.WK1", sheet, folder);
  ASSERT_TRUE(book.ok) << book.error;
  const struct {
    const char* address;
    const char* value;
    const char* align;
  } cells[] = {
      {"A1", "Normal", "left"},
      {"A2", "-=", "left"},
      {"A3", "'quoted", "left"},  // a prefix, then a quote of the text's own
      {"A4", "x", ""},            // a row left out of printouts
  };
  for (const auto& c : cells) {
    const ReadCell* cell = book.cell(c.address);
    ASSERT_NE(cell, nullptr) << c.address;
    EXPECT_EQ(cell->type, "s") << c.address;
    EXPECT_EQ(cell->value, c.value) << c.address;
    EXPECT_EQ(cell->align, c.align) << c.address;
  }
}

TEST_F(XlsxWriterTest, HiddenColumnsAreHiddenAndKeepTheirWidths) {
  // WINDOW1's default width is 9; D is 14 wide and F 0; HIDCOL hides D and I.
  WorksheetWriter w;
  w.bof().range(0, 0, 9, 0).window1(WindowPlaces{}).colw1(3, 14).colw1(5, 0);
  w.hiddenColumns({3, 8}).number(3, 0, 42).label(8, 0, "'kept");
  const ReadWorkbook book = convert(w.eof().bytes(), "HIDDEN.WK1", sheet, folder);
  ASSERT_TRUE(book.ok) << book.error;
  ASSERT_EQ(book.columns.size(), 256u);
  for (const auto& [letter, column] : book.columns) {
    const int width = letter == "D" ? 14 : letter == "F" ? 0 : 9;
    EXPECT_DOUBLE_EQ(column.width, excelStoredWidth(width)) << letter;
    EXPECT_EQ(column.hidden, letter == "D" || letter == "F" || letter == "I") << letter;
  }
  // Their cells are there all the same.
  ASSERT_NE(book.cell("D1"), nullptr);
  EXPECT_EQ(book.cell("D1")->value, "42");
  ASSERT_NE(book.cell("I1"), nullptr);
  EXPECT_EQ(book.cell("I1")->value, "kept");
}

struct ViewCase {
  const char* what;
  WindowPlaces window;
  const char* frozenAt;  // the frozen pane's top-left cell; empty: no titles
  const char* topLeft;   // the view's; empty: A1
  const char* active;
};

// The window of the file's WINDOW1 record, as openpyxl reads the workbook's view back.
TEST_F(XlsxWriterTest, TheSheetOpensWhereItsAuthorLeftIt) {
  const ViewCase cases[] = {
      {"a window away from A1", {4, 4, 3, 2}, "", "D3", "E5"},
      // As opf_KSBASE.WK1: column A kept as a title, the window at I78, the cursor at N85.
      {"title columns", {13, 84, 8, 77, 1, 0, 0, 0}, "I78", "A78", "N85"},
      // As opf_PF.WK1: A-B and row 1 kept, the window at J97.
      {"titles both ways", {14, 97, 9, 96, 2, 1, 0, 0}, "J97", "", "O98"},
      {"a title row away from the top", {3, 30, 2, 24, 0, 1, 0, 23}, "C25", "C24", "D31"},
      // Damaged words: the cursor FFFFh and far below, the window beyond IV and above row 1.
      {"off the sheet", {-1, 9000, 300, -5}, "", "IV1", "A8192"},
      // A window that starts inside its titles scrolls from past them.
      {"window in the titles", {0, 0, 0, 1, 1, 2, 2, 3}, "D6", "C4", "A1"},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorksheetWriter w;
    w.bof().range(0, 0, 3, 3).window1(c.window).number(1, 1, 7);
    Worksheet loaded;
    const ReadWorkbook book = convert(w.eof().bytes(), "VIEW.WK1", loaded, folder);
    ASSERT_TRUE(book.ok) << book.error;
    EXPECT_EQ(book.frozenAt, c.frozenAt);
    EXPECT_EQ(book.topLeftCell, c.topLeft);
    EXPECT_EQ(book.activeCell, c.active);
    ASSERT_NE(book.cell("B2"), nullptr) << "the cells are there whatever the view";
  }
}

// Symphony 1.0 keeps the window in its first SHEET window, after any other kind.
TEST_F(XlsxWriterTest, ASymphonyFileOpensAtItsFirstSheetWindow) {
  namespace rec = whole_sheet_records;
  const struct {
    const char* what;
    WindowPlaces sheetWindow;
    const char* topLeft;
    const char* active;
  } cases[] = {
      // Cursor at AN14 in a window from AF6.
      {"away from A1", {39, 13, 31, 5}, "AF6", "AN14"},
      // As three real files have their only SHEET window: cursor and corner at AA1.
      {"at AA1", {26, 0, 26, 0}, "AA1", "AA1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes =
        WorksheetWriter().bof(0x0405).range(0, 0, 40, 30).bytes() +
        rec::window("NOTES", rec::kDocWindow, formats::kGeneral, 9, 144, {5, 5, 5, 5}) +
        rec::window("MAIN", rec::kSheetWindow, formats::kGeneral, 9, 144, c.sheetWindow) +
        rec::window("SECOND", rec::kSheetWindow, formats::kGeneral, 9, 144, {1, 1, 1, 1}) +
        WorksheetWriter().number(27, 0, 5).eof().bytes();
    Worksheet loaded;
    const ReadWorkbook book = convert(bytes, "SYMPH.WRK", loaded, folder);
    ASSERT_TRUE(book.ok) << book.error;
    EXPECT_EQ(book.frozenAt, "");
    EXPECT_EQ(book.topLeftCell, c.topLeft);
    EXPECT_EQ(book.activeCell, c.active);
  }
}

TEST_F(XlsxWriterTest, RangeNamesAreDefinedNamesExcelTakes) {
  WorksheetWriter w;
  w.bof().range(0, 0, 5, 9).window1(formats::kGeneral);
  w.symphonyRangeName("SALES", 1, 1, 2, 4);  // B2..C5
  w.symphonyRangeName("sales", 0, 0, 0, 0);  // the same name to Excel
  w.symphonyRangeName("TAX1", 3, 9, 3, 9);   // a cell of Excel's sheet
  w.symphonyRangeName("TOTAL 86", 5, 0, 5, 9);
  w.symphonyRangeName("\\M", 0, 2, 0, 2);       // a macro
  w.symphonyRangeName("1CORN", 2, 9, 0, 7);     // corners the other way round
  w.symphonyRangeName("GONE", -1, -1, -1, -1);  // cells deleted
  w.symphonyRangeName(std::string("G!\x02", 3), 0, 0, 0, 0);
  w.symphonyRangeName("caf\xE9", 1, 0, 1, 0);  // LICS
  w.rangeName("OLD", 4, 4, 4, 4);              // release 1A's record
  w.number(0, 0, 1);
  const ReadWorkbook book = convert(w.eof().bytes(), "NAMES.WK1", sheet, folder);
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_EQ(book.names, (std::map<std::string, std::string>{
                            {"SALES", "'NAMES'!$B$2:$C$5"},
                            {"sales_2", "'NAMES'!$A$1"},
                            {"_TAX1", "'NAMES'!$D$10"},
                            {"TOTAL_86", "'NAMES'!$F$1:$F$10"},
                            {"\\M", "'NAMES'!$A$3"},
                            {"_1CORN", "'NAMES'!$A$8:$C$10"},
                            {"GONE", "#REF!"},
                            {"caf\xC3\xA9", "'NAMES'!$B$1"},
                            {"OLD", "'NAMES'!$E$5"},
                        }));
}

TEST_F(XlsxWriterTest, AnEmptySheetIsAnEmptyWorkbook) {
  const ReadWorkbook book =
      convert(WorksheetWriter().bof().range(0, 0, 0, 0).eof().bytes(), "EMPTY.WKS", sheet, folder);
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_EQ(book.sheet, "EMPTY");
  EXPECT_TRUE(book.cells.empty());
}

}  // namespace
}  // namespace gridly
