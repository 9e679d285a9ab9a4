// The real files shown with everything they hold. Each file is set beside a twin made from
// its own bytes, in which every FORMULA record is a NUMBER record with the same format,
// cell and result (a string formula with its STRING record a left-aligned LABEL, one
// without it nothing, and a formula in the text format a left-aligned LABEL of its formula
// text): with everything shown the two must look the same in every cell, and the file must
// keep each formula's compiled bytes beside its cell.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/file_list.h"
#include "format/formula_text.h"
#include "output/range_line.h"
#include "realdata/real_files.h"
#include "startup/sheet_preparation.h"
#include "support/test_program.h"
#include "viewer/viewer.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

using realdata::RealFile;
using realdata::wordOf;

constexpr int kFormula = 16;
constexpr int kString = 0x33;
constexpr int kTextFormat = 0x75;

bool stringResult(const std::string& body) {
  uint64_t bits = 0;
  std::memcpy(&bits, body.data() + 5, sizeof bits);
  return (bits >> 52) == 0x7FF && (bits & ((uint64_t{1} << 52) - 1)) != 0;
}

bool sameCell(const std::string& a, const std::string& b) {
  return a.size() >= 5 && b.size() >= 5 && a.compare(1, 4, b, 1, 4) == 0;
}

struct Twin {
  std::string bytes;
  int formulas = 0;
  int strings = 0;  ///< string formulas with their STRING record
};

Twin twinOf(const RealFile& file) {
  Twin twin;
  WorksheetWriter w;
  int version = 0;
  const auto& records = file.records;
  for (size_t i = 0; i < records.size(); ++i) {
    const RealFile::Record& record = records[i];
    if (record.type == 0 && record.body.size() >= 2) version = wordOf(record.body, 0) & 0xFFFF;
    if (record.type == kString) continue;
    if (record.type != kFormula || record.body.size() < 13) {
      w.record(record.type, record.body);
      continue;
    }
    ++twin.formulas;
    const std::string& body = record.body;
    if ((static_cast<uint8_t>(body[0]) & 0x7F) == kTextFormat && body.size() >= 15) {
      const std::string code = body.substr(15, static_cast<uint16_t>(wordOf(body, 13)));
      const std::string text = formulaText(code, wordOf(body, 3), wordOf(body, 1), version);
      w.record(15, body.substr(0, 5) + "'" + text + '\0');
      continue;
    }
    if (!stringResult(body)) {
      w.record(14, body.substr(0, 13));
      continue;
    }
    const bool withText = i + 1 < records.size() && records[i + 1].type == kString &&
                          records[i + 1].body.size() >= 6 && sameCell(records[i + 1].body, body);
    if (withText) {
      ++twin.strings;
      const std::string& text = records[i + 1].body;
      w.record(15, body.substr(0, 5) + "'" + text.substr(5, text.size() - 6) + '\0');
    }
  }
  twin.bytes = w.bytes();
  return twin;
}

struct Shown {
  std::vector<std::string> lines;  ///< every row of the bounds as a copy writes it
  SheetBounds bounds;
  std::string infoTail;  ///< the InfoLine from "Min:"
};

Shown show(TestProgram& t, const std::string& bytes, bool showAll) {
  t.files.addFile("C:\\REAL.WK1", bytes);
  t.program.options.showAll = showAll;
  Shown shown;
  if (!prepareSheet(t.program, FileEntry{"C:\\REAL.WK1", "05/17/93 10:22"})) return shown;
  const Worksheet& sheet = t.program.sheet;
  shown.bounds = sheet.bounds;
  for (int row = sheet.bounds.firstRow; row <= sheet.bounds.lastRow; ++row) {
    int widthSum = 0;
    shown.lines.push_back(rangeLine(sheet, row, sheet.bounds.firstCol, sheet.bounds.lastCol,
                                    widthSum, lineLengthFor(showAll)));
  }
  shown.infoTail = t.program.infoLine.substr(t.program.infoLine.find("Min:"));
  return shown;
}

TEST(ShowAllRealFilesTest, FormulaCellsShowAsNumbersWithTheSameBytesWould) {
  GRIDLY_NEED_REAL_FILES();
  int filesWithFormulas = 0;
  int formulas = 0;
  for (const std::string& name : realdata::worksheetNames()) {
    const RealFile file = realdata::readRealFile(name);
    const Twin twin = twinOf(file);
    if (twin.formulas == 0) continue;
    ++filesWithFormulas;
    formulas += twin.formulas;
    TestProgram real, plain;
    const Shown a = show(real, hostFileBytes(realdata::folder() / name), true);
    const Shown b = show(plain, twin.bytes, true);
    ASSERT_FALSE(a.lines.empty()) << name;
    EXPECT_EQ(a.bounds, b.bounds) << name;
    EXPECT_EQ(a.infoTail, b.infoTail) << name;
    ASSERT_EQ(a.lines.size(), b.lines.size()) << name;
    for (size_t i = 0; i < a.lines.size(); ++i) {
      EXPECT_EQ(a.lines[i], b.lines[i]) << name << " row " << a.bounds.firstRow + i + 1;
    }
    // Each formula's compiled bytes stay with its cell (the last record for a cell wins).
    const Worksheet& sheet = real.program.sheet;
    for (const RealFile::Record& record : file.records) {
      if (record.type != kFormula || record.body.size() < 13) continue;
      const int col = wordOf(record.body, 1);
      const int row = wordOf(record.body, 3);
      const realdata::FileCell* later = file.cellAt(row, col);
      if (later != nullptr || !sheet.extent.contains(row, col)) continue;
      const std::optional<std::string_view> kept = sheet.formula(row, col);
      ASSERT_TRUE(kept.has_value()) << name << " " << realdata::columnLetters(col) << row + 1;
      EXPECT_EQ(std::string(*kept), record.body.substr(std::min<size_t>(15, record.body.size())))
          << name << " " << realdata::columnLetters(col) << row + 1;
    }
  }
  EXPECT_GE(filesWithFormulas, 37);
  EXPECT_GE(formulas, 4016);
}

// The file that made formulas matter: 1,426 formulas among 1,548 cells, one row of labels
// above columns that are all formula results.
TEST(ShowAllRealFilesTest, TheCoreModelShowsItsComputedColumns) {
  GRIDLY_NEED_REAL_FILES();
  const std::string bytes = hostFileBytes(realdata::folder() / "paddy_CORE.WK1");
  for (bool showAll : {false, true}) {
    TestProgram t;
    const Shown shown = show(t, bytes, showAll);
    ASSERT_FALSE(shown.lines.empty());
    t.program.viewer.view() = ViewState{};
    t.program.viewer.render();
    int rowsWithText = 0;
    for (int r = 5; r <= 24; ++r) {
      rowsWithText += t.row(r).find_first_not_of(' ', 4) != std::string::npos;
    }
    if (showAll) {
      EXPECT_EQ(rowsWithText, 20) << "every sheet row below the labels shows results";
      EXPECT_EQ(shown.bounds, (SheetBounds{0, 84, 0, 36})) << "kept whole, past 2500 cells";
    } else {
      EXPECT_EQ(rowsWithText, 0) << "formulas are not read";
    }
  }
}

}  // namespace
}  // namespace gridly
