#include "sample_sheets.h"

#include <bit>
#include <cstdint>
#include <string>

#include "worksheet_writer.h"

namespace gridly {

namespace {

using W = WorksheetWriter;

// Serial day numbers: day 1 is 1 January 1900, and the calendar counts a 29 February 1900.
constexpr int kJan4th1993 = 33973;
constexpr int kJan1st1993 = 33970;
constexpr int kJan1st2000 = 36526;
constexpr int kMay17th1993 = 34106;
constexpr int kMar1st1900 = 61;

// Release 1 writes a WINDOW1 body of 31 bytes, release 2 one of 32.
W startSheet(uint16_t version, int lastCol, int lastRow, uint8_t defaultFormat) {
  W w;
  w.bof(version).range(0, 0, lastCol, lastRow);
  w.window1(defaultFormat, version == W::kVersion1 ? 31 : 32);
  return w;
}

SampleSheet sales() {
  // A1..H60 as the file defines it, with the last cell in H52: the sheet is narrowed on
  // loading, as 1-2-3 files often are after rows were deleted.
  W w = startSheet(W::kVersion2, 7, 59, formats::kGeneral);
  const int widths[] = {12, 7, 12, 6, 8, 11, 7, 9};
  for (int c = 0; c < 8; ++c) w.colw1(c, widths[c]);

  w.label(0, 0, "'Quarterly sales, first quarter 1993 - Acme Office Supplies");
  const char* headers[] = {"'Date",   "'Region",   "'Product", "\"Units",
                           "\"Price", "\"Revenue", "^Disc.",   "\"Margin"};
  for (int c = 0; c < 8; ++c) w.label(c, 2, headers[c]);
  for (int c = 0; c < 8; ++c) w.label(c, 3, "\\-");

  const char* regions[] = {"'North", "'South", "'East", "'West"};
  const char* products[] = {"'Paper A4", "'Toner",   "'Pens (box)",
                            "'Stapler",  "'Folders", "'Envelopes"};
  const double prices[] = {4.95, 62.5, 7.25, 12.99, 3.4, 5.75};
  int totalUnits = 0;
  double totalRevenue = 0;
  double totalMargin = 0;
  constexpr int kFirstRow = 4;
  constexpr int kRows = 46;
  for (int i = 0; i < kRows; ++i) {
    const int row = kFirstRow + i;
    const int units = 5 + (i * 37 + 11) % 90;
    const double price = prices[i % 6];
    const double revenue = units * price;
    const double discount = ((i * 7) % 4) * 0.025;
    const double margin = revenue * (0.3 - discount);
    // Dates spread from 4 January to 31 March.
    w.number(0, row, kJan4th1993 + i * 86 / (kRows - 1), formats::kDayMonthYear);
    w.label(1, row, regions[i % 4]);
    w.label(2, row, products[i % 6]);
    w.integer(3, row, static_cast<int16_t>(units), formats::fixed(0));
    w.number(4, row, price, formats::currency(2));
    w.number(5, row, revenue, formats::comma(2));
    w.number(6, row, discount, formats::percent(1));
    w.number(7, row, margin, formats::fixed(2));
    totalUnits += units;
    totalRevenue += revenue;
    totalMargin += margin;
  }
  for (int c = 3; c < 8; ++c) w.label(c, 50, "\\=");
  w.label(0, 51, "'Total");
  w.integer(3, 51, static_cast<int16_t>(totalUnits), formats::fixed(0));
  w.number(5, 51, totalRevenue, formats::comma(2));
  w.number(7, 51, totalMargin, formats::fixed(2));
  w.eof();
  return {"SALES.WK1", w.bytes(),
          "the typical file: a sales table with labels, a date column, fixed, comma, currency "
          "and percent numbers; RANGE A1..H60 but the last cell is H52, so the sheet is "
          "narrowed on loading"};
}

SampleSheet numberFormats() {
  // One row per format, the same values with 0, 1, 2, 4 and 15 decimal places.
  W w = startSheet(W::kVersion2, 5, 19, formats::fixed(2));
  w.colw1(0, 18);
  for (int c = 1; c <= 5; ++c) w.colw1(c, 14);
  const int places[] = {0, 1, 2, 4, 15};
  w.label(0, 0, "'Format");
  for (int c = 1; c <= 5; ++c) {
    std::string heading = "\"";
    heading.append(std::to_string(places[c - 1])).append(" places");
    w.label(c, 0, heading);
  }

  struct Row {
    const char* name;
    uint8_t (*format)(int);
    double value;
  };
  const Row placeRows[] = {
      {"'fixed", formats::fixed, 1234.5678},       {"'scientific", formats::scientific, 1234.5678},
      {"'currency", formats::currency, 1234.5678}, {"'percent", formats::percent, 0.125},
      {"'comma", formats::comma, 1234567.891},     {"'comma, negative", formats::comma, -1234.5},
      {"'fixed, negative", formats::fixed, -0.5}};
  int row = 1;
  for (const Row& r : placeRows) {
    w.label(0, row, r.name);
    for (int c = 1; c <= 5; ++c) w.number(c, row, r.value, r.format(places[c - 1]));
    ++row;
  }
  w.label(0, row, "'fixed, integer cell");
  for (int c = 1; c <= 5; ++c) w.integer(c, row, -42, formats::fixed(places[c - 1]));
  ++row;

  w.label(0, row, "'general integers");
  const int16_t integers[] = {42, -7, 32767, -32768, 0};
  for (int c = 1; c <= 5; ++c) w.integer(c, row, integers[c - 1], formats::kGeneral);
  ++row;
  w.label(0, row, "'general reals");
  const double reals[] = {3.14159, -0.001, 1e10, 2.5, 123456789.25};
  for (int c = 1; c <= 5; ++c) w.number(c, row, reals[c - 1], formats::kGeneral);
  ++row;

  const int serials[] = {kMar1st1900, kJan1st1993, kMay17th1993, kJan1st2000, 36585};
  const std::pair<const char*, uint8_t> dates[] = {{"'day-month-year", formats::kDayMonthYear},
                                                   {"'day-month", formats::kDayMonth},
                                                   {"'month-year", formats::kMonthYear}};
  for (const auto& [name, format] : dates) {
    w.label(0, row, name);
    for (int c = 1; c <= 5; ++c) w.number(c, row, serials[c - 1], format);
    ++row;
  }

  w.label(0, row, "'default (fixed 2)");
  const double defaults[] = {1234.5678, -3, 0.125, 42, 99999.999};
  for (int c = 1; c <= 5; ++c) w.number(c, row, defaults[c - 1], formats::kDefault);
  ++row;
  w.label(0, row, "'+/- bars (hidden)");
  for (int c = 1; c <= 5; ++c)
    w.integer(c, row, static_cast<int16_t>(6 - 3 * c), formats::kPlusMinus);
  ++row;
  w.label(0, row, "'special 5-14");
  const uint8_t specials[] = {0xF5, 0xF7, 0xF8, 0xFB, 0xFE};
  for (int c = 1; c <= 5; ++c) w.number(c, row, 0.75, specials[c - 1]);
  ++row;
  w.label(0, row, "'types 5 and 6");
  const uint8_t unused[] = {0xD0, 0xD2, 0xE1, 0xE4, 0xEF};
  for (int c = 1; c <= 5; ++c) w.number(c, row, 12.5, unused[c - 1]);
  ++row;
  w.label(0, row + 1, "'Hidden formats show nothing; the default format is fixed with 2 places.");
  w.eof();
  return {"FORMATS.WK1", w.bytes(),
          "every number format: fixed, scientific, currency, percent and comma with 0, 1, 2, 4 "
          "and 15 decimal places, general integers and reals, the three date formats, the "
          "sheet's default format (WINDOW1: fixed, 2 places), +/- bars, the hidden special "
          "formats and the unused types 5 and 6"};
}

SampleSheet labels() {
  // Each row holds one kind of label in columns 5, 9, 14 and 20 characters wide.
  W w = startSheet(W::kVersion1, 4, 13, formats::kGeneral);
  const int widths[] = {20, 5, 9, 14, 20};
  for (int c = 0; c < 5; ++c) w.colw1(c, widths[c]);
  w.label(0, 0, "'Prefix");
  for (int c = 1; c < 5; ++c) w.label(c, 0, "'width " + std::to_string(widths[c]));

  const std::pair<const char*, const char*> rows[] = {
      {"'' left", "'Left"},
      {"'\" right", "\"Right"},
      {"'^ centred", "^Tax"},
      {"'^ centred, even", "^Centre"},
      {"'\\ repeated", "\\-"},
      {"'\\ repeated pair", "\\=-"},
      {"'| unknown: hidden", "|hidden"},
      {"'\" right, too long", "\"Longer than its column"},
      {"'^ centred, too long", "^Centred and too long"},
      {"'prefix alone", "'"},
      {"'\\ alone", "\\"},
      {"'code page 437", "'Caf\x82 \x9C\x39 \xC4\xC4\xB0\xB1\xB2\xDB"},
  };
  int row = 1;
  for (const auto& [name, text] : rows) {
    w.label(0, row, name);
    for (int c = 1; c < 5; ++c) w.label(c, row, text);
    ++row;
  }
  w.label(0, row, "'A left-aligned label keeps its whole text and runs on into empty cells.");
  w.eof();
  return {"LABELS.WKS", w.bytes(),
          "a release 1 file (WKS, 0404h) with every label prefix: ' left, \" right, ^ centred, "
          "\\ repeated, | unknown (hidden), long texts, prefixes alone and code page 437 "
          "characters, in columns 5, 9, 14 and 20 wide"};
}

SampleSheet widths() {
  W w = startSheet(W::kVersion2, 29, 3, formats::kGeneral);
  for (int c = 0; c < 30; ++c) w.colw1(c, c + 1);
  for (int c = 0; c < 30; ++c) {
    w.integer(c, 0, static_cast<int16_t>(c + 1), formats::kGeneral);
    w.label(c, 1, "\\#");
    const char centred[] = {'^', static_cast<char>('a' + c % 26), 'b', 'c', '\0'};
    w.label(c, 2, centred);
    w.number(c, 3, 1234.5, formats::fixed(1));
  }
  w.eof();
  return {"WIDTHS.WK1", w.bytes(),
          "COLW1 column widths from 1 (column A) to 30 (column AD): the width, a repeated "
          "label, a centred label and a number that overflows the narrow columns"};
}

SampleSheet formulas() {
  W w = startSheet(W::kVersion1, 3, 8, formats::fixed(2));
  w.colw1(0, 14);
  const char* headers[] = {"'Item", "\"Qty", "\"Price", "\"Amount"};
  for (int c = 0; c < 4; ++c) w.label(c, 0, headers[c]);
  const char* items[] = {"'Widgets", "'Gadgets", "'Sprockets", "'Gizmos"};
  const int16_t quantities[] = {12, 5, 40, 3};
  const double prices[] = {2.5, 19.99, 0.35, 125};
  double total = 0;
  for (int i = 0; i < 4; ++i) {
    const int row = 1 + i;
    w.label(0, row, items[i]);
    w.integer(1, row, quantities[i], formats::fixed(0));
    w.number(2, row, prices[i], formats::fixed(2));
    // The amount is a formula: the viewer shows the cell empty, cached value and all.
    w.formula(3, row, quantities[i] * prices[i], formats::fixed(2));
    total += quantities[i] * prices[i];
  }
  w.label(0, 6, "'Total");
  w.formula(3, 6, total, formats::fixed(2));
  w.label(0, 8, "'Column D and the total are formulas: they show as empty cells.");
  w.eof();
  return {"FORMULAS.WKS", w.bytes(),
          "a release 1 file with formula cells (the amounts and the total), which are not "
          "read and show as empty (with `/ALL`, their stored results show)"};
}

// Opcodes of the sample's formulas.
constexpr uint8_t kMultiply = 0x0B;
constexpr uint8_t kJoin = 0x18;
constexpr uint8_t kNa = 0x1F;
constexpr uint8_t kErr = 0x20;
constexpr uint8_t kSum = 0x50;

// A string formula's result is a NaN; the text follows in a STRING record for the cell.
void stringFormulaCell(W& w, int col, int row, const std::string& text, const FormulaCode& code) {
  w.formulaWithCode(col, row, std::bit_cast<double>(uint64_t{0x7FF0000000019FEB}), code.bytes(),
                    formats::kDefault);
  w.stringRecord(col, row, text);
}

SampleSheet results() {
  W w = startSheet(W::kVersion2, 4, 11, formats::fixed(2));
  w.colw1(0, 12).colw1(4, 22);
  const char* headers[] = {"'Item", "\"Qty", "\"Price", "\"Amount", "'Note"};
  for (int c = 0; c < 5; ++c) w.label(c, 0, headers[c]);
  const char* items[] = {"Widgets", "Gadgets", "Sprockets", "Gizmos"};
  const int16_t quantities[] = {12, 5, 40, 3};
  const double prices[] = {2.5, 19.99, 0.35, 125};
  const auto relative = FormulaCode::relative;
  double total = 0;
  for (int i = 0; i < 4; ++i) {
    const int row = 1 + i;
    w.label(0, row, std::string("'") + items[i]);
    w.integer(1, row, quantities[i], formats::fixed(0));
    w.number(2, row, prices[i], formats::fixed(2));
    // +B2*C2 in D2: the two cells to its left, multiplied.
    const double amount = quantities[i] * prices[i];
    w.formulaWithCode(3, row, amount,
                      FormulaCode()
                          .cell(relative(-2), relative(0))
                          .cell(relative(-1), relative(0))
                          .op(kMultiply)
                          .end()
                          .bytes(),
                      formats::fixed(2));
    total += amount;
    // +A2&" in stock" in E2: a string formula.
    stringFormulaCell(
        w, 4, row, std::string(items[i]) + " in stock",
        FormulaCode().cell(relative(-4), relative(0)).text(" in stock").op(kJoin).end());
  }
  w.label(0, 6, "'Total");
  // @SUM(D2..D5) in D7.
  w.formulaWithCode(3, 6, total,
                    FormulaCode()
                        .range(relative(0), relative(-5), relative(0), relative(-2))
                        .list(kSum, 1)
                        .end()
                        .bytes(),
                    formats::comma(2));
  w.label(0, 8, "'@ERR");
  w.formulaWithCode(3, 8, std::bit_cast<double>(uint64_t{0x7FF0000000000000}),
                    FormulaCode().op(kErr).end().bytes(), formats::fixed(2));
  w.label(0, 9, "'@NA");
  w.formulaWithCode(3, 9, std::bit_cast<double>(uint64_t{0xFFF0000000000000}),
                    FormulaCode().op(kNa).end().bytes(), formats::fixed(2));
  w.label(0, 11, "'Columns D and E are formulas: their results show with /ALL.");
  w.eof();
  return {"RESULTS.WK1", w.bytes(),
          "a release 2 file of formulas: amounts, a total, string formulas with their text, "
          "@ERR and @NA; their results show with `/ALL`, and as empty cells without it"};
}

SampleSheet bigSheet() {
  // 16 columns and 45 rows: wider and taller than one screen in either text mode.
  W w = startSheet(W::kVersion2, 15, 44, formats::kGeneral);
  w.label(0, 0, "'row*col");
  for (int c = 1; c < 16; ++c) w.integer(c, 0, static_cast<int16_t>(c), formats::kGeneral);
  for (int r = 1; r < 45; ++r) {
    w.integer(0, r, static_cast<int16_t>(r), formats::kGeneral);
    for (int c = 1; c < 16; ++c) {
      if ((r + c) % 3 == 0) w.integer(c, r, static_cast<int16_t>(r * c), formats::fixed(0));
    }
  }
  w.label(15, 44, "\"P45");
  w.eof();
  return {"BIGSHEET.WK1", w.bytes(),
          "16 columns by 45 rows (A1..P45), wider and taller than one screen, for scrolling "
          "and paging"};
}

SampleSheet tooBig() {
  // 30 columns by 100 rows is 3000 cells: the reader keeps columns A to T.
  W w = startSheet(W::kVersion2, 29, 99, formats::kGeneral);
  w.label(0, 0, "'Kept: A1");
  w.label(19, 0, "'Kept: T1");
  w.label(20, 0, "'Dropped: U1");
  w.label(0, 99, "'Kept: A100");
  w.label(19, 99, "'Kept: T100");
  w.label(29, 99, "'Dropped: AD100");
  for (int r = 1; r < 99; r += 7) w.integer(r % 30, r, static_cast<int16_t>(r), formats::kGeneral);
  w.eof();
  return {"TOOBIG.WK1", w.bytes(),
          "RANGE A1..AD100 (3000 cells) is over the 2500-cell limit: loading says so and "
          "keeps columns A to T; the cells in U to AD are dropped"};
}

}  // namespace

std::vector<SampleSheet> sampleSheets() {
  return {sales(),    numberFormats(), labels(),   widths(),
          formulas(), results(),       bigSheet(), tooBig()};
}

std::string samplesReadme() {
  std::string text =
      "# Sample sheets\n\n"
      "Small worksheet files for trying the viewer (`scripts/run` with no argument shows\n"
      "them all). They are written by `tools/make_samples.cpp` (`gridly_make_samples\n"
      "<folder>`); do not edit them by hand: change the generator and run it again, and a\n"
      "test checks that the files here are still what it writes.\n\n";
  for (const SampleSheet& sample : sampleSheets()) {
    text += "- `" + sample.name + "`: " + sample.shows + ".\n";
  }
  return text;
}

}  // namespace gridly
