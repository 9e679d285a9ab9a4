#include "format/go_to_target.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sheet/worksheet.h"
#include "support/loaded_sheet.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

// A NAME record: the name in 16 bytes, then the first column, first row, last column and
// last row of its range.
std::string nameBody(const std::string& name, int firstCol, int firstRow, int lastCol,
                     int lastRow) {
  std::string body = name;
  body.resize(16, '\0');
  return body + WorksheetWriter::word(firstCol) + WorksheetWriter::word(firstRow) +
         WorksheetWriter::word(lastCol) + WorksheetWriter::word(lastRow);
}

// A2..H50 holds cells (A2 and H50); the names point into it, past it and backwards.
std::string namedSheet(int version) {
  WorksheetWriter w;
  w.bof(static_cast<uint16_t>(version)).range(0, 0, 9, 99);
  w.record(record_types::kName, nameBody("Depth", 6, 2, 6, 9))  // G3..G10
      .record(record_types::kName, nameBody("Q1", 3, 4, 4, 5))  // D5..E6: a name like a cell
      .record(record_types::kName, nameBody("\\A", 255, 2047, 255, 2047))  // far past the sheet
      .record(record_types::kName, nameBody("BACK", 5, 30, 2, 20))  // its corners the other way
      .record(record_types::kName, nameBody("Caf\x82", 1, 1, 1, 1));
  w.label(0, 1, "'first").label(7, 49, "'last");
  return w.eof().bytes();
}

struct TargetCase {
  const char* typed;
  std::optional<CellAddress> cell;  // 0-based row, column
  const char* problem;
};

TEST(GoToTargetTest, AnAddressOrARangeNameOfTheFile) {
  const TargetCase cases[] = {
      // addresses, in any case, with or without "$"
      {"B12", CellAddress{11, 1}, ""},
      {"b12", CellAddress{11, 1}, ""},
      {"$B$12", CellAddress{11, 1}, ""},
      {"  c20 ", CellAddress{19, 2}, ""},
      // outside the bounds: the nearest cell of them
      {"A1", CellAddress{1, 0}, ""},
      {"Z9999", CellAddress{49, 7}, ""},
      {"IV8192", CellAddress{49, 7}, ""},
      // names: the top-left corner of the range, in any case
      {"Depth", CellAddress{2, 6}, ""},
      {"DEPTH", CellAddress{2, 6}, ""},
      {" depth ", CellAddress{2, 6}, ""},
      {"back", CellAddress{20, 2}, ""},
      {"\\a", CellAddress{49, 7}, ""},  // far past the sheet: its last cell
      {"CAF\x90", CellAddress{1, 1}, ""},
      // a name that reads like an address is the name's
      {"q1", CellAddress{4, 3}, ""},
      {"$Q$1", CellAddress{1, 7}, ""},  // with "$" only an address: Q1, brought to H2
      // neither
      {"Dept", std::nullopt, "Not a cell or a range name: Dept"},
      {"12", std::nullopt, "Not a cell or a range name: 12"},
      {"B 12", std::nullopt, "Not a cell or a range name: B 12"},
      {"", std::nullopt, ""},
      {"   ", std::nullopt, ""},
  };
  for (bool showAll : {false, true}) {
    // A release 1A file: its text is code page 437 whatever the mode.
    LoadedSheet loaded(showAll, namedSheet(WorksheetWriter::kVersion1));
    loaded.sheet.bounds = {1, 49, 0, 7};  // narrowed to its cells, A2..H50, as viewed
    for (const TargetCase& c : cases) {
      const GoToTarget target = goToTarget(c.typed, loaded.sheet);
      const std::string what = std::string("[") + c.typed + "]" + (showAll ? " with /ALL" : "");
      ASSERT_EQ(target.cell.has_value(), c.cell.has_value()) << what;
      if (target.cell) {
        EXPECT_EQ(target.cell->row, c.cell->row) << what;
        EXPECT_EQ(target.cell->col, c.cell->col) << what;
      }
      EXPECT_EQ(target.problem, c.problem) << what;
    }
  }
}

TEST(GoToTargetTest, ANameInLicsIsReadInTheScreensLetters) {
  // A release 2 file keeps its names in LICS, which everything shown reads: E9h is e acute.
  WorksheetWriter w;
  w.bof().range(0, 0, 3, 3).record(record_types::kName, nameBody("Caf\xE9", 2, 2, 3, 3));
  w.label(0, 0, "'x").label(3, 3, "'y");
  const std::string bytes = w.eof().bytes();
  const LoadedSheet all(true, bytes);
  EXPECT_EQ(goToTarget("CAF\x90", all.sheet).cell, (CellAddress{2, 2}));
  const LoadedSheet plain(false, bytes);
  EXPECT_FALSE(goToTarget("CAF\x90", plain.sheet).cell);
  EXPECT_EQ(goToTarget("caf\xE9", plain.sheet).cell, (CellAddress{2, 2}));
}

}  // namespace
}  // namespace gridly
