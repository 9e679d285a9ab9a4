#include "sheet/worksheet_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sheet/record_decoder.h"
#include "sheet/sheet_test_support.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

using W = WorksheetWriter;

constexpr SheetBounds kNothingSeen{9999, 0, 9999, 0};
const char* const kPath = "C:\\SHEETS\\TEST.WK1";
const char* const kBadVersion = "Invalid file version.  Has to be WKS/WK1/Symphony file";
const char* const kBadStart = "Invalid beginning of file.  Is this really a WKS/WK1 file?";
const char* const kScrewed = "**** Screwed up...";
const char* const kCut = "File ends inside a record; that record is ignored";
const char* const kV2 = "Version 2.x spreadsheet";

std::string defined(int rows, int cols) {
  return "Spreadsheet defined as having " + std::to_string(rows) + " rows, " +
         std::to_string(cols) + " cols";
}

std::string limitLine(long long cells) {
  return "Program can only handle about 2500 cells.  You've got " + std::to_string(cells) +
         ".  Redimensioning...";
}

// The five bytes in front of every cell body: format, column, row.
std::string cellHeader(int col, int row) {
  return std::string(1, '\xFF') + W::word(col) + W::word(row);
}

class ReaderTest : public ::testing::Test {
 protected:
  LoadResult load(const std::string& bytes, const std::string& path = kPath) {
    t.files.addFile(path, bytes);
    t.screen.clearScreen();
    return loadWorksheet(path, t.files, t.program.sheet, t.screen);
  }
  Worksheet& sheet() { return t.program.sheet; }

  TestProgram t;
};

struct LoadCase {
  const char* name;
  std::string bytes;
  LoadOutcome outcome;
  std::vector<std::string> lines;
  SheetBounds extent;
  SheetBounds seen;
  int records;
};

std::string laterRecordTypes() {
  W w;
  w.bof().range(0, 0, 3, 3);
  for (int type : {0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6B, 0x96, 0x33, 0x5401, 0x5462}) {
    w.record(type, std::string(20, '\x07'));
  }
  return w.integer(3, 3, 9).eof().bytes();
}

std::vector<LoadCase> loadCases() {
  const std::string labelRecord = W().label(0, 0, "'cut here").bytes();
  const std::string bof = W().bof().range(0, 0, 1, 1).eof().bytes();
  return {
      {"release 1",
       W().bof(0x0404).range(0, 0, 1, 1).eof().bytes(),
       LoadOutcome::Loaded,
       {"Version 1.x spreadsheet", defined(2, 2)},
       {0, 1, 0, 1},
       kNothingSeen,
       3},
      {"release 2",
       W().bof(0x0406).range(0, 0, 1, 1).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(2, 2)},
       {0, 1, 0, 1},
       kNothingSeen,
       3},
      {"version 0405 ends the load",
       W().bof(0x0405).range(0, 0, 1, 1).eof().bytes(),
       LoadOutcome::InvalidFile,
       {kBadVersion, kScrewed},
       {0, 0, 0, 0},
       kNothingSeen,
       1},
      {"version body longer than the word",
       W().record(0, std::string("\x06\x04\x00", 3)).range(0, 0, 1, 1).eof().bytes(),
       LoadOutcome::InvalidFile,
       {kBadVersion, kScrewed},
       {0, 0, 0, 0},
       kNothingSeen,
       1},
      {"bad version later in the file",
       W().bof().range(0, 0, 1, 1).integer(0, 0, 5).bof(0x0405).integer(1, 1, 6).eof().bytes(),
       LoadOutcome::InvalidFile,
       {kV2, defined(2, 2), kBadVersion, kScrewed},
       {0, 1, 0, 1},
       {0, 0, 0, 0},
       4},
      {"first record of type FF",
       W().record(0xFF, "\x04\x04").bof().range(0, 0, 1, 1).eof().bytes(),
       LoadOutcome::InvalidFile,
       {kBadStart, kScrewed},
       {0, 0, 0, 0},
       kNothingSeen,
       1},
      {"a text file: the first record's length runs past the end",
       W().raw("this is not a worksheet at all").bytes(),
       LoadOutcome::InvalidFile,
       {kBadStart, kScrewed},
       {0, 0, 0, 0},
       kNothingSeen,
       1},
      {"first record a blank cell",
       W().record(12, cellHeader(0, 0)).bof().eof().bytes(),
       LoadOutcome::InvalidFile,
       {kBadStart, kScrewed},
       {0, 0, 0, 0},
       kNothingSeen,
       1},
      {"starts with RANGE",
       W().range(0, 0, 2, 2).integer(1, 1, 7).eof().bytes(),
       LoadOutcome::Loaded,
       {defined(3, 3)},
       {0, 2, 0, 2},
       {1, 1, 1, 1},
       3},
      {"starts with a formula",
       W().formula(0, 0, 1).range(0, 0, 0, 0).eof().bytes(),
       LoadOutcome::Loaded,
       {defined(1, 1)},
       {0, 0, 0, 0},
       kNothingSeen,
       3},
      {"starts with CALCMODE",
       W().record(2, "\xFF").bof().eof().bytes(),
       LoadOutcome::Loaded,
       {kV2},
       {0, 0, 0, 0},
       kNothingSeen,
       3},
      {"release 2 and Works records are passed over",
       laterRecordTypes(),
       LoadOutcome::Loaded,
       {kV2, defined(4, 4)},
       {0, 3, 0, 3},
       {3, 3, 3, 3},
       15},
      {"3000 cells keep 20 columns",
       W().bof().range(0, 0, 29, 99).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, limitLine(3000), defined(100, 20)},
       {0, 99, 0, 19},
       kNothingSeen,
       3},
      {"2520 cells keep 125 rows",
       W().bof().range(0, 0, 19, 125).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, limitLine(2520), defined(125, 20)},
       {0, 124, 0, 19},
       kNothingSeen,
       3},
      {"2500 cells stay whole",
       W().bof().range(0, 0, 9, 249).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(250, 10)},
       {0, 249, 0, 9},
       kNothingSeen,
       3},
      {"a whole sheet is counted without overflow",
       W().bof().range(0, 0, 255, 8191).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, limitLine(2097152), defined(125, 20)},
       {0, 124, 0, 19},
       kNothingSeen,
       3},
      {"two columns keep 1250 rows",
       W().bof().range(0, 0, 1, 4999).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, limitLine(10000), defined(1250, 2)},
       {0, 1249, 0, 1},
       kNothingSeen,
       3},
      {"formulas only",
       W().bof().range(0, 0, 3, 3).formula(0, 0, 1).formula(3, 3, 2).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(4, 4)},
       {0, 3, 0, 3},
       kNothingSeen,
       5},
      {"cell below the cut widens by its column",
       W().bof().range(0, 0, 19, 125).number(3, 125, 1.5).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, limitLine(2520), defined(125, 20)},
       {0, 124, 0, 19},
       {125, 0, 3, 3},
       4},
      {"cell right of the extent, cell on a negative row",
       W().bof().range(0, 0, 4, 4).number(9, 2, 1).integer(1, -1, 3).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(5, 5)},
       {0, 4, 0, 4},
       {2, 2, 9, 0},
       5},
      {"RANGE away from A1: the grids still start there",
       W().bof().range(21, 59, 27, 59).number(0, 0, 48.02).number(6, 0, 46.98).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(1, 7)},
       {0, 59, 0, 27},
       {0, 0, 0, 6},
       5},
      {"RANGE with negative corners",
       W().bof().range(-5, -3, 4, 6).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(10, 10)},
       {0, 6, 0, 4},
       kNothingSeen,
       3},
      {"inverted RANGE",
       W().bof().range(5, 10, 2, 3).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(0, 0)},
       {0, 3, 0, 2},
       kNothingSeen,
       3},
      {"RANGE of minus one everywhere",
       W().bof().range(-1, -1, -1, -1).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(1, 1)},
       {0, 0, 0, 0},
       kNothingSeen,
       3},
      {"RANGE with huge corners",
       W().bof().range(30000, 30000, 32767, 32767).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, limitLine(7661824), defined(125, 20)},
       {30000, 30124, 255, 255},
       kNothingSeen,
       3},
      {"RANGE over all signed coordinates",
       W().bof().range(-32768, -32768, 32767, 32767).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, limitLine(4294967296LL), defined(125, 20)},
       {0, 0, 0, 0},
       kNothingSeen,
       3},
      {"small RANGE far down keeps its own place",
       W().bof().range(0, 5000, 1, 5010).number(0, 5005, 1).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(11, 2)},
       {5000, 5010, 0, 1},
       {5005, 5005, 0, 0},
       4},
      {"one row wider than the sheet stops at IV",
       W().bof().range(0, 0, 999, 0).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(1, 1000)},
       {0, 0, 0, 255},
       kNothingSeen,
       3},
      {"RANGE body too short",
       W().bof().record(6, W::word(0) + W::word(0)).integer(0, 0, 1).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2},
       {0, 0, 0, 0},
       kNothingSeen,
       4},
      {"bytes after EOF",
       W().bof().range(0, 0, 1, 1).eof().bof(0x0405).raw("\x00\x1A\x1A").bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(2, 2)},
       {0, 1, 0, 1},
       kNothingSeen,
       3},
      {"cell ahead of RANGE is dropped",
       W().bof().label(1, 1, "'early").range(0, 0, 3, 3).number(2, 2, 4).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(4, 4)},
       {0, 3, 0, 3},
       {2, 2, 2, 2},
       5},
      {"body of 40000 bytes is passed over whole",
       W().bof()
           .range(0, 0, 1, 1)
           .record(0x96, std::string(40000, '\x0F'))
           .integer(1, 1, 3)
           .eof()
           .bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(2, 2)},
       {0, 1, 0, 1},
       {1, 1, 1, 1},
       5},
      {"body length FFFF past the end",
       W().bof().recordWithLength(0x96, 0xFFFF, "abc").bytes(),
       LoadOutcome::Loaded,
       {kV2, kCut},
       {0, 0, 0, 0},
       kNothingSeen,
       1},
      {"label cut short by the end of the file",
       W().bof().range(0, 0, 1, 1).raw(labelRecord.substr(0, 7)).bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(2, 2), kCut},
       {0, 1, 0, 1},
       kNothingSeen,
       2},
      {"record header cut short",
       W().bof().raw("\x0F\x00\x09").bytes(),
       LoadOutcome::Loaded,
       {kV2, kCut},
       {0, 0, 0, 0},
       kNothingSeen,
       1},
      {"label body of five bytes",
       W().bof().range(0, 0, 1, 1).record(15, cellHeader(0, 0)).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(2, 2)},
       {0, 1, 0, 1},
       kNothingSeen,
       4},
      {"integer and number bodies too short",
       W().bof()
           .range(0, 0, 1, 1)
           .record(13, cellHeader(0, 0) + "\x01")
           .record(14, cellHeader(1, 1) + std::string(7, '\0'))
           .eof()
           .bytes(),
       LoadOutcome::Loaded,
       {kV2, defined(2, 2)},
       {0, 1, 0, 1},
       kNothingSeen,
       5},
      // Not even a first record: a file of 0 bytes, or a worksheet cut inside its BOF.
      {"empty file",
       "",
       LoadOutcome::InvalidFile,
       {kBadStart, kScrewed},
       {0, 0, 0, 0},
       kNothingSeen,
       0},
      {"one byte",
       bof.substr(0, 1),
       LoadOutcome::InvalidFile,
       {kBadStart, kScrewed},
       {0, 0, 0, 0},
       kNothingSeen,
       0},
      {"a BOF header without its body",
       bof.substr(0, 4),
       LoadOutcome::InvalidFile,
       {kBadStart, kScrewed},
       {0, 0, 0, 0},
       kNothingSeen,
       0},
      {"a BOF one byte short",
       bof.substr(0, 5),
       LoadOutcome::InvalidFile,
       {kBadStart, kScrewed},
       {0, 0, 0, 0},
       kNothingSeen,
       0},
      {"a BOF alone", bof.substr(0, 6), LoadOutcome::Loaded, {kV2}, {0, 0, 0, 0}, kNothingSeen, 1},
      {"no RANGE at all",
       W().bof().integer(0, 0, 1).eof().bytes(),
       LoadOutcome::Loaded,
       {kV2},
       {0, 0, 0, 0},
       kNothingSeen,
       3},
  };
}

TEST_F(ReaderTest, LoadCases) {
  for (const LoadCase& c : loadCases()) {
    SCOPED_TRACE(c.name);
    const LoadResult result = load(c.bytes);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(printedLines(t.screen), onScreen(c.lines));
    EXPECT_EQ(sheet().extent, c.extent);
    EXPECT_EQ(sheet().bounds, c.extent);
    EXPECT_EQ(result.seenBounds, c.seen);
    EXPECT_EQ(result.recordCount, c.records);
  }
}

// What went wrong is kept apart from the lines, for whoever reports it elsewhere: the
// reason line of a file that is no worksheet, the warning of one cut inside a record.
TEST_F(ReaderTest, TheReasonIsKeptBesideTheLines) {
  int invalid = 0;
  int cut = 0;
  for (const LoadCase& c : loadCases()) {
    SCOPED_TRACE(c.name);
    const LoadResult result = load(c.bytes);
    std::string expected;
    if (c.outcome == LoadOutcome::InvalidFile) {
      ASSERT_GE(c.lines.size(), 2u);
      ASSERT_EQ(c.lines.back(), kScrewed);
      expected = c.lines[c.lines.size() - 2];
      ++invalid;
    } else if (std::find(c.lines.begin(), c.lines.end(), kCut) != c.lines.end()) {
      expected = kCut;
      ++cut;
    }
    EXPECT_EQ(result.message, expected);
  }
  EXPECT_GT(invalid, 3);
  EXPECT_GT(cut, 0);
  const LoadResult missing = loadWorksheet("C:\\GONE.WK1", t.files, sheet(), t.screen);
  EXPECT_EQ(missing.message, "The file could not be read");
}

TEST_F(ReaderTest, CellsKeepKindFormatAndValue) {
  load(W().bof()
           .range(0, 0, 3, 3)
           .integer(0, 0, -7, formats::fixed(2))
           .number(1, 0, 3.25, formats::comma(3))
           .label(2, 0, "'Text")
           .label(3, 3, "^Mid", formats::kGeneral)
           .integer(1, 1, 12)
           .label(1, 1, "\"over")
           .eof()
           .bytes());
  const CellRecord& integer = sheet().cell(0, 0);
  EXPECT_EQ(integer.kind, CellKind::Integer);
  EXPECT_EQ(integer.format, 0x82);
  EXPECT_EQ(integer.value, -7);
  const CellRecord& number = sheet().cell(0, 1);
  EXPECT_EQ(number.kind, CellKind::Number);
  EXPECT_EQ(number.format, 0xC3);
  EXPECT_EQ(number.value, 3.25);
  EXPECT_EQ(sheet().cell(0, 2).kind, CellKind::Label);
  EXPECT_EQ(sheet().cell(0, 2).format, 255);
  EXPECT_EQ(sheet().cell(0, 2).value, 1);
  EXPECT_EQ(sheet().cell(3, 3).value, 2);
  EXPECT_EQ(sheet().cell(3, 3).format, 0xF1);
  // A later record for the same cell replaces it.
  EXPECT_EQ(sheet().cell(1, 1).kind, CellKind::Label);
  EXPECT_EQ(sheet().cell(1, 1).value, 3);
  EXPECT_EQ(sheet().cell(2, 2).kind, CellKind::Empty);
  ASSERT_EQ(sheet().labels.labelCount(), 3);
  EXPECT_EQ(sheet().labels.label(1), "'Text");
  EXPECT_EQ(sheet().labels.label(2), "^Mid");
  EXPECT_EQ(sheet().labels.label(3), "\"over");
}

TEST_F(ReaderTest, LabelOfSixBytesHasNoText) {
  load(W().bof()
           .range(0, 0, 0, 0)
           .record(15, cellHeader(0, 0) + std::string(1, '\0'))
           .eof()
           .bytes());
  EXPECT_EQ(sheet().cell(0, 0).kind, CellKind::Label);
  EXPECT_EQ(sheet().labels.label(1), "");
}

TEST_F(ReaderTest, SpecialValuesArriveBitForBit) {
  const double values[] = {0.30000000000000004, -1e300, 5e-324, -0.0};
  W w;
  w.bof().range(0, 0, 3, 0);
  for (int c = 0; c < 4; ++c) w.number(c, 0, values[c]);
  load(w.eof().bytes());
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(W::real(sheet().cell(0, c).value), W::real(values[c])) << c;
  }
  EXPECT_EQ(sheet().cell(0, 0).value, 0.30000000000000004);
}

TEST_F(ReaderTest, DefaultFormatGivesTheDefaultMask) {
  const std::pair<uint8_t, const char*> cases[] = {
      {0x00, "############"},     {0x71, "############.#"},   {0x72, "############.##"},
      {0x03, "############.###"}, {0x84, "###########.####"}, {0x0C, "###.############"},
      {0xFF, "###.############"},
  };
  for (const auto& [format, mask] : cases) {
    load(W().bof().window1(format).eof().bytes());
    EXPECT_EQ(sheet().defaultDigits, format & 0x0F) << int(format);
    EXPECT_EQ(sheet().defaultMask, mask) << int(format);
  }
}

TEST_F(ReaderTest, WindowRecordTooShortLeavesTheDefaultAlone) {
  load(W().bof().window1(0x72).record(7, std::string(4, '\x05')).eof().bytes());
  EXPECT_EQ(sheet().defaultDigits, 2);
  EXPECT_EQ(sheet().defaultMask, "############.##");
  load(W().bof().window1(0x73, 5).eof().bytes());
  EXPECT_EQ(sheet().defaultMask, "############.###");
}

TEST_F(ReaderTest, ColumnWidthsInsideTheExtentOnly) {
  load(W().bof()
           .range(0, 0, 29, 99)
           .colw1(0, 1)
           .colw1(19, 30)
           .colw1(20, 12)
           .colw1(-1, 12)
           .record(8, W::word(2))
           .eof()
           .bytes());
  ASSERT_EQ(sheet().extent.lastCol, 19);
  EXPECT_EQ(sheet().width(0), 1);
  EXPECT_EQ(sheet().column(0)->originalWidth, 1);
  EXPECT_EQ(sheet().width(19), 30);
  EXPECT_EQ(sheet().column(19)->originalWidth, 30);
  EXPECT_EQ(sheet().width(2), 8);
  EXPECT_EQ(sheet().width(20), 0);
  EXPECT_EQ(sheet().column(20), nullptr);
}

// A cell written again replaces the earlier record, and the label the earlier one took is
// used again or given back: however often a file writes its cells, the labels never run
// out.
struct RewriteCase {
  const char* name;
  std::string cells;               ///< the records after BOF and RANGE A1..C1
  std::vector<std::string> shown;  ///< what A1, B1 and C1 hold, as labels or numbers
  int labelCount;
};

std::string rewrites(int times, bool alternate) {
  W w;
  for (int i = 0; i < times; ++i) {
    if (alternate && i % 2 == 1) {
      w.integer(0, 0, static_cast<int16_t>(i));
    } else {
      w.label(0, 0, "'" + std::to_string(i));
    }
  }
  return w.label(1, 0, "'LAST").bytes();
}

std::string heldAt(const Worksheet& sheet, int row, int col) {
  const CellRecord cell = sheet.cell(row, col);
  if (cell.kind == CellKind::Label)
    return std::string(sheet.labels.label(static_cast<int>(cell.value)));
  if (cell.kind == CellKind::Empty) return "";
  return std::to_string(static_cast<int>(cell.value));
}

TEST_F(ReaderTest, ACellWrittenAgainReusesItsLabel) {
  const RewriteCase cases[] = {
      {"a label written over the table's room",
       rewrites(LabelTable::kCapacity + 1, false),
       {"'2500", "'LAST", ""},
       2},
      // A1 ends as the number 7499, and B1 takes the label A1 gave back.
      {"labels and numbers in turn",
       rewrites(3 * LabelTable::kCapacity, true),
       {"7499", "'LAST", ""},
       1},
      {"a number written over a label gives it back for the next one",
       W().label(0, 0, "'first")
           .number(0, 0, 2)
           .label(2, 0, "'third")
           .label(1, 0, "'second")
           .bytes(),
       {"2", "'second", "'third"},
       2},
      {"each cell its own label",
       W().label(0, 0, "'a").label(1, 0, "'b").label(2, 0, "'c").bytes(),
       {"'a", "'b", "'c"},
       3},
  };
  for (const RewriteCase& c : cases) {
    const LoadResult result =
        load(W().bof().range(0, 0, 2, 0).bytes() + c.cells + W().eof().bytes());
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded) << c.name;
    EXPECT_EQ(result.message, "") << c.name;
    EXPECT_EQ(result.droppedCells, 0) << c.name;
    const std::vector<std::string> held = {heldAt(sheet(), 0, 0), heldAt(sheet(), 0, 1),
                                           heldAt(sheet(), 0, 2)};
    EXPECT_EQ(held, c.shown) << c.name;
    EXPECT_EQ(sheet().labels.labelCount(), c.labelCount) << c.name;
  }
}

// Where cells still cannot be kept (here a table with room for one label, as a sheet would
// meet when the system's memory runs out), the load says how many were left empty.
TEST(RecordDecoderTest, CellsThatCannotBeKeptAreToldOf) {
  TestProgram t;
  Worksheet& sheet = t.program.sheet;
  const std::string bytes = W().bof()
                                .range(0, 0, 3, 0)
                                .label(0, 0, "'kept")
                                .label(1, 0, "'no room")
                                .label(2, 0, "'nor here")
                                .integer(3, 0, 4)
                                .eof()
                                .bytes();
  for (const int room : {1, 3}) {
    t.screen.clearScreen();
    RecordDecoder decoder(sheet, t.screen);
    sheet.labels.clearLabels(room);
    bool stalled = false;
    EXPECT_EQ(decoder.readWorksheetRecords(bytes, 0, stalled), bytes.size());
    decoder.finish();
    const std::string notice = room == 1 ? "Not enough memory: 2 cells are left empty" : "";
    EXPECT_EQ(decoder.droppedCells(), room == 1 ? 2 : 0);
    EXPECT_EQ(decoder.dropNotice(), notice);
    std::vector<std::string> lines = {kV2, defined(1, 4)};
    if (!notice.empty()) lines.push_back(notice);
    EXPECT_EQ(printedLines(t.screen), lines);
    EXPECT_EQ(sheet.cell(0, 1).kind, room == 1 ? CellKind::Empty : CellKind::Label);
    EXPECT_EQ(sheet.cell(0, 3).value, 4);
  }
}

TEST_F(ReaderTest, NothingOfThePreviousFileIsLeft) {
  load(W().bof().range(0, 0, 3, 3).label(0, 0, "'old").number(2, 2, 9).colw1(1, 20).eof().bytes(),
       "C:\\OLD.WK1");
  ASSERT_EQ(sheet().cell(2, 2).kind, CellKind::Number);

  const LoadResult result = load(W().bof().label(0, 0, "'new").eof().bytes(), "C:\\NEW.WK1");
  EXPECT_EQ(sheet().extent, (SheetBounds{0, 0, 0, 0}));
  EXPECT_EQ(sheet().cell(0, 0).kind, CellKind::Empty);
  EXPECT_EQ(sheet().cell(2, 2).kind, CellKind::Empty);
  EXPECT_EQ(sheet().width(0), 8);
  EXPECT_EQ(sheet().labels.labelCount(), 0);
  EXPECT_EQ(result.seenBounds, kNothingSeen);
}

TEST_F(ReaderTest, CellsAheadOfRangeAreNotKept) {
  load(W().bof()
           .label(1, 1, "'early")
           .integer(0, 0, 4)
           .range(0, 0, 3, 3)
           .number(2, 2, 4)
           .eof()
           .bytes());
  EXPECT_EQ(sheet().cell(1, 1).kind, CellKind::Empty);
  EXPECT_EQ(sheet().cell(0, 0).kind, CellKind::Empty);
  EXPECT_EQ(sheet().cell(2, 2).kind, CellKind::Number);
  EXPECT_EQ(sheet().labels.labelCount(), 0);
}

TEST_F(ReaderTest, SecondRangeStartsTheGridsOver) {
  const LoadResult result = load(W().bof()
                                     .range(0, 0, 3, 3)
                                     .integer(3, 3, 1)
                                     .range(0, 0, 1, 1)
                                     .integer(1, 1, 2)
                                     .eof()
                                     .bytes());
  EXPECT_EQ(printedLines(t.screen), (std::vector<std::string>{kV2, defined(4, 4), defined(2, 2)}));
  EXPECT_EQ(sheet().extent, (SheetBounds{0, 1, 0, 1}));
  EXPECT_EQ(sheet().cell(1, 1).value, 2);
  EXPECT_EQ(result.seenBounds, (SheetBounds{1, 3, 1, 3}));
}

TEST_F(ReaderTest, RangeAwayFromA1KeepsTheCellsNearA1) {
  load(W().bof().range(5, 43, 6, 47).label(0, 0, "'UFact").number(1, 4, 1.47).eof().bytes());
  EXPECT_EQ(sheet().cell(0, 0).kind, CellKind::Label);
  EXPECT_EQ(sheet().cell(4, 1).value, 1.47);
  EXPECT_EQ(sheet().columnName(6), "G");
}

TEST_F(ReaderTest, MissingFileIsReportedAndLeavesAnEmptySheet) {
  load(W().bof().range(0, 0, 3, 3).number(2, 2, 9).eof().bytes());
  t.screen.clearScreen();
  const LoadResult result = loadWorksheet("C:\\GONE.WK1", t.files, sheet(), t.screen);
  EXPECT_EQ(result.outcome, LoadOutcome::Unreadable);
  EXPECT_EQ(printedLines(t.screen), (std::vector<std::string>{"Could not read C:\\GONE.WK1"}));
  EXPECT_EQ(result.recordCount, 0);
  EXPECT_EQ(sheet().extent, (SheetBounds{0, 0, 0, 0}));
  EXPECT_EQ(sheet().cell(2, 2).kind, CellKind::Empty);
}

TEST_F(ReaderTest, LinesFollowWhatIsAlreadyOnTheScreen) {
  t.files.addFile(kPath, W().bof(0x0404).range(0, 0, 1, 1).eof().bytes());
  t.screen.clearScreen();
  t.screen.writeText("GRIDLY viewer--Loading C:\\SHEETS\\TEST.WK1...", true);
  loadWorksheet(kPath, t.files, sheet(), t.screen);
  EXPECT_EQ(printedLines(t.screen),
            (std::vector<std::string>{"GRIDLY viewer--Loading C:\\SHEETS\\TEST.WK1...",
                                      "Version 1.x spreadsheet", defined(2, 2)}));
}

// What the default mode leaves out that showing everything would show: formula cells, and
// cells outside its grids (past the cell limit or the RANGE) but inside A1..IV8192.
TEST_F(ReaderTest, WhatTheDefaultModeLeavesOutIsCounted) {
  const struct {
    const char* name;
    std::string cells;  ///< after BOF and the RANGE A1..B2
    int formulas;
    int cut;
  } cases[] = {
      {"nothing left out", W().integer(0, 0, 1).label(1, 1, "'x").bytes(), 0, 0},
      {"formulas inside and outside the grids",
       W().formula(0, 0, 1).formula(1, 1, 2).formula(5, 9, 3).bytes(), 3, 0},
      {"cells past the RANGE, each kind",
       W().integer(2, 0, 1).number(0, 2, 1.5).label(9, 9, "'far").bytes(), 0, 3},
      {"a cell written twice counts twice", W().integer(3, 3, 1).integer(3, 3, 2).bytes(), 0, 2},
      {"the format's last cell counts", W().integer(255, 8191, 1).bytes(), 0, 1},
      {"places no sheet has do not count",
       W().integer(256, 0, 1).integer(0, 8192, 1).integer(-1, 0, 1).formula(0, -1, 1).bytes(), 0,
       0},
      {"a formula too short to say its place", W().record(16, std::string(4, '\0')).bytes(), 0, 0},
  };
  for (const auto& c : cases) {
    const LoadResult result =
        load(W().bof().range(0, 0, 1, 1).bytes() + c.cells + W().eof().bytes());
    EXPECT_EQ(result.formulasNotShown, c.formulas) << c.name;
    EXPECT_EQ(result.cellsCut, c.cut) << c.name;
  }

  // Ahead of the RANGE a cell lands nowhere, whatever the mode: nothing to tell.
  LoadResult result =
      load(W().bof().integer(0, 0, 1).formula(0, 0, 1).range(0, 0, 1, 1).eof().bytes());
  EXPECT_EQ(result.formulasNotShown, 0);
  EXPECT_EQ(result.cellsCut, 0);

  // The cell limit: 30 columns of 100 rows keep A1..T100; the 10 cells of U1..AD1 go.
  W cut;
  cut.bof().range(0, 0, 29, 99);
  for (int col = 0; col < 30; ++col) cut.integer(col, 0, 1);
  result = load(cut.eof().bytes());
  EXPECT_EQ(result.cellsCut, 10);

  // Everything shown leaves nothing out.
  t.files.addFile(kPath, cut.bytes());
  result = loadWorksheet(kPath, t.files, t.program.sheet, t.screen, true);
  EXPECT_EQ(result.formulasNotShown, 0);
  EXPECT_EQ(result.cellsCut, 0);
}

TEST(DefaultMaskTest, DigitsAboveTwelveGiveTwelvePlaces) {
  EXPECT_EQ(defaultMaskFor(13), defaultMaskFor(12));
  EXPECT_EQ(defaultMaskFor(15).size(), 16u);
  EXPECT_EQ(defaultMaskFor(1), "############.#");
}

}  // namespace
}  // namespace gridly
