#include "output/xlsx_mending.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "sheet/worksheet.h"

namespace gridly {
namespace {

// What libxlsxwriter does with a number: printf's %.16G, read back by a reader.
bool survivesPrintf(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.16G", value);
  return std::strtod(text, nullptr) == value;
}

TEST(XlsxMendingTest, TheDigitCountTellsTheNumbersThatSixteenDigitsLose) {
  const double edges[] = {0.0,
                          -0.0,
                          0.1,
                          0.1 + 0.2,
                          1.0 / 3,
                          2.0 / 3,
                          1e22,
                          123456789012345678.0,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::denorm_min(),
                          9007199254740993.0,
                          -1234.5678};
  for (double value : edges)
    EXPECT_EQ(survivesSixteenDigits(value), survivesPrintf(value)) << value;
  // And a sample of doubles of every size, with the bits spread evenly.
  std::mt19937_64 random(20260103);
  int lost = 0;
  for (int i = 0; i < 200000; ++i) {
    uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    const bool survives = survivesPrintf(value);
    lost += !survives;
    ASSERT_EQ(survivesSixteenDigits(value), survives) << value;
  }
  // The sample does hold numbers that 16 digits lose, so both answers were tested.
  EXPECT_GT(lost, 1000);
}

class XlsxMenderTest : public ::testing::Test {
 protected:
  XlsxMenderTest() {
    sheet.sizeWholeSheet({0, 9, 0, 9});
    sheet.setCell(0, 0, {CellKind::Number, 0x71, 0.1 + 0.2});  // A1
    sheet.setCell(0, 1, {CellKind::Number, 0x71, 0.5});        // B1
    sheet.setCell(1, 0, {CellKind::Number, 0x71, -INFINITY});  // A2: NA
    sheet.setCell(1, 1, {CellKind::Number, 0x71, INFINITY});   // B2: ERR
    sheet.setCell(2, 0, {CellKind::Label, 0x71, 1});           // A3
    sheet.setCell(2, 1, {CellKind::Integer, 0x71, 7});         // B3
    sheet.labels.addLabel("'#N/A");
  }

  // The XML mended when it comes in pieces of `piece` bytes.
  std::string mended(const std::string& xml, size_t piece) {
    SheetXmlMender mender(sheet);
    std::string out;
    for (size_t at = 0; at < xml.size(); at += piece) mender.feed(xml.substr(at, piece), out);
    mender.finish(out);
    return out;
  }

  Worksheet sheet;
};

TEST_F(XlsxMenderTest, NumbersAndErrorValuesAreMendedAndEverythingElsePassesThrough) {
  const struct {
    const char* xml;
    const char* mended;
  } cases[] = {
      // A number that 16 digits lose gets its own digits back; one they keep stays.
      {"<c r=\"A1\"><v>0.3</v></c>", "<c r=\"A1\"><v>0.30000000000000004</v></c>"},
      {"<c r=\"A1\" s=\"2\"><f>B1*3</f><v>0.3</v></c>",
       "<c r=\"A1\" s=\"2\"><f>B1*3</f><v>0.30000000000000004</v></c>"},
      {"<c r=\"B1\"><v>0.5</v></c>", "<c r=\"B1\"><v>0.5</v></c>"},
      // The stand-in string formula of an error value becomes the error.
      {"<c r=\"A2\" t=\"str\"><f>#N/A</f><v>#N/A</v></c>", "<c r=\"A2\" t=\"e\"><v>#N/A</v></c>"},
      {"<c r=\"B2\" s=\"1\" t=\"str\"><f>#VALUE!</f><v>#VALUE!</v></c>",
       "<c r=\"B2\" s=\"1\" t=\"e\"><v>#VALUE!</v></c>"},
      // A formula whose result is the error keeps its formula.
      {"<c r=\"B2\" t=\"str\"><f>1/0</f><v>#VALUE!</v></c>",
       "<c r=\"B2\" t=\"e\"><f>1/0</f><v>#VALUE!</v></c>"},
      // Text, whatever it says, and cells the sheet holds no number in, stay as they are.
      {"<c r=\"A3\" t=\"inlineStr\"><is><t>#N/A</t></is></c>",
       "<c r=\"A3\" t=\"inlineStr\"><is><t>#N/A</t></is></c>"},
      {"<c r=\"C1\" t=\"str\"><f>#N/A</f><v>#N/A</v></c>",
       "<c r=\"C1\" t=\"str\"><f>#N/A</f><v>#N/A</v></c>"},
      {"<c r=\"B3\" s=\"3\"/>", "<c r=\"B3\" s=\"3\"/>"},
      {"<c r=\"ZZZZ1\"><v>0.3</v></c>", "<c r=\"ZZZZ1\"><v>0.3</v></c>"},
      // What is around the cells.
      {"<sheetData><row r=\"1\" spans=\"1:2\"><c r=\"A1\"><v>0.3</v></c><c r=\"B1\"><v>0.5</v></c>"
       "</row></sheetData><cols><col min=\"1\"/></cols>",
       "<sheetData><row r=\"1\" spans=\"1:2\"><c r=\"A1\"><v>0.30000000000000004</v></c>"
       "<c r=\"B1\"><v>0.5</v></c></row></sheetData><cols><col min=\"1\"/></cols>"},
  };
  for (const auto& c : cases) {
    // Whole, and in pieces as small as a byte: a cell split anywhere waits for its rest.
    for (size_t piece : {size_t{100000}, size_t{1}, size_t{2}, size_t{3}, size_t{7}}) {
      EXPECT_EQ(mended(c.xml, piece), c.mended) << c.xml << " in pieces of " << piece;
    }
  }
}

TEST_F(XlsxMenderTest, TheViewGetsItsTopLeftCellWhereverTheTagIsSplit) {
  const std::string xml =
      "<worksheet><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"><pane/>"
      "</sheetView></sheetViews><sheetData><row r=\"1\"><c r=\"A1\"><v>0.3</v></c></row>"
      "</sheetData></worksheet>";
  const std::string mendedXml =
      "<worksheet><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\" "
      "topLeftCell=\"D24\"><pane/></sheetView></sheetViews><sheetData><row r=\"1\">"
      "<c r=\"A1\"><v>0.30000000000000004</v></c></row></sheetData></worksheet>";
  for (size_t piece : {size_t{100000}, size_t{1}, size_t{5}}) {
    SheetXmlMender mender(sheet, "D24");
    std::string out;
    for (size_t at = 0; at < xml.size(); at += piece) mender.feed(xml.substr(at, piece), out);
    mender.finish(out);
    EXPECT_EQ(out, mendedXml) << "in pieces of " << piece;
  }
  // A self-closing view, and XML without one, whose cells are mended all the same.
  SheetXmlMender closed(sheet, "B2");
  std::string out;
  closed.feed("<sheetView workbookViewId=\"0\"/><sheetData>", out);
  closed.finish(out);
  EXPECT_EQ(out, "<sheetView workbookViewId=\"0\" topLeftCell=\"B2\"/><sheetData>");
  SheetXmlMender none(sheet, "B2");
  out.clear();
  none.feed("<c r=\"A1\"><v>0.3</v></c>", out);
  none.finish(out);
  EXPECT_EQ(out, "<c r=\"A1\"><v>0.30000000000000004</v></c>");
}

TEST_F(XlsxMenderTest, AnUnfinishedCellAtTheEndIsPassedOnAsItIs) {
  EXPECT_EQ(mended("<row><c r=\"A1\"><v>0.3", 4), "<row><c r=\"A1\"><v>0.3");
  EXPECT_EQ(mended("<row><c r=\"A1\"", 1), "<row><c r=\"A1\"");
  EXPECT_EQ(mended("<row><", 1), "<row><");
}

}  // namespace
}  // namespace gridly
