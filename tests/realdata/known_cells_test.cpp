// Chosen cells of real files from six different writers, with what the grid and the status
// line must show for each. Every expectation was worked out by hand from the cell's record
// (format byte, value, column width) and the display rules; the reasoning stands beside it.
// The test first checks that the record is the one the reasoning started from, then goes to
// the cell with the goto and cursor keys, as a user would, and reads the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "format/cell_formatter.h"
#include "realdata/real_files.h"
#include "realdata/real_program.h"
#include "startup/startup.h"
#include "support/row_text.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kNoRecord = 0;  // a formula cell: no integer, number or label record

struct KnownCell {
  const char* address;
  int type;            // the record the reasoning starts from: 13, 14, 15 or kNoRecord
  int format;          // its format byte
  double value;        // integer or number records
  int width;           // the column's width
  std::string shown;   // display text
  std::string status;  // the status line without its trailing blanks
};

struct KnownFile {
  const char* name;
  std::vector<KnownCell> cells;
};

// Masks and texts between square brackets below, blanks included.
const KnownFile kKnownFiles[] = {
    // 1-2-3 release 1A tutorial sheet. Columns A and B are 14 and 10 wide, the others 8.
    {"lotus1a_LESNF_1.WKS",
     {
         // Left-aligned label: the text itself.
         {"A1", 15, 0xFF, 0, 14, "Sales Summary", "A1: 'Sales Summary"},
         // Right-aligned label, 7 characters in 10: three blanks first.
         {"B2", 15, 0xFF, 0, 10, "   Atlanta", "B2: \"Atlanta"},
         // C0 = comma, 0 places. Last 8 of [###,###,###,###] is [,###,###]; its leading
         // comma becomes a blank: [ ###,###], 7 positions. 65500 needs 5 digits and one
         // comma, so one spare blank: [  65,500].
         {"C2", 14, 0xC0, 65500, 8, "  65,500", "C2: comma  65500"},
         // The same mask for an integer record: [  12,660].
         {"C4", 13, 0xC0, 12660, 8, "  12,660", "C4: comma  12660"},
         // Repeating label "-" in 8: eight minus signs.
         {"C5", 15, 0xC0, 0, 8, "--------", "C5: \\-"},
         // A0 = currency, 0 places: the fixed form, mask [########]; 6 digits: [  246800].
         {"F6", 14, 0xA0, 246800, 8, "  246800", "F6: currency  246800"},
     }},
    // 1-2-3 release 2 model. WINDOW1 default 71 (general, 1 digit): default mask
    // [############.#]. Column A is 30 wide, B to AA 5, AB 8.
    {"paddy_FARM.WK1",
     {
         {"A1", 15, 0x7F, 0, 30, "   1988/1989  MAHA", "A1: '   1988/1989  MAHA"},
         // FF = default: last 5 of the default mask is [###.#]; 70 -> [ 70.0].
         {"B5", 13, 0xFF, 70, 5, " 70.0", "B5: default  70"},
         // 7F is the default format without the protection bit: [###.#]; 1.05 to one
         // place, half up, is 1.1 -> [  1.1]. The status line keeps all its digits.
         {"E6", 14, 0x7F, 1.05, 5, "  1.1", "E6: default  1.05"},
         // 72 = day-month-year. 32463.444039 rounds to the serial 32463, which is 32463
         // days after 30 Dec 1899: 16 Nov 1988.
         {"A32", 14, 0x72, 32463.444039, 30, "16-Nov-1988", "A32: day-month-year  32463.444039"},
         // A left-aligned label whose text is a backslash and a zero: no repeating.
         {"AB1", 15, 0x7F, 0, 8, "\\0", "AB1: '\\0"},
     }},
    // PC Magazine cover disk. WINDOW1 default 71: [############.#]. B is 12 wide, F 10.
    {"pcmag_DATE.WK1",
     {
         {"A1", 15, 0xFF, 0, 8, "\\D", "A1: '\\D"},
         {"B6", 15, 0xFF, 0, 12, "10/23/90", "B6: '10/23/90"},
         // Default: last 12 of the mask is [##########.#]; 33169 needs 5 of the 10
         // integer positions: [     33169.0].
         {"B7", 14, 0xFF, 33169, 12, "     33169.0", "B7: default  33169"},
         // F2 = day-month-year: 33169 days after 30 Dec 1899 is 23 Oct 1990.
         {"B10", 14, 0xF2, 33169, 12, "23-Oct-1990", "B10: day-month-year  33169"},
         // The same date in a column of 10 keeps all 11 characters.
         {"F27", 14, 0xF2, 33169, 10, "23-Oct-1990", "F27: day-month-year  33169"},
     }},
    // Quattro Pro file from the openpreserve corpus. WINDOW1 default F1 (general). Widths:
    // A 5, B 12, C 7, D 8, E 2, F 5, G 6, H 4, I 5, the rest 8.
    {"opf_KSBASE.WK1",
     {
         // Centred, 4 characters in 12: (12 - 4) / 2 = 4 blanks before, the rest after.
         {"B1", 15, 0xF9, 0, 12, "    DATE    ", "B1: ^DATE"},
         // Centred, 1 character in 4: 1.5 blanks round to 2 (the even one): [  R ].
         {"H1", 15, 0x81, 0, 4, "  R ", "H1: ^R"},
         // 80 = fixed, 0 places: [#####]; 4001 -> [ 4001].
         {"A3", 13, 0x80, 4001, 5, " 4001", "A3: fixed  4001"},
         // F9 = special format 9, which shows nothing; the status line has no format word,
         // so three blanks stand between the colon and the digits.
         {"B3", 14, 0xF9, 35249, 12, "", "B3:   35249"},
         // 82 = fixed, 2 places: last 7 of [###############.##] is [####.##]: [ 683.38].
         {"C3", 14, 0x82, 683.38, 7, " 683.38", "C3: fixed  683.38"},
         // F1 = general, number record: [######.#]; 0.97... rounds to 1.0. Status: 15
         // digits of 0.973681553325648763... round up at the 7: .973681553325649.
         {"L3", 14, 0xF1, 0.9736815533256488, 8, "     1.0", "L3: general  .973681553325649"},
         // 81 = fixed, 1 place: [####.#], 6 positions; +infinity is ERR, right-aligned.
         {"G36", 14, 0x81, kInf, 6, "   ERR", "G36: fixed  ERR"},
         // General: [     0.0]. Status: the 15 digits 244903381798016 times 10^-17; an
         // exponent of 17 is beyond the plain form, so the D form: 2.44903381798016D-03.
         {"K79", 14, 0xF1, 0.0024490338179801617, 8, "     0.0",
          "K79: general  2.44903381798016D-03"},
     }},
    // Written by SheetJS. WINDOW1 default 71: [############.#]; every column 8 wide.
    {"sheetjs_write_L2.wk1",
     {
         // Default, last 8 of the mask [######.#]; the integer 1 -> [     1.0].
         {"A1", 13, 0xFF, 1, 8, "     1.0", "A1: default  1"},
         // A formula: not read, so an empty cell.
         {"A2", kNoRecord, 0, 0, 8, "", "A2:"},
         {"D2", 15, 0xFF, 0, 8, "sheetjs", "D2: 'sheetjs"},
         // F9 shows nothing (a long date in the writer's own terms).
         {"C3", 14, 0xF9, 41689, 8, "", "C3:   41689"},
         // [######.#]: 0.30000000000000004 -> [     0.3]; status: 15 digits give .3.
         {"D3", 14, 0xFF, 0.30000000000000004, 8, "     0.3", "D3: default  .3"},
     }},
    // Written by pylotus123, without a WINDOW1 record; its format byte 0F is fixed with 15
    // places. Widths: A 14, B to E 12, F and G 10.
    {"pylotus123_sample1.wk1",
     {
         // Last 14 of [###############.###############] are 14 of the decimal positions,
         // the point cut off: [##############]; 1001 -> 10 blanks and 1001.
         {"A3", 13, 0x0F, 1001, 14, "          1001", "A3: fixed  1001"},
         // 22 = currency, 2 places: last 12 of [###############.##] is [#########.##].
         {"D3", 14, 0x22, 75000, 12, "    75000.00", "D3: currency  75000"},
         // [##########], no decimals: 4.5 rounds half up to 5.
         {"F3", 14, 0x0F, 4.5, 10, "         5", "F3: fixed  4.5"},
         // ERR (+infinity), NA (-infinity) and a NaN: their words, right-aligned in the 10
         // positions; the status line has a blank in the sign's place.
         {"F17", 14, 0x0F, kInf, 10, "       ERR", "F17: fixed  ERR"},
         {"F18", 14, 0x0F, -kInf, 10, "        NA", "F18: fixed  NA"},
         {"F19", 14, 0x0F, kNaN, 10, "       NaN", "F19: fixed  NaN"},
     }},
};

class KnownCellsTest : public ::testing::TestWithParam<KnownFile> {
 protected:
  void SetUp() override { GRIDLY_NEED_REAL_FILES(); }
};

TEST_P(KnownCellsTest, GridAndStatusLineShowWhatTheRecordsSay) {
  const KnownFile& known = GetParam();
  const realdata::RealFile file = realdata::readRealFile(known.name);

  // The records are the ones the reasoning started from.
  for (const KnownCell& cell : known.cells) {
    SCOPED_TRACE(cell.address);
    int row = 0, col = 0;
    realdata::parseAddress(cell.address, row, col);
    EXPECT_EQ(file.width(col), cell.width);
    const realdata::FileCell* record = file.cellAt(row, col);
    if (cell.type == kNoRecord) {
      EXPECT_EQ(record, nullptr);
      continue;
    }
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->type, cell.type);
    EXPECT_EQ(record->format, cell.format);
    if (cell.type != 15) {
      if (std::isnan(cell.value)) {
        EXPECT_TRUE(std::isnan(record->value));
      } else {
        EXPECT_EQ(record->value, cell.value);
      }
    }
  }

  RealProgram p;
  std::vector<std::string> names;
  for (const KnownCell& cell : known.cells) names.push_back(cell.address);
  visitRealCells(p, known.name, "", names, [&](size_t index, int row, int col) {
    const KnownCell& cell = known.cells[index];
    const Program& program = p.program;
    EXPECT_EQ(cellText(program.sheet, row, col), cell.shown);
    EXPECT_EQ(p.row(2), padded(cell.status, 80));
    if (cell.shown.empty()) return;
    // On the screen the text starts where the column does and fills the column.
    const int start = program.viewer.layout().placed(col)->start;
    const size_t room = static_cast<size_t>(std::min(cell.width, 81 - start));
    EXPECT_EQ(p.row(program.viewer.layout().screenRowOf(row))
                  .substr(static_cast<size_t>(start - 1), room),
              padded(cell.shown, static_cast<size_t>(cell.width)).substr(0, room));
  });
}

INSTANTIATE_TEST_SUITE_P(RealFiles, KnownCellsTest, ::testing::ValuesIn(kKnownFiles),
                         [](const ::testing::TestParamInfo<KnownFile>& info) {
                           return realdata::testNameOf(info.param.name);
                         });

}  // namespace
}  // namespace gridly
