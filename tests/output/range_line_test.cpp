#include "output/range_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/worksheet.h"
#include "support/row_text.h"
#include "support/shown_text.h"

namespace gridly {
namespace {

// A sheet of one row whose columns have these widths and show these texts.
struct Row {
  std::vector<int> widths;
  std::vector<std::string> texts;
};

std::string lineOf(const Row& row, LineLength length, int& widthSum) {
  Worksheet sheet;
  const auto lastCol = static_cast<int16_t>(row.widths.size() - 1);
  sheet.sizeWorksheet({0, 0, 0, lastCol});
  for (int c = 0; c <= lastCol; ++c) {
    sheet.column(c)->width = row.widths[static_cast<size_t>(c)];
    putShownText(sheet, 0, c, row.texts[static_cast<size_t>(c)]);
  }
  return rangeLine(sheet, 0, 0, lastCol, widthSum, length);
}

// 25 columns of 10: 250 characters, of which the default line holds the first 200.
Row wideRow() {
  Row row;
  for (int c = 0; c < 25; ++c) {
    row.widths.push_back(10);
    row.texts.push_back("c" + std::to_string(c + 1));
  }
  return row;
}

TEST(RangeLineTest, ByDefaultEveryLineIsTwoHundredCharacters) {
  std::string twenty;
  for (int c = 1; c <= 20; ++c) twenty += padded("c" + std::to_string(c), 10);
  const struct {
    const char* name;
    Row row;
    std::string line;
    int widthSum;
  } cases[] = {
      {"cut after the 20th column", wideRow(), twenty, 250},
      {"filled with blanks", {{9, 9}, {"left", ""}}, padded("left", 200), 18},
      {"a long text runs on to the end", {{5}, {std::string(300, 'x')}}, std::string(200, 'x'), 5},
  };
  for (const auto& c : cases) {
    int widthSum = 0;
    EXPECT_EQ(lineOf(c.row, LineLength::Classic, widthSum), c.line) << c.name;
    EXPECT_EQ(widthSum, c.widthSum) << c.name;
  }
}

TEST(RangeLineTest, AWholeRowLineIsAsLongAsItsRowNeeds) {
  std::string all;
  for (int c = 1; c <= 25; ++c) all += padded("c" + std::to_string(c), 10);
  const struct {
    const char* name;
    Row row;
    std::string line;
  } cases[] = {
      {"every column, past 200", wideRow(), all},
      {"blanks up to the last column's end", {{9, 9}, {"left", ""}}, padded("left", 18)},
      {"an empty row spans its columns", {{4, 6}, {"", ""}}, std::string(10, ' ')},
      // The last text runs on past the columns, as it would into empty neighbours.
      {"the last text runs on", {{4, 3}, {"ab", "a long label"}}, "ab  a long label"},
      {"a long text is whole", {{5}, {std::string(300, 'x')}}, std::string(300, 'x')},
      // A later text takes over from its column's start, and what the earlier one ran on
      // into past that goes with it.
      {"a later text replaces the run-on", {{3, 3, 3}, {"abcdefghijkl", "XY", ""}}, "abcXY    "},
      {"a hidden column adds no width", {{4, 0, 4}, {"ab", "", "cd"}}, "ab  cd  "},
  };
  for (const auto& c : cases) {
    int widthSum = 0;
    EXPECT_EQ(lineOf(c.row, LineLength::WholeRow, widthSum), c.line) << c.name;
  }
}

}  // namespace
}  // namespace gridly
