// Cells of real files in the formats that only /ALL shows as their spreadsheet showed them,
// with what the grid and the status line must show. Every expectation was worked out by
// hand from the cell's record (format byte, value, the column's width) and the rules of
// its format; the reasoning stands beside it. The test checks that the record is the one
// the reasoning started from, then opens the file with /ALL, goes to the cell as a user
// would and reads the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

constexpr int kFormula = 16;
constexpr int kLabel = 15;

struct KnownCell {
  const char* address;
  int type;            // the last cell record there: 13, 14, 15 or 16
  int format;          // its format byte
  double value;        // the number (a formula's result), or NaN for a text result
  int width;           // the column's width as the sheet shows it
  std::string shown;   // what the cell shows, from its column's start
  std::string status;  // the status line without its trailing blanks
};

struct KnownFile {
  const char* name;
  std::vector<KnownCell> cells;
};

const KnownFile kKnownFiles[] = {
    // A 1-2-3 release 1A tutorial sheet: WINDOW1 gives the columns without a width of their
    // own 15, so C is 15 wide.
    {"lotus1a_LESNB_1.WKS",
     {
         // A0 = currency, 0 places. Its digits take the comma mask of 14: the last 14 of
         // [###,###,###,###], 14 positions. 50000 needs 5 digits and a comma, 8 blanks
         // before them, and the "$" right before the digits: [        $50,000].
         {"C1", 14, 0xA0, 50000, 15, "        $50,000", "C1: currency  50000"},
         // B1 = percent, 1 place. 0.12999999999999998 is 12.999999999999998 percent,
         // which rounds to 13.0 in the fixed mask of 14, [############.#], and the "%"
         // follows: [          13.0%]. The status line's 15 digits round it to .13.
         {"C2", 14, 0xB1, 0.12999999999999998, 15, "          13.0%", "C2: percent  .13"},
         // FF = the default format, and WINDOW1's default is 42 = comma, 2 places. B is 15
         // wide: the comma mask's last 15, [,###,###,###.##], its leading comma a blank.
         // 50000 takes 5 digits and a comma of the 11 positions: [      50,000.00], where
         // the default mask of 2 places, [############.##], gave [       50000.00].
         {"B7", kFormula, 0xFF, 50000, 15, "      50,000.00", "B7: default  50000  +C1"},
     }},
    // A 1-2-3 release 2 model whose WINDOW1 default is 71 = general; B and E are 5 wide.
    {"paddy_FARM.WK1",
     {
         // FF = the default format, so general: the integer 70 in the integer mask of 5,
         // [#####], is [   70], where the default mask of general's one place, [###.#],
         // gave [70.0].
         {"B5", 13, 0xFF, 70, 5, "   70", "B5: default  70"},
         // A number in general keeps one place, [###.#]: 1.05 rounds half up to [  1.1].
         {"E6", 14, 0x7F, 1.05, 5, "  1.1", "E6: default  1.05"},
     }},
    // From the openpreserve corpus: WINDOW1 gives the default format itself, 7F, as the
    // sheet's default, which leaves the spreadsheet's own, general. Every column is 9 wide.
    {"opf_PF.WK1",
     {
         // General's one place, [#######.#]: [    295.1]. The default mask of 15 places,
         // cut to its last nine '#' (all of them decimals, without the point), gave the
         // number rounded to a whole one, [      295].
         {"D2", 14, 0xFF, 295.077, 9, "    295.1", "D2: default  295.077"},
         {"A2", 13, 0xFF, 6001, 9, "     6001", "A2: default  6001"},
     }},
    // Quattro Pro, from the openpreserve corpus: B is 12 wide.
    {"opf_KSBASE.WK1",
     {
         // F9 = international date: 35249 days after 30 December 1899 is 3 July 1996.
         {"B3", 14, 0xF9, 35249, 12, "07/03/1996", "B3: intl date  35249"},
     }},
    // A 1-2-3 release 2 model; A is 10 wide by its COLW1 record, N takes the default 9.
    {"paddy_CHITRA.WK1",
     {
         // F8 = time without seconds. The fraction .561238425926 of a day is 48490.99999998
         // seconds, 48491 to the nearest: 13:28:11, 01:28 PM.
         {"A19", kFormula, 0xF8, 32500.561238425926, 10, "01:28 PM",
          "A19: time  32500.5612384259  @NOW"},
         // F6 = hidden: the label shows nothing; the status line still gives it.
         {"N4", kLabel, 0xF6, 0, 9, "", "N4: 'Main"},
     }},
    // PC Magazine cover disk: B is 9 wide.
    {"pcmag_LABEL.WK1",
     {
         // F5 = text: the string formula shows its formula, left-aligned and running on,
         // where its result, "Bacon and Eggs", would show otherwise.
         {"B3", kFormula, 0xF5, std::nan(""), 9, "@VLOOKUP(1,$A$25..$B$37,1)",
          "B3: 'Bacon and Eggs  @VLOOKUP(1,$A$25..$B$37,1)"},
     }},
    // PC Magazine cover disk: H and R are 9 wide.
    {"pcmag_PRTRNG.WK1",
     {
         // A2 = currency, 2 places: comma mask of 8 [#,###.##]; 1.4 -> [    1.40], the "$"
         // before the digits.
         {"H11", 14, 0xA2, 1.4, 9, "    $1.40", "H11: currency  1.4"},
         // B2 = percent, 2 places: 12.5 percent in [#####.##] and the "%".
         {"R7", 14, 0xB2, 0.125, 9, "   12.50%", "R7: percent  .125"},
     }},
    // PC Magazine cover disk: P is 9 wide. P15 was deleted after P16 was written: the
    // reference's words are both FFFFh, and the spreadsheet stored ERR as the result.
    {"pcmag_PRTGRP.WK1",
     {
         {"P16", kFormula, 0x80, INFINITY, 9, "      ERR", "P16: fixed  ERR  +ERR+1"},
     }},
};

// The last cell record (integer, number, label or formula) at a place; null if none.
const realdata::RealFile::Record* lastCellRecord(const realdata::RealFile& file, int row, int col) {
  const realdata::RealFile::Record* found = nullptr;
  for (const realdata::RealFile::Record& record : file.records) {
    if (record.type < 13 || record.type > 16 || record.body.size() < 5) continue;
    if (realdata::wordOf(record.body, 1) == col && realdata::wordOf(record.body, 3) == row) {
      found = &record;
    }
  }
  return found;
}

class KnownFormatsTest : public ::testing::TestWithParam<KnownFile> {
 protected:
  void SetUp() override { GRIDLY_NEED_REAL_FILES(); }
};

TEST_P(KnownFormatsTest, GridAndStatusLineShowEveryFormat) {
  const KnownFile& known = GetParam();
  const realdata::RealFile file = realdata::readRealFile(known.name);

  for (const KnownCell& cell : known.cells) {
    SCOPED_TRACE(cell.address);
    int row = 0, col = 0;
    realdata::parseAddress(cell.address, row, col);
    const realdata::RealFile::Record* record = lastCellRecord(file, row, col);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->type, cell.type);
    EXPECT_EQ(static_cast<uint8_t>(record->body[0]), cell.format);
    if (record->type == 14 || record->type == kFormula) {
      double value = 0;
      std::memcpy(&value, record->body.data() + 5, sizeof value);
      if (std::isnan(cell.value)) {
        EXPECT_TRUE(std::isnan(value));
      } else {
        EXPECT_EQ(value, cell.value);
      }
    }
  }

  RealProgram p;
  std::vector<std::string> names;
  for (const KnownCell& cell : known.cells) names.push_back(cell.address);
  // Every known cell is reached, also one in a column the file hides: shown again.
  p.input.key(keys::kAltH);
  visitRealCells(p, known.name, "/ALL", names, [&](size_t index, int row, int col) {
    const KnownCell& cell = known.cells[index];
    const Program& program = p.program;
    EXPECT_EQ(program.sheet.width(col), cell.width);
    EXPECT_EQ(cellText(program.sheet, row, col), cell.shown);
    EXPECT_EQ(p.row(2), padded(cell.status, 80));
    const int start = program.viewer.layout().placed(col)->start;
    const size_t room = std::min(cell.shown.size(), static_cast<size_t>(81 - start));
    EXPECT_EQ(p.row(program.viewer.layout().screenRowOf(row))
                  .substr(static_cast<size_t>(start - 1), room),
              cell.shown.substr(0, room));
  });
}

INSTANTIATE_TEST_SUITE_P(RealFiles, KnownFormatsTest, ::testing::ValuesIn(kKnownFiles),
                         [](const ::testing::TestParamInfo<KnownFile>& info) {
                           return realdata::testNameOf(info.param.name);
                         });

}  // namespace
}  // namespace gridly
