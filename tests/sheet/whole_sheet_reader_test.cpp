// The reader keeping a sheet whole (everything the file holds): formulas with their
// results and the STRING records of string formulas, Symphony 1.0 files and their windows,
// the file's default column width, and sheets up to the format's limits.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "sheet/record_decoder.h"
#include "sheet/sheet_test_support.h"
#include "sheet/whole_sheet_records.h"
#include "sheet/worksheet_reader.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

using W = WorksheetWriter;
namespace rec = whole_sheet_records;

const char* const kPath = "C:\\SHEETS\\TEST.WK1";

std::string defined(int rows, int cols) {
  return "Spreadsheet defined as having " + std::to_string(rows) + " rows, " +
         std::to_string(cols) + " cols";
}

class WholeReaderTest : public ::testing::Test {
 protected:
  LoadResult load(const std::string& bytes, bool showAll = true) {
    t.files.addFile(kPath, bytes);
    t.screen.clearScreen();
    return loadWorksheet(kPath, t.files, t.program.sheet, t.screen, showAll);
  }
  Worksheet& sheet() { return t.program.sheet; }
  std::vector<std::string> lines() const { return printedLines(t.screen); }
  std::string labelAt(int row, int col) {
    const CellRecord cell = sheet().cell(row, col);
    if (cell.kind != CellKind::Label) return "(no label)";
    return std::string(sheet().labels.label(static_cast<int>(cell.value)));
  }

  TestProgram t;
};

// What one cell of the loaded sheet holds, in a form a table can state.
struct CellIs {
  int row;
  int col;
  CellKind kind;
  double value;                        ///< for numbers (NaN: any NaN)
  std::string label;                   ///< for labels
  std::optional<std::string> formula;  ///< its compiled bytes, or none
};

struct FormulaCase {
  const char* name;
  std::string cells;  ///< records after BOF and RANGE A1..D5
  std::vector<CellIs> expected;
  SheetBounds seen;
};

std::vector<FormulaCase> formulaCases() {
  const std::string plusA1 = rec::cellReference(0, 0);
  const std::string plusB2 = rec::cellReference(1, 1);
  const double text = rec::stringResult();
  return {
      {"a numeric formula is a number cell with its format and result",
       rec::formula(2, 3, 87.5, plusA1, formats::fixed(1)),
       {{3, 2, CellKind::Number, 87.5, "", plusA1}},
       {3, 3, 2, 2}},
      {"a string formula shows its STRING's text as a left-aligned label",
       rec::formula(1, 0, text, plusB2) + rec::stringRecord(1, 0, "Smith"),
       {{0, 1, CellKind::Label, 0, "'Smith", plusB2}},
       {0, 0, 1, 1}},
      {"a string formula without its STRING shows nothing but keeps its formula",
       rec::formula(1, 0, text, plusB2) + W().integer(3, 4, 5).bytes(),
       {{0, 1, CellKind::Empty, 0, "", plusB2}, {4, 3, CellKind::Integer, 5, "", std::nullopt}},
       {0, 4, 1, 3}},
      // @STRING formulas as some programs save them: 0 where the mark of a string belongs.
      {"a formula whose result is 0 and a STRING after it is a string formula",
       rec::formula(1, 0, 0.0, plusB2) + rec::stringRecord(1, 0, "62.53"),
       {{0, 1, CellKind::Label, 0, "'62.53", plusB2}},
       {0, 0, 1, 1}},
      {"so is one whose result is ERR",
       rec::formula(1, 0, rec::errValue(), plusB2) + rec::stringRecord(1, 0, "text"),
       {{0, 1, CellKind::Label, 0, "'text", plusB2}},
       {0, 0, 1, 1}},
      {"a numeric formula followed by another cell's STRING stays a number",
       rec::formula(1, 0, 12.5, plusB2) + rec::stringRecord(2, 0, "elsewhere"),
       {{0, 1, CellKind::Number, 12.5, "", plusB2}, {0, 2, CellKind::Empty, 0, "", std::nullopt}},
       {0, 0, 1, 1}},
      {"a STRING for another cell is passed over",
       rec::formula(1, 0, text, plusB2) + rec::stringRecord(2, 0, "elsewhere"),
       {{0, 1, CellKind::Empty, 0, "", plusB2}, {0, 2, CellKind::Empty, 0, "", std::nullopt}},
       {0, 0, 1, 1}},
      {"a STRING without a formula is passed over",
       W().number(0, 0, 1.5).bytes() + rec::stringRecord(0, 0, "not mine"),
       {{0, 0, CellKind::Number, 1.5, "", std::nullopt}},
       {0, 0, 0, 0}},
      {"a STRING after another record than its formula is passed over",
       rec::formula(1, 0, text, plusB2) + W().colw1(3, 12).bytes() +
           rec::stringRecord(1, 0, "too late"),
       {{0, 1, CellKind::Empty, 0, "", plusB2}},
       {0, 0, 1, 1}},
      {"a second STRING for the same cell is passed over",
       rec::formula(1, 0, text, plusB2) + rec::stringRecord(1, 0, "first") +
           rec::stringRecord(1, 0, "second"),
       {{0, 1, CellKind::Label, 0, "'first", plusB2}},
       {0, 0, 1, 1}},
      {"ERR and NA results are kept bit for bit as numbers",
       rec::formula(0, 0, rec::errValue(), plusB2) + rec::formula(0, 1, rec::naValue(), plusB2),
       {{0, 0, CellKind::Number, INFINITY, "", plusB2},
        {1, 0, CellKind::Number, -INFINITY, "", plusB2}},
       {0, 1, 0, 0}},
      {"a number record after a formula replaces cell and formula",
       rec::formula(0, 0, 3, plusB2) + W().number(0, 0, 4).bytes(),
       {{0, 0, CellKind::Number, 4, "", std::nullopt}},
       {0, 0, 0, 0}},
      {"a formula after a label replaces it",
       W().label(0, 0, "'old").bytes() + rec::formula(0, 0, 6, plusB2),
       {{0, 0, CellKind::Number, 6, "", plusB2}},
       {0, 0, 0, 0}},
      {"cells outside the declared area but inside the format's are kept and seen",
       rec::formula(9, 2, 1, plusB2) + W().number(0, 0, 2).bytes() +
           W().integer(255, 8191, 3).bytes(),
       {{0, 0, CellKind::Number, 2, "", std::nullopt},
        {2, 9, CellKind::Number, 1, "", plusB2},
        {8191, 255, CellKind::Integer, 3, "", std::nullopt}},
       {0, 8191, 0, 255}},
      {"cells past the format's area are dropped, seen only on a side inside it",
       rec::formula(256, 2, 1, plusB2) + W().number(0, 0, 2).bytes() +
           W().integer(3, 8192, 3).bytes() + W().integer(3, -1, 4).bytes(),
       {{0, 0, CellKind::Number, 2, "", std::nullopt},
        {2, 255, CellKind::Empty, 0, "", std::nullopt},
        {8191, 3, CellKind::Empty, 0, "", std::nullopt}},
       {0, 2, 0, 3}},
      {"a formula body without its whole result is passed over",
       W().record(record_types::kFormula, std::string("\xFF\x00\x00\x00\x00\x01\x02", 7)).bytes(),
       {{0, 0, CellKind::Empty, 0, "", std::nullopt}},
       RecordDecoder::kNothingSeen},
      {"a formula with its result and nothing after it keeps an empty formula",
       W().record(record_types::kFormula, std::string("\xFF\x01\x00\x01\x00", 5) + W::real(2.25))
           .bytes(),
       {{1, 1, CellKind::Number, 2.25, "", std::string()}},
       {1, 1, 1, 1}},
      {"the formula's length says how much of the body is its code",
       W().record(record_types::kFormula, std::string("\xFF\x00\x00\x00\x00", 5) + W::real(1) +
                                              W::word(2) + std::string("\x20\x03\x99\x98", 4))
           .bytes(),
       {{0, 0, CellKind::Number, 1, "", std::string("\x20\x03", 2)}},
       {0, 0, 0, 0}},
      {"a length past the body gives what the body has",
       W().record(record_types::kFormula, std::string("\xFF\x00\x00\x00\x00", 5) + W::real(1) +
                                              W::word(900) + std::string("\x20\x03", 2))
           .bytes(),
       {{0, 0, CellKind::Number, 1, "", std::string("\x20\x03", 2)}},
       {0, 0, 0, 0}},
      {"the compiled bytes are kept as the record has them, past the return too",
       rec::formula(0, 0, 1, std::string("\x05\x07\x00\x03\xAB", 5)),
       {{0, 0, CellKind::Number, 1, "", std::string("\x05\x07\x00\x03\xAB", 5)}},
       {0, 0, 0, 0}},
  };
}

TEST_F(WholeReaderTest, FormulaAndStringRecords) {
  // A sheet that keeps no formulas (for an export) holds the same cells, without formulas.
  for (const bool keepFormulas : {true, false}) {
    sheet().keepFormulas = keepFormulas;
    for (const FormulaCase& c : formulaCases()) {
      const std::string bytes = W().bof().range(0, 0, 3, 4).bytes() + c.cells + W().eof().bytes();
      const LoadResult result = load(bytes);
      const std::string name = std::string(c.name) + (keepFormulas ? "" : ", keeping no formulas");
      ASSERT_EQ(result.outcome, LoadOutcome::Loaded) << name;
      EXPECT_EQ(result.seenBounds, c.seen) << name;
      for (const CellIs& want : c.expected) {
        const CellRecord cell = sheet().cell(want.row, want.col);
        const std::string where =
            name + " at row " + std::to_string(want.row) + " col " + std::to_string(want.col);
        EXPECT_EQ(cell.kind, want.kind) << where;
        if (want.kind == CellKind::Label) {
          EXPECT_EQ(labelAt(want.row, want.col), want.label) << where;
        }
        if (want.kind == CellKind::Number || want.kind == CellKind::Integer) {
          EXPECT_EQ(cell.value, want.value) << where;
        }
        const std::optional<std::string_view> formula = sheet().formula(want.row, want.col);
        EXPECT_EQ(formula.has_value(), keepFormulas && want.formula.has_value()) << where;
        if (formula && want.formula) {
          EXPECT_EQ(std::string(*formula), *want.formula) << where;
        }
      }
    }
  }
}

TEST_F(WholeReaderTest, FormulaResultsKeepTheirBitsAndFormat) {
  load(W().bof().range(0, 0, 1, 0).bytes() +
       rec::formula(0, 0, rec::errValue(), rec::cellReference(1, 0), formats::comma(2)) +
       W().eof().bytes());
  const CellRecord err = sheet().cell(0, 0);
  EXPECT_EQ(err.format, formats::comma(2));
  EXPECT_EQ(std::memcmp(&err.value, "\x00\x00\x00\x00\x00\x00\xF0\x7F", 8), 0);
}

TEST_F(WholeReaderTest, WithoutShowAllFormulasAndStringsAreNotRead) {
  const std::string bytes = W().bof().range(0, 0, 1, 1).bytes() +
                            rec::formula(0, 0, 5, rec::cellReference(1, 1)) +
                            rec::formula(1, 0, rec::stringResult(), rec::cellReference(1, 1)) +
                            rec::stringRecord(1, 0, "text") + W().eof().bytes();
  const LoadResult result = load(bytes, false);
  EXPECT_FALSE(sheet().keptWhole());
  EXPECT_EQ(sheet().cell(0, 0).kind, CellKind::Empty);
  EXPECT_EQ(sheet().cell(0, 1).kind, CellKind::Empty);
  EXPECT_FALSE(sheet().formula(0, 0).has_value());
  EXPECT_EQ(sheet().labels.labelCount(), 0);
  EXPECT_EQ(result.seenBounds, RecordDecoder::kNothingSeen);
}

TEST_F(WholeReaderTest, SymphonyVersionOnlyWithShowAll) {
  const std::string bytes = W().bof(0x0405).range(0, 0, 1, 1).integer(1, 1, 3).eof().bytes();
  EXPECT_EQ(load(bytes).outcome, LoadOutcome::Loaded);
  EXPECT_EQ(lines(), (std::vector<std::string>{"Version 1.x Symphony spreadsheet", defined(2, 2)}));
  EXPECT_EQ(sheet().version, 0x0405);
  EXPECT_EQ(sheet().cell(1, 1).value, 3);

  EXPECT_EQ(load(bytes, false).outcome, LoadOutcome::InvalidFile);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"Invalid file version.  Has to be WKS/WK1/Symphony file",
                                      "**** Screwed up..."}));
}

TEST_F(WholeReaderTest, VersionsAreKeptForTheFormulas) {
  for (int version : {0x0404, 0x0405, 0x0406}) {
    load(W().bof(static_cast<uint16_t>(version)).range(0, 0, 0, 0).eof().bytes());
    EXPECT_EQ(sheet().version, version);
  }
  load(W().range(0, 0, 0, 0).eof().bytes());
  EXPECT_EQ(sheet().version, 0) << "no BOF record";
}

struct WindowCase {
  const char* name;
  std::string records;  ///< after BOF 0405h and RANGE A1..F3
  int defaultFormat;
  std::vector<int> widths;  ///< of columns A-F
};

std::vector<WindowCase> windowCases() {
  const std::string sheetWindow = rec::window("MAIN", rec::kSheetWindow, formats::fixed(2), 12);
  return {
      {"the first SHEET window gives the default format, the width and its COLW1",
       sheetWindow + W().colw1(1, 5).colw1(3, 0).bytes(),
       formats::fixed(2),
       {12, 5, 12, 0, 12, 12}},
      {"COLW1 records of other windows are that window's own",
       rec::window("NOTES", rec::kDocWindow, formats::comma(0), 30) + W().colw1(0, 40).bytes() +
           sheetWindow + W().colw1(1, 5).bytes() +
           rec::window("CHART", rec::kGraphWindow, formats::kGeneral, 20) +
           W().colw1(2, 33).bytes() +
           rec::window("SECOND", rec::kSheetWindow, formats::percent(1), 7) +
           W().colw1(4, 2).bytes(),
       formats::fixed(2),
       {12, 5, 12, 12, 12, 12}},
      {"no SHEET window: no default format, no widths of the windows",
       rec::window("NOTES", rec::kDocWindow, formats::comma(0), 30) + W().colw1(0, 40).bytes() +
           rec::window("CHART", rec::kGraphWindow, formats::kGeneral, 20) +
           W().colw1(2, 33).bytes(),
       -1,
       {8, 8, 8, 8, 8, 8}},
      {"a window too short to name its type is no SHEET window",
       rec::window("SHORT", rec::kSheetWindow, formats::fixed(3), 11, 79) +
           W().colw1(0, 40).bytes() + sheetWindow + W().colw1(5, 6).bytes(),
       formats::fixed(2),
       {12, 12, 12, 12, 12, 6}},
      {"a default width outside 1..240 leaves 8",
       rec::window("MAIN", rec::kSheetWindow, formats::kGeneral, 241) + W().colw1(0, 3).bytes(),
       formats::kGeneral,
       {3, 8, 8, 8, 8, 8}},
      {"COLW1 ahead of every window is the sheet's",
       W().colw1(0, 4).bytes() + rec::window("NOTES", rec::kDocWindow, formats::kGeneral, 30),
       -1,
       {4, 8, 8, 8, 8, 8}},
  };
}

TEST_F(WholeReaderTest, SymphonyWindowsAndTheirColumnWidths) {
  for (const WindowCase& c : windowCases()) {
    load(W().bof(0x0405).range(0, 0, 5, 2).bytes() + c.records + W().eof().bytes());
    EXPECT_EQ(sheet().defaultFormat, c.defaultFormat) << c.name;
    if (c.defaultFormat >= 0) {
      EXPECT_EQ(sheet().defaultMask, defaultMaskFor(c.defaultFormat & 15)) << c.name;
    } else {
      EXPECT_EQ(sheet().defaultMask, "") << c.name;
    }
    std::vector<int> widths, originals;
    for (int col = 0; col < 6; ++col) {
      widths.push_back(sheet().width(col));
      originals.push_back(sheet().column(col)->originalWidth);
    }
    EXPECT_EQ(widths, c.widths) << c.name;
    EXPECT_EQ(originals, c.widths) << c.name;
  }
}

// The exports read Symphony 1.0 files in the default mode too: the first SHEET window gives
// the default format and its COLW1 records the widths, as with everything shown, but the
// default mode keeps its width of 8 for the other columns and its cell limit.
TEST_F(WholeReaderTest, SymphonyInTheDefaultModeWhenAsked) {
  sheet().readSymphony = true;
  const std::string windows =
      rec::window("NOTES", rec::kDocWindow, formats::comma(0), 30) + W().colw1(0, 40).bytes() +
      rec::window("MAIN", rec::kSheetWindow, formats::fixed(2), 12) +
      W().colw1(1, 5).colw1(3, 0).bytes() +
      rec::window("SECOND", rec::kSheetWindow, formats::percent(1), 7) + W().colw1(4, 2).bytes();
  EXPECT_EQ(
      load(W().bof(0x0405).range(0, 0, 5, 2).bytes() + windows + W().integer(1, 1, 3).eof().bytes(),
           false)
          .outcome,
      LoadOutcome::Loaded);
  EXPECT_EQ(lines(), (std::vector<std::string>{"Version 1.x Symphony spreadsheet", defined(3, 6)}));
  EXPECT_FALSE(sheet().keptWhole());
  EXPECT_EQ(sheet().version, 0x0405);
  EXPECT_EQ(sheet().cell(1, 1).value, 3);
  EXPECT_EQ(sheet().defaultFormat, formats::fixed(2));
  std::vector<int> widths;
  for (int col = 0; col < 6; ++col) widths.push_back(sheet().width(col));
  EXPECT_EQ(widths, (std::vector<int>{8, 5, 8, 0, 8, 8}));

  // 100 columns of 30 rows: cut to 20 columns and 125 rows as any release is.
  load(W().bof(0x0405).range(0, 0, 99, 29).eof().bytes(), false);
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "Version 1.x Symphony spreadsheet",
                         "Program can only handle about 2500 cells.  You've got 3000.  "
                         "Redimensioning...",
                         defined(30, 20)}));
  EXPECT_EQ(sheet().extent, (SheetBounds{0, 29, 0, 19}));

  // Release 1 and 2 files are read as ever, their window-like records passed over.
  load(W().bof().range(0, 0, 2, 0).bytes() +
           rec::window("NOTES", rec::kDocWindow, formats::comma(0), 30) +
           W().colw1(0, 40).eof().bytes(),
       false);
  EXPECT_EQ(sheet().width(0), 40);
  EXPECT_EQ(sheet().defaultFormat, -1);
}

TEST_F(WholeReaderTest, WindowRecordsMeanNothingWithoutShowAll) {
  const std::string bytes = W().bof().range(0, 0, 2, 0).bytes() +
                            rec::window("NOTES", rec::kDocWindow, formats::comma(0), 30) +
                            W().colw1(0, 40).eof().bytes();
  load(bytes, false);
  EXPECT_EQ(sheet().width(0), 40);
  EXPECT_EQ(sheet().width(1), 8);
  EXPECT_EQ(sheet().defaultFormat, -1);
}

struct DefaultWidthCase {
  const char* name;
  std::string records;  ///< after BOF and RANGE A1..C1
  std::vector<int> widths;
};

std::string window1WithWidth(int width, int length = 32) {
  std::string body(static_cast<size_t>(length), '\0');
  body[4] = static_cast<char>(formats::fixed(2));
  if (length >= 8) body.replace(6, 2, W::word(width));
  return W().record(record_types::kWindow1, body).bytes();
}

TEST_F(WholeReaderTest, ColumnsWithoutWidthTakeTheFilesDefault) {
  const DefaultWidthCase cases[] = {
      {"WINDOW1's width", window1WithWidth(9) + W().colw1(1, 14).bytes(), {9, 14, 9}},
      {"COLW1 ahead of WINDOW1 still wins",
       W().colw1(2, 3).bytes() + window1WithWidth(11),
       {11, 11, 3}},
      {"width 1", window1WithWidth(1), {1, 1, 1}},
      {"width 240", window1WithWidth(240), {240, 240, 240}},
      {"width 0 leaves 8", window1WithWidth(0), {8, 8, 8}},
      {"width 241 leaves 8", window1WithWidth(241), {8, 8, 8}},
      {"a negative width leaves 8", window1WithWidth(-9), {8, 8, 8}},
      {"a WINDOW1 too short for the width", window1WithWidth(9, 7), {8, 8, 8}},
      {"a COLW1 of width 0 hides its column",
       window1WithWidth(10) + W().colw1(0, 0).bytes(),
       {0, 10, 10}},
  };
  for (const DefaultWidthCase& c : cases) {
    load(W().bof().range(0, 0, 2, 0).bytes() + c.records + W().eof().bytes());
    std::vector<int> widths;
    for (int col = 0; col < 3; ++col) widths.push_back(sheet().width(col));
    EXPECT_EQ(widths, c.widths) << c.name;
    EXPECT_EQ(sheet().defaultFormat, formats::fixed(2)) << c.name;
  }
}

TEST_F(WholeReaderTest, WithoutShowAllTheWidthStaysEight) {
  load(W().bof().range(0, 0, 2, 0).bytes() + window1WithWidth(9) + W().eof().bytes(), false);
  EXPECT_EQ(sheet().width(0), 8);
}

TEST_F(WholeReaderTest, TheLargestRangeCostsOnlyTheCellsItHolds) {
  W w;
  w.bof().range(0, 0, 255, 8191);
  const int places[][2] = {{0, 0},    {255, 8191}, {100, 4000}, {7, 7},   {8, 8},
                           {200, 10}, {10, 200},   {0, 8191},   {255, 0}, {128, 4096}};
  for (const auto& place : places) w.number(place[0], place[1], place[0] + place[1] / 10000.0);
  const LoadResult result = load(w.eof().bytes());
  EXPECT_EQ(lines(), (std::vector<std::string>{"Version 2.x spreadsheet", defined(8192, 256)}));
  EXPECT_EQ(sheet().extent, (SheetBounds{0, 8191, 0, 255}));
  EXPECT_EQ(result.seenBounds, (SheetBounds{0, 8191, 0, 255}));
  EXPECT_LE(sheet().cellBlocks(), 10u) << "one block of cells at most for each cell";
  for (const auto& place : places) {
    EXPECT_EQ(sheet().cell(place[1], place[0]).value, place[0] + place[1] / 10000.0);
  }
  EXPECT_EQ(sheet().cell(1, 1).kind, CellKind::Empty);
}

TEST_F(WholeReaderTest, ARangeBeyondTheFormatsLimitsIsCutToThemSilently) {
  W w;
  w.bof().range(0, 0, 300, 20000).integer(255, 8191, 1).integer(256, 0, 2).integer(0, 8192, 3);
  const LoadResult result = load(w.eof().bytes());
  EXPECT_EQ(lines(), (std::vector<std::string>{"Version 2.x spreadsheet", defined(8192, 256)}));
  EXPECT_EQ(sheet().extent, (SheetBounds{0, 8191, 0, 255}));
  EXPECT_EQ(sheet().cell(8191, 255).value, 1);
  // Each side of the seen cells moves by itself: the cells past the limits still count on
  // the side they lie inside.
  EXPECT_EQ(result.seenBounds, (SheetBounds{0, 8191, 0, 255}));
  EXPECT_EQ(sheet().cell(0, 255).kind, CellKind::Empty);
}

TEST_F(WholeReaderTest, ASheetPastTheClassicLimitIsKeptWholeWithEveryLabel) {
  // 30 columns by 200 rows of labels: 6000 cells, far past 2500 cells and 2500 labels.
  W w;
  w.bof().range(0, 0, 29, 199);
  for (int row = 0; row < 200; ++row) {
    for (int col = 0; col < 30; ++col) {
      w.label(col, row, "'" + columnNameFor(col) + std::to_string(row + 1));
    }
  }
  load(w.eof().bytes());
  EXPECT_EQ(lines(), (std::vector<std::string>{"Version 2.x spreadsheet", defined(200, 30)}));
  EXPECT_EQ(sheet().labels.labelCount(), 6000);
  EXPECT_EQ(labelAt(0, 0), "'A1");
  EXPECT_EQ(labelAt(199, 29), "'AD200");
  EXPECT_EQ(labelAt(120, 25), "'Z121");
}

TEST_F(WholeReaderTest, TheNextFileStartsOverInTheSameMode) {
  load(W().bof().range(0, 0, 1, 1).bytes() + rec::formula(0, 0, 1, rec::cellReference(1, 1)) +
       W().label(1, 1, "'x").eof().bytes());
  load(W().bof().range(0, 0, 1, 1).eof().bytes());
  EXPECT_TRUE(sheet().keptWhole());
  EXPECT_FALSE(sheet().formula(0, 0).has_value());
  EXPECT_EQ(sheet().labels.labelCount(), 0);
  load(W().bof().range(0, 0, 1, 1).eof().bytes(), false);
  EXPECT_FALSE(sheet().keptWhole());
}

// Every prefix of a file with formulas, STRING and WINDOW records, cut at each byte: the
// reader stops cleanly, whatever record the cut falls in.
TEST_F(WholeReaderTest, AFileCutAtEveryByteLoadsSoundly) {
  const std::string bytes = W().bof(0x0405).range(0, 0, 3, 3).bytes() +
                            rec::window("MAIN", rec::kSheetWindow, formats::fixed(2), 12) +
                            W().colw1(1, 5).bytes() +
                            rec::formula(1, 1, rec::stringResult(), rec::cellReference(0, 0)) +
                            rec::stringRecord(1, 1, "text") +
                            rec::formula(2, 2, 4, rec::cellReference(1, 1)) + W().eof().bytes();
  for (size_t length = 0; length <= bytes.size(); ++length) {
    const LoadResult result = load(bytes.substr(0, length));
    EXPECT_NE(result.outcome, LoadOutcome::Unreadable) << length;
    if (length == bytes.size()) {
      EXPECT_EQ(labelAt(1, 1), "'text");
      EXPECT_EQ(sheet().cell(2, 2).value, 4);
      EXPECT_EQ(sheet().width(1), 5);
      EXPECT_EQ(sheet().width(0), 12);
    }
  }
}

}  // namespace
}  // namespace gridly
