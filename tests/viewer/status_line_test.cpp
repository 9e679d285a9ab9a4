#include "viewer/status_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/row_text.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

// How many cells of the sheet area carry an attribute.
int cellsWith(const TestProgram& t, uint8_t attr) {
  int count = 0;
  for (int r = 4; r <= t.program.viewer.view().screenRows + 3; ++r) {
    for (int c = 5; c <= 80; ++c) count += t.attr(r, c) == attr;
  }
  return count;
}

struct StatusCase {
  const char* name;
  int row, col;
  CellKind kind;
  int format;
  double value;
  const char* label;  // for a label cell
  std::string status;
};

TEST(StatusLineTest, AddressFormatAndValueOfTheCursorCell) {
  const std::string longLabel = "'" + std::string(90, 'x');
  const StatusCase cases[] = {
      {"fixed number", 0, 0, CellKind::Number, 0x02, 123.45, "", "A1: fixed  123.45"},
      {"no description", 0, 0, CellKind::Number, 0x52, 123.45, "", "A1:   123.45"},
      {"negative integer", 4, 1, CellKind::Integer, 0x71, -42, "", "B5: general -42"},
      {"default format", 0, 0, CellKind::Number, 0xFF, 0.5, "", "A1: default  .5"},
      {"label with prefix", 0, 0, CellKind::Label, 0, 0, "'Total", "A1: 'Total"},
      {"right label", 2, 2, CellKind::Label, 0, 0, "\"Net", "C3: \"Net"},
      {"empty cell", 6, 1, CellKind::Empty, 0, 0, "", "B7: "},
      {"two-letter column", 99, 26, CellKind::Number, 0x30, 1e15, "", "AA100: percent  1D+15"},
      {"long label is cut", 0, 0, CellKind::Label, 0, 0, longLabel.c_str(),
       ("A1: " + longLabel).substr(0, 80)},
  };
  for (const StatusCase& c : cases) {
    TestProgram t;
    makeSheet(t.program, 100, 30);
    double value = c.value;
    if (c.kind == CellKind::Label) {
      t.program.sheet.labels.addLabel("'first");  // the cell names the second label
      value = t.program.sheet.labels.addLabel(c.label);
    }
    t.program.sheet.setCell(c.row, c.col, {c.kind, static_cast<int16_t>(c.format), value});
    t.program.viewer.view().cursorRow = t.program.viewer.view().topRow = c.row;
    t.program.viewer.view().cursorCol = t.program.viewer.view().leftCol = c.col;
    redrawWhole(t.program);
    EXPECT_EQ(t.row(2), padded(c.status)) << c.name;
    EXPECT_EQ(t.attr(2, 1), kCell) << c.name;
  }
}

TEST(StatusLineTest, LabelNumberIsTheValueRounded) {
  TestProgram t;
  makeSheet(t.program, 3, 3);
  t.program.sheet.labels.addLabel("'one");
  t.program.sheet.labels.addLabel("^two");
  t.program.sheet.setCell(0, 0, {CellKind::Label, 0, 1.6});
  redrawWhole(t.program);
  EXPECT_EQ(t.row(2), padded("A1: ^two"));
}

TEST(StatusLineTest, LeavingACellGivesItsMarkOrCellColourBack) {
  TestProgram t;
  makeSheet(t.program, 10, 5);
  t.program.viewer.marks().firstRow = 1;  // B2:C3
  t.program.viewer.marks().lastRow = 2;
  t.program.viewer.marks().firstCol = 1;
  t.program.viewer.marks().lastCol = 2;
  t.program.viewer.view().cursorRow = 1;
  t.program.viewer.view().cursorCol = 1;  // B2, inside the block
  redrawWhole(t.program);
  EXPECT_EQ(t.attr(5, 13), kFrame);
  EXPECT_EQ(t.attr(5, 20), kFrame);

  t.program.viewer.view().cursorRow = 4;  // to B5, outside
  t.program.viewer.render();              // the move as the viewer draws it
  EXPECT_EQ(t.attr(5, 13), kMark);
  EXPECT_EQ(t.attr(5, 20), kMark);
  EXPECT_EQ(t.attr(8, 13), kFrame);

  t.program.viewer.view().cursorCol = 3;  // D5: B5 goes back to the cell colour
  t.program.viewer.render();              // the move as the viewer draws it
  EXPECT_EQ(t.attr(8, 13), kCell);
  EXPECT_EQ(t.attr(8, 20), kCell);
  EXPECT_EQ(t.attr(8, 29), kFrame);
}

TEST(StatusLineTest, AWholeRedrawColoursOnlyTheCursorCellInTheFrameColours) {
  TestProgram t;
  makeSheet(t.program, 30, 12);
  t.program.viewer.view().cursorRow = 3;
  t.program.viewer.view().cursorCol = 2;
  redrawWhole(t.program);
  EXPECT_EQ(cellsWith(t, kFrame), 8);
  for (int c = 21; c <= 28; ++c) EXPECT_EQ(t.attr(7, c), kFrame) << c;
}

TEST(StatusLineTest, ACutOffCellIsHighlightedToColumn80Only) {
  TestProgram t;
  makeSheet(t.program, 5, 12);  // J begins at column 77
  t.program.viewer.view().cursorCol = 9;
  redrawWhole(t.program);
  EXPECT_EQ(t.attr(4, 76), kCell);
  for (int c = 77; c <= 80; ++c) EXPECT_EQ(t.attr(4, c), kFrame) << c;
  EXPECT_EQ(t.attr(5, 1), kFrame);  // the gutter's own colour
  EXPECT_EQ(cellsWith(t, kFrame), 4);
}

TEST(StatusLineTest, ACellOfWidthZeroHasNoHighlight) {
  TestProgram t;
  makeSheet(t.program, 5, 4);
  setWidths(t.program, {8, 0, 8, 8});
  t.program.viewer.view().cursorCol = 1;
  redrawWhole(t.program);
  EXPECT_EQ(cellsWith(t, kFrame), 0);
  EXPECT_EQ(t.row(2), padded("B1: "));
}

// A formula cell of a sheet shown whole: its value, two blanks and its formula decoded
// from the compiled bytes the sheet keeps, against the cell's own place and the version.
TEST(StatusLineTest, AFormulaCellShowsItsFormulaAfterItsValue) {
  const std::string plusA3MinusA4("\x01\x00\x80\xFE\xBF\x01\x00\x80\xFF\xBF\x0A\x03", 12);
  const std::string sumB1toB8("\x02\x01\x00\x00\x00\x01\x00\x07\x00\x50\x01\x03", 12);
  const std::string plusA2Ltd("\x01\xFE\xBF\x00\x80\x06 ltd\x00\x18\x03", 13);
  const std::string error("\x20\x03", 2);
  std::string longSum("\x05\x01\x00", 3);
  for (int i = 0; i < 40; ++i) longSum += std::string("\x05\x01\x00\x09", 4);
  longSum += '\x03';
  struct FormulaCase {
    const char* name;
    int row, col;
    CellKind kind;
    int format;
    double value;
    const char* label;
    std::string compiled;
    std::string status;
  };
  const FormulaCase cases[] = {
      {"relative references", 4, 0, CellKind::Number, 0x01, 87.5, "", plusA3MinusA4,
       "A5: fixed  87.5  +A3-A4"},
      {"absolute range", 8, 1, CellKind::Number, 0x71, 1234, "", sumB1toB8,
       "B9: general  1234  @SUM($B$1..$B$8)"},
      {"string result", 1, 2, CellKind::Label, 0, 0, "'Smith ltd", plusA2Ltd,
       "C2: 'Smith ltd  +A2&\" ltd\""},
      {"string without its text", 1, 2, CellKind::Empty, 0, 0, "", plusA2Ltd, "C2:   +A2&\" ltd\""},
      {"error value", 0, 3, CellKind::Number, 0x02, INFINITY, "", error, "D1: fixed  ERR  @ERR"},
      {"cut at column 80", 0, 0, CellKind::Number, 0x00, 41, "", longSum,
       ("A1: fixed  41  1" +
        [] {
          std::string sum;
          for (int i = 0; i < 40; ++i) sum += "+1";
          return sum;
        }())
           .substr(0, 80)},
      {"an unknown opcode", 0, 0, CellKind::Number, 0x00, 1, "", std::string("\x7A\x03", 2),
       "A1: fixed  1  ?7A"},
  };
  for (const FormulaCase& c : cases) {
    TestProgram t;
    Worksheet& sheet = t.program.sheet;
    sheet.sizeWholeSheet({0, 99, 0, 29});
    sheet.labels.clearLabels(LabelTable::kWholeSheetCapacity);
    sheet.version = 0x0406;
    double value = c.value;
    if (c.kind == CellKind::Label) value = sheet.labels.addLabel(c.label);
    sheet.setCell(c.row, c.col, {c.kind, static_cast<int16_t>(c.format), value});
    sheet.setFormula(c.row, c.col, c.compiled);
    t.program.viewer.startFile(0, 0);
    t.program.viewer.view().cursorRow = c.row;
    t.program.viewer.view().cursorCol = c.col;
    redrawWhole(t.program);
    EXPECT_EQ(t.row(2), padded(c.status)) << c.name;
  }
}

// Without everything shown the sheet keeps no formulas, and the status line is as before.
TEST(StatusLineTest, AFormulaCellIsEmptyByDefault) {
  TestProgram t;
  makeSheet(t.program, 10, 10);
  t.program.sheet.setFormula(0, 0, std::string("\x20\x03", 2));
  redrawWhole(t.program);
  EXPECT_EQ(t.row(2), padded("A1: "));
}

}  // namespace
}  // namespace gridly
