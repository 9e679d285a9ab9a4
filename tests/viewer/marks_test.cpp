#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/key_code.h"
#include "support/test_program.h"
#include "viewer/command_sheet.h"
#include "viewer/viewer.h"

namespace gridly {

std::ostream& operator<<(std::ostream& out, const MarkRange& m) {
  return out << "rows " << m.firstRow << "-" << m.lastRow << " cols " << m.firstCol << "-"
             << m.lastCol << " open " << m.rowMarkOpen << m.colMarkOpen << m.blockMarkOpen;
}

namespace {

struct MarkStep {
  KeyCode key;
  int row;
  int col;
};

struct MarkCase {
  const char* name;
  std::vector<MarkStep> steps;
  MarkRange expected;
};

bool sameMarks(const MarkRange& a, const MarkRange& b) {
  return a.firstRow == b.firstRow && a.lastRow == b.lastRow && a.firstCol == b.firstCol &&
         a.lastCol == b.lastCol && a.rowMarkOpen == b.rowMarkOpen &&
         a.colMarkOpen == b.colMarkOpen && a.blockMarkOpen == b.blockMarkOpen;
}

// The mark keys, as the viewer carries them out.
void press(Program& program, KeyCode key) {
  ASSERT_TRUE(key == keys::kAltL || key == keys::kAltC || key == keys::kAltB || key == keys::kAltU)
      << "not a mark key: " << key;
  EXPECT_EQ(program.viewer.carryOut(key), Redraw::Screen);  // every mark paints the block
  program.viewer.render();
}

// MarkRange fields in their order: firstCol, lastCol, firstRow, lastRow, then the three
// flags (row, column, block). The sheet is A1:H30.
const MarkCase kMarkCases[] = {
    {"RowsInEitherOrderOverAllColumns",
     {{keys::kAltL, 9, 3}, {keys::kAltL, 4, 1}},
     {0, 7, 4, 9, 0, 0, 0}},
    {"AColumnMarkAfterRowsKeepsTheRows",
     {{keys::kAltL, 9, 3}, {keys::kAltL, 4, 1}, {keys::kAltC, 6, 2}},
     {2, 2, 4, 9, 0, 1, 0}},
    {"ColumnsInEitherOrderOverAllRows",
     {{keys::kAltC, 0, 3}, {keys::kAltC, 5, 1}},
     {1, 3, 0, 29, 0, 0, 0}},
    {"ABlockOnOneCell", {{keys::kAltB, 4, 2}, {keys::kAltB, 4, 2}}, {2, 2, 4, 4, 0, 0, 0}},
    {"ABlockFromItsLowerRightCorner",
     {{keys::kAltB, 4, 2}, {keys::kAltB, 1, 0}},
     {0, 2, 1, 4, 0, 0, 0}},
    {"AnOpenBlock", {{keys::kAltB, 7, 5}}, {5, 5, 7, 7, 0, 0, 1}},
    {"UnmarkThenANewRowMark",
     {{keys::kAltL, 3, 0}, {keys::kAltU, 3, 0}, {keys::kAltL, 12, 4}},
     {0, 7, 12, 12, 1, 0, 0}},
    {"UnmarkClearsEverything",
     {{keys::kAltL, 3, 0}, {keys::kAltC, 3, 4}, {keys::kAltB, 5, 5}, {keys::kAltU, 3, 0}},
     {-1, -1, -1, -1, 0, 0, 0}},
    {"TheFlagsAreIndependent",
     {{keys::kAltL, 2, 0}, {keys::kAltB, 5, 3}, {keys::kAltL, 8, 6}},
     {3, 3, 5, 8, 0, 0, 1}},
};

class MarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkTest, MarkSequences) {
  const MarkCase& c = GetParam();
  TestProgram t;
  loadCommandSheet(t, 30, 8);
  for (const MarkStep& step : c.steps) {
    t.program.viewer.view().cursorRow = step.row;
    t.program.viewer.view().cursorCol = step.col;
    press(t.program, step.key);
  }
  EXPECT_TRUE(sameMarks(t.program.viewer.marks(), c.expected))
      << "got " << t.program.viewer.marks() << ", expected " << c.expected;
}

INSTANTIATE_TEST_SUITE_P(Sequences, MarkTest, ::testing::ValuesIn(kMarkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarkScreenTest, EveryMarkKeyRedrawsTheBlock) {
  TestProgram t;
  loadCommandSheet(t, 30, 8);
  const ColorScheme& colors = t.program.colors;
  t.program.viewer.view().cursorRow = 4;
  t.program.viewer.view().cursorCol = 2;
  press(t.program, keys::kAltB);
  t.program.viewer.view().cursorRow = 1;
  t.program.viewer.view().cursorCol = 0;
  press(t.program, keys::kAltB);
  // A2:C5 is marked; the cursor stands on A2.
  EXPECT_EQ(t.attr(4 + 2, 5 + 8), colors.markAttr);       // B3
  EXPECT_EQ(t.attr(4 + 4, 5 + 16 + 7), colors.markAttr);  // the last character of C5
  EXPECT_EQ(t.attr(4 + 5, 5 + 8), colors.cellAttr);       // B6
  EXPECT_EQ(t.attr(4 + 2, 5 + 24), colors.cellAttr);      // D3
  EXPECT_EQ(t.attr(4 + 1, 5), colors.frameAttr);          // the cursor on A2

  press(t.program, keys::kAltU);
  EXPECT_EQ(t.attr(4 + 2, 5 + 8), colors.cellAttr);
}

}  // namespace
}  // namespace gridly
