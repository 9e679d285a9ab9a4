// A large sheet kept whole is read ahead in large chunks: records cut by a chunk's edge at
// every kind of place (a label's text, a cell's header, a formula whose STRING record
// waits for the next chunk, a STRING's header, a record of 65535 bytes, a cell that ends
// right at the edge) must come out exactly as the same bytes decoded in one piece.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_display.h"
#include "platform/text_screen.h"
#include "sheet/record_decoder.h"
#include "sheet/sheet_test_support.h"
#include "sheet/whole_sheet_records.h"
#include "sheet/worksheet_reader.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

using W = WorksheetWriter;
namespace rec = whole_sheet_records;

constexpr size_t kEdge = size_t{256} << 10;  // the chunk size of a large sheet kept whole
constexpr int kCols = 40;
constexpr int kRows = 2000;
// The filling cells stay above the rows the records at the edges are in, however often
// they go over the sheet again.
constexpr int kFillRows = 1890;

// Cell records, one after another over the sheet, until the file reaches `offset`; the
// rest up to it is a record passed over. `place` counts the cells written so far.
void fillTo(std::string& file, size_t offset, int& place) {
  while (file.size() + 40 < offset) {
    const int row = place / kCols % kFillRows;
    const int col = place % kCols;
    W w;
    switch (place % 4) {
      case 0:
        w.integer(col, row, static_cast<int16_t>(place % 20000));
        break;
      case 1:
        w.number(col, row, place * 0.5, formats::fixed(2));
        break;
      case 2:
        w.label(col, row, "'text " + std::to_string(place));
        break;
      default:
        file += rec::formula(col, row, place * 2.0, rec::cellReference(0, 0), formats::comma(1));
        ++place;
        continue;
    }
    file += w.bytes();
    ++place;
  }
  ASSERT_GE(offset, file.size() + 4);
  file += W().record(0x96, std::string(offset - file.size() - 4, '\x5A')).bytes();
}

std::string fileWithRecordsAcrossEdges() {
  std::string f;
  int place = 0;
  f = W().bof().range(0, 0, kCols - 1, kRows - 1).window1(formats::fixed(2)).bytes();
  // A label whose text the edge cuts.
  fillTo(f, kEdge - 9, place);
  f += W().label(3, 1900, "'a label cut in two by the edge").bytes();
  // A cell whose header the edge cuts.
  fillTo(f, 2 * kEdge - 2, place);
  f += W().number(4, 1901, 42.5).bytes();
  // A string formula decoded before the next chunk comes, and its STRING record among the
  // last bytes, which wait for it.
  const std::string stringFormula =
      rec::formula(5, 1902, rec::stringResult(), rec::cellReference(1, 1));
  fillTo(f, 3 * kEdge - kDecodeWindow - stringFormula.size() / 2, place);
  f += stringFormula;
  f += rec::stringRecord(5, 1902, "text of the formula");
  // A STRING record whose header the edge cuts.
  const std::string formula = rec::formula(6, 1903, rec::stringResult(), rec::cellReference(2, 2));
  fillTo(f, 4 * kEdge - 3 - formula.size(), place);
  f += formula + rec::stringRecord(6, 1903, "second text");
  // The longest record there is, across an edge.
  fillTo(f, 5 * kEdge - 30000, place);
  f += W().record(0x96, std::string(65535, '\x11')).bytes();
  f += W().integer(7, 1904, -7).bytes();
  // A cell that ends right at the edge, and one right after it.
  const std::string atEdge = W().integer(8, 1905, 8).bytes();
  fillTo(f, 7 * kEdge - atEdge.size(), place);
  f += atEdge + W().integer(9, 1905, 9).bytes();
  fillTo(f, 7 * kEdge + 5000, place);
  f += W().eof().bytes();
  return f;
}

// Everything the sheet shows of a cell, in one comparable text.
std::string describe(const Worksheet& sheet, int row, int col) {
  const CellRecord cell = sheet.cell(row, col);
  std::string text = std::to_string(static_cast<int>(cell.kind)) + "/" +
                     std::to_string(cell.format) + "/" + std::to_string(cell.value);
  if (cell.kind == CellKind::Label) {
    text += "/" + std::string(sheet.labels.label(static_cast<int>(cell.value)));
  }
  if (const auto code = sheet.formula(row, col)) text += "/formula " + std::string(*code);
  return text;
}

TEST(ReadAheadTest, RecordsAcrossEveryKindOfEdgeComeOutAsInOnePiece) {
  const std::string bytes = fileWithRecordsAcrossEdges();
  ASSERT_GT(bytes.size(), size_t{1} << 20);

  HeadlessDisplay display;
  TextScreen screen(display);
  Worksheet loaded;
  WatchedFile file(bytes);
  const LoadResult result = readWorksheetFile(file, "C:\\BIG.WK1", loaded, screen, true);
  ASSERT_EQ(result.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(result.message, "");
  // Read in large chunks, not the default mode's.
  ASSERT_FALSE(file.requests.empty());
  EXPECT_EQ(file.requests.front(), kEdge);

  Worksheet whole;
  startEmptySheet(whole, true);
  RecordDecoder decoder(whole, screen, true);
  bool stalled = false;
  ASSERT_EQ(decoder.readWorksheetRecords(bytes, 0, stalled), bytes.size());
  decoder.finish();

  EXPECT_EQ(result.recordCount, decoder.recordCount());
  EXPECT_EQ(result.seenBounds, decoder.seenBounds());
  ASSERT_EQ(loaded.extent, whole.extent);
  EXPECT_EQ(loaded.labels.labelCount(), whole.labels.labelCount());
  int differing = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      if (describe(loaded, row, col) != describe(whole, row, col) && ++differing <= 5) {
        ADD_FAILURE() << "cell at row " << row << ", column " << col << ": "
                      << describe(loaded, row, col) << " against " << describe(whole, row, col);
      }
    }
  }
  EXPECT_EQ(differing, 0);
  // The records at the edges are where they should be.
  EXPECT_EQ(loaded.labels.label(static_cast<int>(loaded.cell(1900, 3).value)),
            "'a label cut in two by the edge");
  EXPECT_EQ(loaded.cell(1901, 4).value, 42.5);
  EXPECT_EQ(loaded.labels.label(static_cast<int>(loaded.cell(1902, 5).value)),
            "'text of the formula");
  EXPECT_EQ(loaded.labels.label(static_cast<int>(loaded.cell(1903, 6).value)), "'second text");
  EXPECT_TRUE(loaded.formula(1903, 6).has_value());
  EXPECT_EQ(loaded.cell(1904, 7).value, -7);
  EXPECT_EQ(loaded.cell(1905, 8).value, 8);
  EXPECT_EQ(loaded.cell(1905, 9).value, 9);
}

TEST(ReadAheadTest, ALargeFileThatGivesOutEarlyCannotBeRead) {
  const std::string bytes = fileWithRecordsAcrossEdges();
  HeadlessDisplay display;
  TextScreen screen(display);
  Worksheet sheet;
  for (size_t stop : {size_t{0}, kEdge - 1, kEdge, 3 * kEdge + 77, bytes.size() - 1}) {
    SCOPED_TRACE(stop);
    WatchedFile file(bytes);
    file.stopDeliveringAt(stop);
    screen.clearScreen();
    const LoadResult result = readWorksheetFile(file, "C:\\BIG.WK1", sheet, screen, true);
    EXPECT_EQ(result.outcome, LoadOutcome::Unreadable);
    EXPECT_EQ(printedLines(screen).back(), "Could not read C:\\BIG.WK1");
  }
}

}  // namespace
}  // namespace gridly
