#include "format/cell_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "format/cell_formatter.h"
#include "format/text_match.h"
#include "sheet/worksheet.h"
#include "support/loaded_sheet.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

constexpr uint8_t kSubtract = 0x0A;

// A1..D3, every column 9 wide:
//   A1 'Invoice 1234   B1 "Total        C1 1234.5 fixed 2  D1 \- (repeated)
//   A2 ^Tax            B2 (empty)       C2 +A3-A4 = 87.5   D2 'caf<e acute>
//   A3 36525 as a day  B3 |hidden       C3 42 general      D3 '<U umlaut>ber
// A release 2 file: its letters outside ASCII are code page 437 to the default mode, LICS
// with everything shown, so D2 and D3 are written as the mode reads them.
std::string findSheet(bool lics) {
  WorksheetWriter w;
  w.bof().range(0, 0, 3, 2);
  for (int col = 0; col < 4; ++col) w.colw1(col, 9);
  const std::string formula = FormulaCode()
                                  .cell(FormulaCode::relative(-2), FormulaCode::relative(1))
                                  .cell(FormulaCode::relative(-2), FormulaCode::relative(2))
                                  .op(kSubtract)
                                  .end()
                                  .bytes();
  w.label(0, 0, "'Invoice 1234")
      .label(1, 0, "\"Total")
      .number(2, 0, 1234.5, formats::fixed(2))
      .label(3, 0, "\\-")
      .label(0, 1, "^Tax")
      .formulaWithCode(2, 1, 87.5, formula, formats::fixed(1))
      .label(3, 1, lics ? "'caf\xE9" : "'caf\x82")
      .number(0, 2, 36525, formats::kDayMonthYear)
      .label(1, 2, "|hidden")
      .integer(2, 2, 42, formats::kGeneral)
      .label(3, 2,
             lics ? "'\xDC"
                    "ber"
                  : "'\x9A"
                    "ber");
  return w.eof().bytes();
}

// The sheet loaded as the viewer has it: by default, or with everything the file holds.
// The sheet of findSheet as the program reads it, or a sheet of other bytes.
struct Loaded : LoadedSheet {
  explicit Loaded(bool showAll) : LoadedSheet(showAll, findSheet(showAll), "FIND.WK1") {}
  using LoadedSheet::LoadedSheet;
};

struct FindCase {
  const char* wanted;
  CellAddress from;  // 0-based row, column
  SearchDirection direction;
  std::optional<FoundCell> found;
};

constexpr auto kForward = SearchDirection::Forward;
constexpr auto kBackward = SearchDirection::Backward;

FoundCell at(int row, int col, bool wrapped = false) {
  return FoundCell{{row, col}, wrapped};
}

void expectFinds(const Worksheet& sheet, const std::vector<FindCase>& cases, const char* mode) {
  for (const FindCase& c : cases) {
    const std::optional<FoundCell> found =
        findCell(sheet, TextMatch(c.wanted), c.from, c.direction);
    const std::string what = std::string(mode) + ": [" + c.wanted + "] from row " +
                             std::to_string(c.from.row) + " column " + std::to_string(c.from.col) +
                             (c.direction == kForward ? " forward" : " backward");
    ASSERT_EQ(found.has_value(), c.found.has_value()) << what;
    if (!found) continue;
    EXPECT_EQ(found->cell.row, c.found->cell.row) << what;
    EXPECT_EQ(found->cell.col, c.found->cell.col) << what;
    EXPECT_EQ(found->wrapped, c.found->wrapped) << what;
  }
}

// What either mode finds alike: labels, numbers as shown, letter case, the order of the
// search and its wrapping at both ends.
const std::vector<FindCase> kFindsInEitherMode = {
    // a label by its text, in any case
    {"invoice", {2, 3}, kForward, at(0, 0, true)},
    {"TOTAL", {0, 0}, kForward, at(0, 1)},
    {"tax", {0, 0}, kForward, at(1, 0)},
    // the text shown: a number with its decimals, a day, a repeated label, blanks of the
    // alignment
    {"1234.50", {0, 0}, kForward, at(0, 2)},
    {"31-Dec-1999", {0, 0}, kForward, at(2, 0)},
    {"---", {0, 0}, kForward, at(0, 3)},
    {"    Total", {0, 0}, kForward, at(0, 1)},
    {"   Tax   ", {0, 0}, kForward, at(1, 0)},
    {"     Total", {0, 0}, kForward, std::nullopt},
    {"42", {0, 0}, kForward, at(2, 2)},
    // a label whose prefix shows nothing is found by its text
    {"hidden", {0, 0}, kForward, at(2, 1)},
    // the code page's letters in the other case
    {"CAF\x90", {0, 0}, kForward, at(1, 3)},
    {"\x81"
     "BER",
     {0, 0},
     kForward,
     at(2, 3)},
    // from the cell after the start, along the row, then down
    {"1234", {0, 0}, kForward, at(0, 2)},
    {"1234", {0, 2}, kForward, at(0, 0, true)},
    {"1234", {0, 1}, kForward, at(0, 2)},
    // backward: from the cell before the start, along the row to the left, then up
    {"1234", {0, 2}, kBackward, at(0, 0)},
    {"1234", {0, 0}, kBackward, at(0, 2, true)},
    {"ta", {2, 3}, kBackward, at(1, 0)},  // Tax
    {"ta", {1, 0}, kBackward, at(0, 1)},  // Total
    {"ta", {0, 1}, kBackward, at(1, 0, true)},
    // the last cell forward and the first backward go round at once
    {"invoice", {2, 3}, kForward, at(0, 0, true)},
    {"ber", {0, 0}, kBackward, at(2, 3, true)},
    // the only match is the start: found again, having gone round
    {"tax", {1, 0}, kForward, at(1, 0, true)},
    {"tax", {1, 0}, kBackward, at(1, 0, true)},
    // a start outside the bounds is taken at their nearest cell
    {"invoice", {-5, -5}, kBackward, at(0, 0, true)},
    {"ber", {99, 99}, kForward, at(2, 3, true)},
    // nothing found, nothing asked
    {"zzz", {0, 0}, kForward, std::nullopt},
    {"zzz", {0, 0}, kBackward, std::nullopt},
    {"", {0, 0}, kForward, std::nullopt},
};

TEST(CellSearchTest, FindsLabelsNumbersAndDaysByWhatTheyShowInBothModes) {
  expectFinds(Loaded(false).sheet, kFindsInEitherMode, "default mode");
  expectFinds(Loaded(true).sheet, kFindsInEitherMode, "everything shown");
}

TEST(CellSearchTest, FindsAFormulaByItsTextOnlyWhenEverythingIsShown) {
  const std::vector<FindCase> formulaFinds = {
      {"a3-a4", {0, 0}, kForward, at(1, 2)},
      {"87.5", {0, 0}, kForward, at(1, 2)},  // its result, as shown
  };
  expectFinds(Loaded(true).sheet, formulaFinds, "everything shown");
  // By default a formula cell is not read: it shows nothing and has no formula.
  const Worksheet& plain = Loaded(false).sheet;
  EXPECT_FALSE(findCell(plain, TextMatch("a3-a4"), {0, 0}, kForward));
  EXPECT_FALSE(findCell(plain, TextMatch("87.5"), {0, 0}, kForward));
}

TEST(CellSearchTest, PassesOverColumnsNarrowedToNothingUnlessAskedForAll) {
  Loaded loaded(true);
  loaded.sheet.column(1)->setWidth(0);
  const TextMatch total("total");
  EXPECT_FALSE(findCell(loaded.sheet, total, {0, 0}, kForward));
  const std::optional<FoundCell> found =
      findCell(loaded.sheet, total, {0, 0}, kForward, SearchedColumns::All);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->cell, (CellAddress{0, 1}));
}

TEST(CellSearchTest, SearchesOnlyTheBounds) {
  Loaded loaded(true);
  loaded.sheet.bounds = {1, 2, 1, 3};  // B2..D3
  EXPECT_FALSE(findCell(loaded.sheet, TextMatch("invoice"), {1, 1}, kForward));
  const std::optional<FoundCell> found =
      findCell(loaded.sheet, TextMatch("ber"), {1, 1}, kBackward);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, at(2, 3, true));
}

TEST(CellSearchTest, ListsEveryMatchRowByRowWithTheTextItShows) {
  Loaded loaded(true);
  std::vector<std::pair<std::string, std::u32string>> matches;
  forEachMatchingCell(loaded.sheet, TextMatch("a"), [&](int row, int col) {
    matches.emplace_back(cellAddressText(row, col), matchedGlyphs(loaded.sheet, row, col));
  });
  const std::vector<std::pair<std::string, std::u32string>> expected = {
      {"B1", U"Total"},
      {"A2", U"Tax"},
      {"C2", U"87.5"},  // +A3-A4
      {"D2", U"caf\u00E9"},
  };
  EXPECT_EQ(matches, expected);

  matches.clear();
  forEachMatchingCell(loaded.sheet, TextMatch("hid"), [&](int row, int col) {
    matches.emplace_back(cellAddressText(row, col), matchedGlyphs(loaded.sheet, row, col));
  });
  // It shows nothing, so its text stands for it.
  EXPECT_EQ(matches, (std::vector<std::pair<std::string, std::u32string>>{{"B3", U"hidden"}}));
}

TEST(CellSearchTest, ALicsLabelIsComparedInTheScreensLetters) {
  // A release 2 label in LICS: e acute is E9h there, or the acute accent 91h before an e;
  // the screen shows it as 82h, and E acute as 90h. Read by default, E9h is code page
  // 437's theta.
  const std::string label = std::string("'Caf\xE9 cr\x91") + "ee";
  WorksheetWriter w;
  w.bof().range(0, 0, 0, 0).label(0, 0, label);
  const std::string bytes = w.eof().bytes();
  const Loaded all(true, bytes);
  EXPECT_TRUE(cellMatches(all.sheet, TextMatch("CAF\x90"), 0, 0));
  EXPECT_TRUE(cellMatches(all.sheet, TextMatch(std::string("caf\x82 cr\x82") + "e"), 0, 0));
  EXPECT_EQ(matchedGlyphs(all.sheet, 0, 0), U"Caf\u00E9 cr\u00E9e");
  const Loaded plain(false, bytes);
  EXPECT_FALSE(cellMatches(plain.sheet, TextMatch("CAF\x90"), 0, 0));
  EXPECT_TRUE(cellMatches(plain.sheet, TextMatch("caf\xE9"), 0, 0));

  // A release 1A file keeps code page 437 whatever the mode.
  WorksheetWriter one;
  one.bof(WorksheetWriter::kVersion1).range(0, 0, 0, 0).label(0, 0, "'Caf\x82");
  const Loaded old(true, one.eof().bytes());
  EXPECT_TRUE(cellMatches(old.sheet, TextMatch("CAF\x90"), 0, 0));
}

}  // namespace
}  // namespace gridly

namespace gridly {
namespace {

TEST(CellSearchTest, ALabelRepeatedInColumnsOfOtherWidthsShowsOtherTexts) {
  // "\-" in A1 (1 wide: "-"), B1 (3 wide: "---") and C1 (1 wide): the sheet keeps the text
  // once, yet only B1 shows "--".
  WorksheetWriter w;
  w.bof().range(0, 0, 2, 0).colw1(0, 1).colw1(1, 3).colw1(2, 1);
  w.label(0, 0, "\\-").label(1, 0, "\\-").label(2, 0, "\\-");
  for (bool showAll : {false, true}) {
    Loaded loaded(showAll, w.eof().bytes());
    std::vector<int> columns;
    forEachMatchingCell(loaded.sheet, TextMatch("--"),
                        [&](int, int col) { columns.push_back(col); });
    EXPECT_EQ(columns, std::vector<int>{1}) << (showAll ? "everything shown" : "default mode");
  }
}

// A search makes a number's text only where its format can show every character looked for:
// the characters a format is said to show must be all it ever shows.
TEST(CellSearchTest, ANumberShowsNoCharacterItsFormatIsNotSaidToShow) {
  const double values[] = {0,        0.5,
                           -0.5,     1,
                           -1,       42,
                           1234.5,   -98765.4321,
                           1e6,      2e9,
                           -3.25e12, 1e15,
                           1e20,     -1e100,
                           1e300,    1e-20,
                           36525,    61,
                           2958465,  99999,
                           0.125,    123456789.123456789,
                           0.5625,   -0.75,
                           1.5e-5,   -7};
  const int widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 20, 30, 60};
  // The classic formats, and every format as /ALL shows them, where a cell in the default
  // format takes the sheet's: none, fixed with 2 places, general, scientific, a day.
  const std::pair<bool, int> modes[] = {{false, -1},  {true, -1},   {true, 0x02},
                                        {true, 0x71}, {true, 0x12}, {true, 0x72}};
  for (const auto& [everyFormat, defaultFormat] : modes) {
    Worksheet sheet;
    sheet.sizeWholeSheet({0, 0, 0, 0});
    sheet.defaultMask = "############.##";
    sheet.everyFormat = everyFormat;
    sheet.defaultFormat = defaultFormat;
    for (int width : widths) {
      sheet.column(0)->setWidth(width);
      for (int format = 0; format < 256; ++format) {
        const std::string_view allowed = numberCharacters(sheet, format);
        for (double value : values) {
          for (CellKind kind : {CellKind::Number, CellKind::Integer}) {
            sheet.setCell(0, 0, {kind, static_cast<int16_t>(format), value});
            const std::string text = cellText(sheet, 0, 0);
            for (char ch : text) {
              ASSERT_NE(allowed.find(ch), std::string_view::npos)
                  << (everyFormat ? "every format (default " + std::to_string(defaultFormat) + "), "
                                  : "")
                  << "format " << format << ", width " << width << ", value " << value << ": ["
                  << text << "] holds [" << ch << "]";
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace gridly

namespace gridly {
namespace {

// The walk written the plain way, one cell after another, for a large sheet to be held to.
std::optional<FoundCell> walkedOneByOne(const Worksheet& sheet, const TextMatch& match,
                                        CellAddress from, SearchDirection direction) {
  const SheetBounds& b = sheet.bounds;
  const int64_t cols = b.colCount();
  const int64_t cells = b.rowCount() * cols;
  const int64_t start = (from.row - b.firstRow) * cols + (from.col - b.firstCol);
  for (int64_t k = 1; k <= cells; ++k) {
    const int64_t at = direction == kForward ? start + k : start - k;
    const int64_t place = (at % cells + cells) % cells;
    const int row = b.firstRow + static_cast<int>(place / cols);
    const int col = b.firstCol + static_cast<int>(place % cols);
    if (cellMatches(sheet, match, row, col)) return FoundCell{{row, col}, at < 0 || at >= cells};
  }
  return std::nullopt;
}

TEST(CellSearchTest, ALargeSheetSearchedInBandsFindsWhatTheWalkFindsFirst) {
  // 256 x 2048 cells, searched on several threads: a label in every place, "needle" in a few
  // of them, in the first and last rows and bands apart.
  const CellAddress needles[] = {{0, 3},    {0, 200},    {63, 255}, {64, 0},    {700, 17},
                                 {701, 17}, {1500, 128}, {2047, 0}, {2047, 255}};
  WorksheetWriter w;
  w.bof().range(0, 0, 255, 2047);
  for (int row = 0; row < 2048; ++row) {
    for (int col = 0; col < 256; ++col) w.label(col, row, "'hay");
  }
  for (const CellAddress& needle : needles) w.label(needle.col, needle.row, "'a needle");
  Loaded loaded(true, w.eof().bytes());
  const Worksheet& sheet = loaded.sheet;
  const TextMatch match("NEEDLE");

  const CellAddress starts[] = {{0, 0},    {0, 3},      {0, 4},      {63, 255}, {64, 0},
                                {700, 17}, {1000, 255}, {2047, 255}, {2047, 0}, {1, 1}};
  for (const CellAddress& from : starts) {
    for (SearchDirection direction : {kForward, kBackward}) {
      EXPECT_EQ(findCell(sheet, match, from, direction),
                walkedOneByOne(sheet, match, from, direction))
          << "from row " << from.row << " column " << from.col
          << (direction == kForward ? " forward" : " backward");
    }
  }
  EXPECT_FALSE(findCell(sheet, TextMatch("thread"), {5, 5}, kForward));

  std::vector<CellAddress> listed;
  forEachMatchingCell(sheet, match, [&](int row, int col) { listed.push_back({row, col}); });
  EXPECT_EQ(listed, std::vector<CellAddress>(std::begin(needles), std::end(needles)));
}

TEST(CellSearchTest, NumbersAndFormulasOfALargeSheetAreComparedOnSeveralThreadsAsOnOne) {
  // 256 x 1024 cells of numbers in the fixed format, each thread making their texts, and a
  // few formulas among them; "424242" shows in the numbers that hold it and "@SUM(" in
  // the formulas' texts alone.
  const CellAddress numbers[] = {{0, 0}, {511, 100}, {1023, 255}};
  const CellAddress formulas[] = {{3, 7}, {600, 0}, {1023, 254}};
  WorksheetWriter w;
  w.bof().range(0, 0, 255, 1023);
  for (int row = 0; row < 1024; ++row) {
    for (int col = 0; col < 256; ++col) w.number(col, row, (row + col) % 1000, formats::fixed(2));
  }
  for (const CellAddress& at : numbers) w.number(at.col, at.row, 424242, formats::fixed(2));
  const std::string sum = FormulaCode().range(0, 0, 1, 1).list(0x50, 1).end().bytes();
  for (const CellAddress& at : formulas) {
    w.formulaWithCode(at.col, at.row, 3, sum, formats::fixed(2));
  }
  Loaded loaded(true, w.eof().bytes());
  const Worksheet& sheet = loaded.sheet;

  for (const auto& [text, cells] :
       {std::pair{"424242", std::vector<CellAddress>(std::begin(numbers), std::end(numbers))},
        std::pair{"@sum(", std::vector<CellAddress>(std::begin(formulas), std::end(formulas))}}) {
    const TextMatch match(text);
    std::vector<CellAddress> listed;
    forEachMatchingCell(sheet, match, [&](int row, int col) { listed.push_back({row, col}); });
    EXPECT_EQ(listed, cells) << text;
    for (const CellAddress& from : {CellAddress{0, 0}, CellAddress{700, 3}}) {
      EXPECT_EQ(findCell(sheet, match, from, kForward),
                walkedOneByOne(sheet, match, from, kForward))
          << text << " from row " << from.row;
    }
  }
}

}  // namespace
}  // namespace gridly
