// The formulas of the real files, decoded to their texts. Every FORMULA record of every
// file must decode into a formula (no unknown opcode, no code that ends early or does not
// balance); a handful were worked out by hand from their bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "format/formula_text.h"
#include "realdata/real_files.h"

namespace gridly {
namespace {

constexpr int kFormulaRecord = 16;

// One FORMULA record: its cell and its compiled code as the size field gives it.
struct FileFormula {
  int row = 0;
  int col = 0;
  std::string code;
};

struct FileFormulas {
  int version = 0;  // the BOF word, 0 when the file has none
  std::vector<FileFormula> formulas;
};

FileFormulas formulasOf(const realdata::RealFile& file) {
  FileFormulas found;
  for (const realdata::RealFile::Record& record : file.records) {
    const std::string& body = record.body;
    if (record.type == 0 && body.size() >= 2 && found.version == 0) {
      found.version = static_cast<uint16_t>(realdata::wordOf(body, 0));
    }
    if (record.type != kFormulaRecord || body.size() < 15) continue;
    FileFormula formula;
    formula.col = realdata::wordOf(body, 1);
    formula.row = realdata::wordOf(body, 3);
    const size_t size = static_cast<uint16_t>(realdata::wordOf(body, 13));
    formula.code = body.substr(15, std::min(size, body.size() - 15));
    found.formulas.push_back(std::move(formula));
  }
  return found;
}

std::string hexOf(const std::string& bytes) {
  std::string text;
  char pair[3];
  for (const char byte : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", static_cast<uint8_t>(byte));
    text += pair;
  }
  return text;
}

std::string cellName(int row, int col) {
  return realdata::columnLetters(col) + std::to_string(row + 1);
}

// The FORMULA counts of the folder's inventory, written by a tool of its own.
std::map<std::string, int> inventoryFormulaCounts() {
  std::map<std::string, int> counts;
  std::ifstream in(realdata::folder() / "INVENTORY.txt");
  std::string line, name;
  while (std::getline(in, line)) {
    char text[256] = {};
    if (std::sscanf(line.c_str(), "=== %255s", text) == 1) name = text;
    const size_t at = line.find("FORMULA=");
    if (line.rfind("key counts:", 0) == 0 && at != std::string::npos) {
      counts[name] = std::stoi(line.substr(at + 8));
    }
  }
  return counts;
}

TEST(RealFormulasTest, EveryFormulaOfEveryFileDecodes) {
  GRIDLY_NEED_REAL_FILES();
  const std::map<std::string, int> inventory = inventoryFormulaCounts();
  std::vector<std::string> faults;
  int formulas = 0, files = 0;
  for (const std::string& name : realdata::worksheetNames()) {
    const FileFormulas found = formulasOf(realdata::readRealFile(name));
    const auto listed = inventory.find(name);
    if (listed != inventory.end()) {
      EXPECT_EQ(static_cast<int>(found.formulas.size()), listed->second) << name;
    }
    if (found.formulas.empty()) continue;
    ++files;
    for (const FileFormula& formula : found.formulas) {
      ++formulas;
      const std::string text = formulaText(formula.code, formula.row, formula.col, found.version);
      // Only the texts of unknown opcodes and of damaged code begin with '?'.
      if (!text.empty() && text[0] == '?') {
        faults.push_back(name + " " + cellName(formula.row, formula.col) + ": " + text +
                         (text == "?" ? " (code ends early or does not balance)" : "") + ", code " +
                         hexOf(formula.code));
      }
    }
  }
  EXPECT_GT(formulas, 0) << "no FORMULA record found in " << realdata::folder();
  std::string list;
  for (const std::string& fault : faults) list += "\n  " + fault;
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << formulas << " formulas in " << files
                              << " files do not decode:" << list;
}

struct HandWorked {
  const char* file;
  const char* cell;
  const char* code;  // hex, as the reasoning read it
  const char* text;
};

// Opcodes and then their operands below, words as their values (the file holds them low
// byte first). Reference words: bit 15 set means relative, bits 0-13 the offset from the formula's
// own cell, wrapping at 256 columns and at 2048 (WKS) or 8192 (WK1) rows.
const HandWorked kHandWorked[] = {
    // F3, a WKS: 01 BFFF 8000: column 5 + 3FFFh wraps to 4, E; row +0: E3. 01 BFFF 8001:
    // E4. 0A subtracts. A formula that begins with a reference shows a '+' first.
    {"lotus1a_LESNA_2.WKS", "F3", "01ffbf008001ffbf01800a03", "+E3-E4"},
    // C7: 01 0002 0003 is $C$4, 01 0002 0001 $C$2, 05 000C the integer 12, 0C divides;
    // 12, $C$3, then 01 BFFE 8000: column 2 - 2 = A, row 7: A7; 0A subtracts, 04 keeps the
    // typed parentheses, 0B multiplies, 39 is @PV of three arguments.
    {"lotus1a_LESNB_1.WKS", "C7",
     "01020003000102000100050c000c050c00010200020001febf00800a040b3903",
     "@PV($C$4,$C$2/12,12*($C$3-A7))"},
    // C2 of a WKS from another program, which writes a step back within 256 columns:
    // column 80FEh is 2 + 254 = 256, A; 80FFh is B; 0B multiplies.
    {"opf_testLotus123.wks", "C2", "01fe80008001ff8000800b03", "+A2*B2"},
    // V2: 02 BFF8 8000 BFF8 8008 is N2..N10 (V less 8 is N, rows +0 and +8); 50 01 is @SUM
    // of one argument; 01 0014 0001 is $U$2; 0C divides; 05 0002 is 2; 3F is @ROUND of two.
    {"paddy_ALT1.WK1", "V2", "02f8bf0080f8bf0880500101140001000c0502003f03",
     "@ROUND(@SUM(N2..N10)/$U$2,2)"},
    // B4: row word 9FFEh is offset 1FFEh = 8190 from row index 3: (3 + 8190) mod 8192 = 1,
    // row 2, so a WK1 wraps at 8192 rows. 06 00 is the empty string, 0F is <>, 46 @LENGTH,
    // 68 @LEFT of two, 0E =, 14 #AND#, 3B @IF of three, 66 @UPPER.
    {"pcmag_LABEL.WK1", "B4",
     "010080fe9f06000f010080fe9f010080ff9f010080fe9f46680e14010080fe9f06003b6603",
     "@UPPER(@IF(B2<>\"\"#AND#B2=@LEFT(B3,@LENGTH(B2)),B2,\"\"))"},
    // N3: columns BFF5h are N less 11, C; BFF6h D; rows +0 and +1. 0E compares, 14 #AND#.
    {"opf_KSBASE.WK1", "N3", "01f5bf008001f5bf01800e01f6bf008001f6bf01800e1403",
     "+C3=C4#AND#D3=D4"},
    // AE2 of a WK1 from another program, steps within 256 columns: 80F8h from AE (30) is
    // W, 80FCh is AA. 05 0000 is 0, 13 >; 17 is the unary + the user typed; 0A subtracts;
    // 05 270F is 9999, 08 negates; 3B @IF.
    {"opf_PEYNEVAL.WK1", "AE2", "01f88000800500001301f88000801701fc8000800a050f27083b03",
     "@IF(W2>0,+W2-AA2,-9999)"},
    // B26: 01 0001 0018 is $B$25; 3E is @YEAR of one argument, 3D @MONTH, 05 0001 is 1,
    // 36 @DATE of three.
    {"pcmag_POPCAL.WK1", "B26", "01010018003e01010018003d0501003603",
     "@DATE(@YEAR($B$25),@MONTH($B$25),1)"},
    // R9: 01 BFFF 8000 is Q9; 05 0001 is 1; 01 8000 0006 is R$7 (row absolute); 09 adds,
    // 04 keeps the parentheses, 0B multiplies.
    {"pcmag_PRTRNG.WK1", "R9", "01ffbf0080050100010080060009040b03", "+Q9*(1+R$7)"},
    // B2: 06 "abc" 00 is a string constant; 05 000D, 4A is @CHAR(13); 18 joins with &.
    {"sheetjs_crlfq9.wk1", "B2", "0661626300050d004a18050a004a1806646566001803",
     "+\"abc\"&@CHAR(13)&@CHAR(10)&\"def\""},
    // B3: 37 is @NOW, without parentheses.
    {"pcmag_TRAKLOG.WK1", "B3", "3703", "@NOW"},
    // B11: 06 "filename" 00, then 4F, @CELLPOINTER of one argument.
    {"pcmag_SSDIR.WK1", "B11", "0666696c656e616d65004f03", "@CELLPOINTER(\"filename\")"},
    // P16: 01 FFFF FFFF, both words of the reference FFFFh, is a cell that was deleted (the
    // cached result is ERR); 05 0001 is 1, 09 adds.
    {"pcmag_PRTGRP.WK1", "P16", "01ffffffff0501000903", "+ERR+1"},
    // R16: 01 BFFF 8000 is Q16; 1, the deleted cell, 09 adds, 04 keeps the parentheses, 0B
    // multiplies.
    {"pcmag_PRTGRP.WK1", "R16", "01ffbf008005010001ffffffff09040b03", "+Q16*(1+ERR)"},
};

TEST(RealFormulasTest, HandWorkedFormulas) {
  GRIDLY_NEED_REAL_FILES();
  for (const HandWorked& known : kHandWorked) {
    SCOPED_TRACE(std::string(known.file) + " " + known.cell);
    const FileFormulas found = formulasOf(realdata::readRealFile(known.file));
    const FileFormula* formula = nullptr;
    for (const FileFormula& candidate : found.formulas) {
      if (cellName(candidate.row, candidate.col) == known.cell) formula = &candidate;
    }
    ASSERT_NE(formula, nullptr);
    // The record is the one the reasoning started from.
    ASSERT_EQ(hexOf(formula->code), known.code);
    EXPECT_EQ(formulaText(formula->code, formula->row, formula->col, found.version), known.text);
  }
}

}  // namespace
}  // namespace gridly
