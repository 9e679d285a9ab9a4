/*
 * Checks that translateFormula turns the byte code of a 1-2-3 formula into an Excel formula of
 * equal value, or gives a reason for keeping the value only. FormulaCode assembles the bytes in
 * postfix order, with ref and rng supplying references relative to D10. The table from cases()
 * drives two tests: one compares text and reason, the other feeds the same code cut short.
 * FakeCells answers the translator's questions about cell contents, since the same code may
 * translate over numbers but not over labels or blanks. Further tests cover file versions,
 * character sets and Excel's size limits.
 */
#include "output/xlsx_formula.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "worksheet_writer.h"

namespace gridly {
namespace {

using Content = ReferencedCells::Content;

// The formulas stand in D10. Around them: numbers in A1, B1, A3 and E1..E3 (rising), a
// label in A2 and in B2, nothing in C1; F1..F3 numbers, E5..G5 a rising row.
class FakeCells final : public ReferencedCells {
 public:
  FakeCells() {
    // Places are zero-based {row, col}, the reverse of the (col, row) order that ref and rng take:
    // E1 is {0, 4} here and ref(4, 0) in the cases.
    const std::pair<int, int> numbers[] = {{0, 0}, {0, 1}, {2, 0}, {0, 4}, {1, 4}, {2, 4},
                                           {0, 5}, {1, 5}, {2, 5}, {4, 4}, {4, 5}, {4, 6}};
    for (const auto& place : numbers) contents[place] = Content::Number;
    contents[{1, 0}] = Content::Text;
    contents[{1, 1}] = Content::Text;
    // The tuple order is first row, last row, first column, last column, and strictlyRising must
    // build its key in the same order.
    rising.insert({0, 2, 4, 4});  // E1..E3
    rising.insert({4, 4, 4, 6});  // E5..G5
  }
  Content contentAt(int row, int col) const override {
    const auto found = contents.find({row, col});
    return found == contents.end() ? Content::Empty : found->second;
  }
  // Only filled places are in the map, so walking it is enough; a content kind other than Number
  // or Empty counts as text.
  bool holdsText(const SheetBounds& area) const override {
    for (const auto& [place, content] : contents) {
      if (area.contains(place.first, place.second) && content != Content::Number &&
          content != Content::Empty) {
        return true;
      }
    }
    return false;
  }
  // Unlike holdsText this visits each place of the area, because a blank cell has no map entry and
  // must make the answer false.
  bool allNumbers(const SheetBounds& area) const override {
    for (int r = area.firstRow; r <= area.lastRow; ++r) {
      for (int c = area.firstCol; c <= area.lastCol; ++c) {
        if (contentAt(r, c) != Content::Number) return false;
      }
    }
    return true;
  }
  // Looks up the exact line instead of comparing values, as the fake holds none. A part of a
  // registered line, such as E1..E2, is therefore not rising; a new lookup case needs its key line
  // added in the constructor.
  bool strictlyRising(const SheetBounds& line) const override {
    return rising.count({line.firstRow, line.lastRow, line.firstCol, line.lastCol}) > 0;
  }

  std::map<std::pair<int, int>, Content> contents;
  std::set<std::tuple<int, int, int, int>> rising;
};

// Zero-based, like the places in FakeCells. Moving the formula changes the expected wrapped,
// self-referring and surrounding references below.
constexpr int kRow = 9;  // D10
constexpr int kCol = 3;

// The code of a reference to the cell at (col, row), and of a range, relative to D10 as
// 1-2-3 writes them.
std::string ref(int col, int row) {
  // The code stores the distance from the formula's cell, so A1 becomes column 0 - 3 = -3 and row
  // 0 - 9 = -9.
  return FormulaCode()
      .cell(FormulaCode::relative(col - kCol), FormulaCode::relative(row - kRow))
      .bytes();
}
std::string rng(int col1, int row1, int col2, int row2) {
  return FormulaCode()
      .range(FormulaCode::relative(col1 - kCol), FormulaCode::relative(row1 - kRow),
             FormulaCode::relative(col2 - kCol), FormulaCode::relative(row2 - kRow))
      .bytes();
}

// Opcodes.
constexpr uint8_t kNeg = 0x08, kAdd = 0x09, kSub = 0x0A, kMul = 0x0B, kDiv = 0x0C, kPow = 0x0D;
constexpr uint8_t kEq = 0x0E, kLt = 0x12, kGt = 0x13, kAnd = 0x14, kOr = 0x15, kNot = 0x16;
// The parentheses opcode follows the operand it encloses, as a unary operator does.
constexpr uint8_t kPlus = 0x17, kJoin = 0x18, kParens = 0x04;

// One row of the table. Exactly one of excel and reason is non-empty, and textResult tells the
// translator whether the formula's stored result is text.
struct Case {
  const char* lotus;  // the formula as 1-2-3 shows it, for the failure message
  std::string code;
  const char* excel;   // the Excel formula, or "" when it keeps its value only
  const char* reason;  // then: why
  bool textResult = false;
};

FormulaCode start() {
  return FormulaCode();
}

std::vector<Case> cases() {
  std::vector<Case> list;
  // Appends the end opcode itself, so the entries below leave it out. The two defaults suit a
  // formula that translates and has a numeric result.
  auto add = [&](const char* lotus, FormulaCode code, const char* excel, const char* reason = "",
                 bool textResult = false) {
    list.push_back({lotus, code.end().bytes(), excel, reason, textResult});
  };
  // Arithmetic, and Excel's precedence where it differs: its minus sign binds tighter than ^.
  add("+A1+B1*2", start().raw(ref(0, 0)).raw(ref(1, 0)).integer(2).op(kMul).op(kAdd), "A1+B1*2");
  // With A1 = 3, 1-2-3 gives -(3^2) = -9, while Excel reads -A1^2 as (-3)^2 = 9; hence the added
  // parentheses here and none in the next case.
  add("-A1^2", start().raw(ref(0, 0)).integer(2).op(kPow).op(kNeg), "-(A1^2)");
  add("(-A1)^2", start().raw(ref(0, 0)).op(kNeg).integer(2).op(kPow), "-A1^2");
  add("(A1+B1)*A3",
      start().raw(ref(0, 0)).raw(ref(1, 0)).op(kAdd).op(kParens).raw(ref(0, 2)).op(kMul),
      "(A1+B1)*A3");
  // The code has no parentheses opcode here: the order of the operators alone makes B1-A3 the
  // right operand, and the text needs parentheses to keep it so.
  add("A1-(B1-A3)", start().raw(ref(0, 0)).raw(ref(1, 0)).raw(ref(0, 2)).op(kSub).op(kSub),
      "A1-(B1-A3)");
  add("A1/B1/A3", start().raw(ref(0, 0)).raw(ref(1, 0)).op(kDiv).raw(ref(0, 2)).op(kDiv),
      "A1/B1/A3");
  add("2^-1", start().integer(2).integer(1).op(kNeg).op(kPow), "2^-1");
  add("+A1", start().raw(ref(0, 0)).op(kPlus), "A1");
  add("+C1+1 (blank)", start().raw(ref(2, 0)).integer(1).op(kAdd), "C1+1");
  add("+A2+1 (label)", start().raw(ref(0, 1)).integer(1).op(kAdd), "", "a label in arithmetic");
  // Truth values are numbers in the spreadsheet.
  add("+A1>B1", start().raw(ref(0, 0)).raw(ref(1, 0)).op(kGt), "N(A1>B1)");
  // N() turns Excel's TRUE or FALSE into 1 or 0. It goes around the stored parentheses, which are
  // kept as well.
  add("(A1>0)+1", start().raw(ref(0, 0)).integer(0).op(kGt).op(kParens).integer(1).op(kAdd),
      "N((A1>0))+1");
  // Comparisons used directly as conditions stay bare; only the outermost truth value, which
  // becomes the cell's number, is wrapped in N().
  add("A1>0#AND#B1<1",
      start().raw(ref(0, 0)).integer(0).op(kGt).raw(ref(1, 0)).integer(1).op(kLt).op(kAnd),
      "N(AND(A1>0,B1<1))");
  add("A1#OR#C1 (blank)", start().raw(ref(0, 0)).raw(ref(2, 0)).op(kOr), "",
      "a condition that is no number");
  // Excel's NOT reads a blank cell as 0, whereas its OR skips a blank reference, so the blank is
  // accepted here and refused above.
  add("#NOT#C1", start().raw(ref(2, 0)).op(kNot), "N(NOT(C1))");
  add("@IF(A1>0,B1,0)",
      start().raw(ref(0, 0)).integer(0).op(kGt).raw(ref(1, 0)).integer(0).op(0x3B),
      "IF(A1>0,B1,0)");
  add("@IF(A1,\"yes\",5)", start().raw(ref(0, 0)).text("yes").integer(5).op(0x3B),
      "IF(A1,\"yes\",5)", "", true);
  add("@IF(A2,1,0) (label)", start().raw(ref(0, 1)).integer(1).integer(0).op(0x3B), "",
      "a condition that is no number");
  // Text.
  add("+A2&\"x\"", start().raw(ref(0, 1)).text("x").op(kJoin), "A2&\"x\"", "", true);
  add("+A2=\"abc\"", start().raw(ref(0, 1)).text("abc").op(kEq), "N(A2=\"abc\")");
  add("+A2<\"abc\"", start().raw(ref(0, 1)).text("abc").op(kLt), "", "text ordered by < or >");
  // Excel would simply find a number and a text unequal, so the kind of the cell decides whether
  // the comparison can be kept.
  add("+A1=\"abc\"", start().raw(ref(0, 0)).text("abc").op(kEq), "",
      "a number or a blank cell where text belongs");
  add("+\"a\"\"b\"", start().text("a\"b"), "\"a\"\"b\"", "", true);
  add("@UPPER(A1) (number)", start().raw(ref(0, 0)).op(0x66), "",
      "a number or a blank cell where text belongs", true);
  // The bytes are a plain reference, fine in themselves. The refusal comes from the mismatch
  // between the cell's content and the textResult flag, here and the other way round below.
  add("+A2 as a number", start().raw(ref(0, 1)), "", "text as a number");
  add("+A1 as text", start().raw(ref(0, 0)), "", "a number as text", true);
  // References: absolute parts keep their '$', relative ones wrap at the sheet's edge.
  add("+$A1+A$1",
      start().cell(0, FormulaCode::relative(-9)).cell(FormulaCode::relative(-3), 0).op(kAdd),
      "$A1+A$1");
  // Column 3 - 5 = -2 wraps around the 256 columns to 254, which is IU.
  add("+IU10 (wrapped)", start().cell(FormulaCode::relative(-5), FormulaCode::relative(0)), "IU10");
  add("+D10 (itself)", start().cell(FormulaCode::relative(0), FormulaCode::relative(0)), "",
      "a reference to its own cell");
  // D10 lies inside A1..D20, so Excel would see a circular reference.
  add("@SUM(A1..D20) (around itself)", start().raw(rng(0, 0, 3, 19)).list(0x50, 1), "",
      "a range around its own cell");
  add("deleted", start().cell(0xFFFF, 0xFFFF), "",
      "a reference to a deleted cell or outside the sheet");
  // Column 0x0100 is 256, one past IV, the last column at 255.
  add("$IW$1", start().cell(0x0100, 0), "", "a reference to a deleted cell or outside the sheet");
  // Constants: Excel reads 15 digits.
  add("0.1", start().number(0.1), "0.1");
  add("1E+20", start().number(1e20), "1E+20");
  // Exactly 15 significant digits, the most that Excel reads, so the constant survives. The sum
  // 0.1 + 0.2 below needs 17 and is refused.
  add("123456789012345", start().number(123456789012345.0), "1.23456789012345E+14");
  add("12345", start().number(12345.0), "12345");
  add("0.30000000000000004", start().number(0.1 + 0.2), "",
      "a number with more digits than Excel reads");
  // Lists: labels and blank cells count differently.
  add("@SUM(A1..B3)", start().raw(rng(0, 0, 1, 2)).list(0x50, 1), "SUM(A1:B3)");
  add("@SUM(A2,1)", start().raw(ref(0, 1)).integer(1).list(0x50, 2), "SUM(A2,1)");
  add("@AVG(E1..E3)", start().raw(rng(4, 0, 4, 2)).list(0x51, 1), "AVERAGE(E1:E3)");
  // A1..A3 holds two numbers and a label: 1-2-3 divides by 3, but AVERAGE skips the label and
  // divides by 2.
  add("@AVG(A1..A3) (a label)", start().raw(rng(0, 0, 0, 2)).list(0x51, 1), "",
      "a range with labels");
  add("@AVG(A1,C1) (a blank)", start().raw(ref(0, 0)).raw(ref(2, 0)).list(0x51, 2), "",
      "a blank cell counted");
  add("@MIN(E1..F3,0)", start().raw(rng(4, 0, 5, 2)).integer(0).list(0x53, 2), "MIN(E1:F3,0)");
  add("@MAX(E1..E3)", start().raw(rng(4, 0, 4, 2)).list(0x54, 1), "MAX(E1:E3)");
  add("@STD(E1..E3)", start().raw(rng(4, 0, 4, 2)).list(0x58, 1), "STDEVP(E1:E3)");
  add("@VAR(E1..E3)", start().raw(rng(4, 0, 4, 2)).list(0x57, 1), "VARP(E1:E3)");
  // The range holds three numbers, two labels and a blank. Both programs count 5 with COUNTA,
  // where Excel's COUNT would give 3.
  add("@COUNT(A1..B3)", start().raw(rng(0, 0, 1, 2)).list(0x52, 1), "COUNTA(A1:B3)");
  add("@COUNT(A2)", start().raw(ref(0, 1)).list(0x52, 1), "COUNTA(A2)");
  // A blank cell given on its own counts as 1 in 1-2-3 and as 0 in COUNTA.
  add("@COUNT(C1) (blank)", start().raw(ref(2, 0)).list(0x52, 1), "", "a blank cell counted");
  // Functions that differ in name, order or base.
  add("@INT(A1)", start().raw(ref(0, 0)).op(0x22), "TRUNC(A1)");
  add("@LOG(A1)", start().raw(ref(0, 0)).op(0x24), "LOG10(A1)");
  add("@ABS(A1>0)", start().raw(ref(0, 0)).integer(0).op(kGt).op(0x21), "ABS(N(A1>0))");
  add("@ROUND(A1,2)", start().raw(ref(0, 0)).integer(2).op(0x3F), "ROUND(A1,2)");
  add("@SQRT(@PI)", start().op(0x26).op(0x23), "SQRT(PI())");
  add("@ATAN2(1,2)", start().integer(1).integer(2).op(0x2A), "ATAN2(1,2)");
  // 1-2-3 takes principal, rate, term; Excel takes rate, term, principal and treats money paid out
  // as negative, so the principal changes sign to keep the payment positive.
  add("@PMT(A1,B1,12)", start().raw(ref(0, 0)).raw(ref(1, 0)).integer(12).op(0x38),
      "PMT(B1,12,-A1)");
  add("@PV(1000,0.1,5)", start().integer(1000).number(0.1).integer(5).op(0x39), "PV(0.1,5,-1000)");
  // The sign has to apply to the whole sum, so a compound operand gets parentheses before it is
  // negated.
  add("@FV(A1+B1,0.1,5)",
      start().raw(ref(0, 0)).raw(ref(1, 0)).op(kAdd).number(0.1).integer(5).op(0x3A),
      "FV(0.1,5,-(A1+B1))");
  add("@TERM(100,0.1,1000)", start().integer(100).number(0.1).integer(1000).op(0x75),
      "NPER(0.1,-100,0,1000)");
  add("@CTERM(0.1,2000,1000)", start().number(0.1).integer(2000).integer(1000).op(0x76),
      "NPER(0.1,0,-1000,2000)");
  // Written out as growth per period: 2000 from 1000 over 10 periods gives 2^(1/10)-1, about
  // 0.0718.
  add("@RATE(A1,B1,10)", start().raw(ref(0, 0)).raw(ref(1, 0)).integer(10).op(0x74),
      "(A1/B1)^(1/10)-1");
  add("@SLN(1000,100,5)", start().integer(1000).integer(100).integer(5).op(0x77),
      "SLN(1000,100,5)");
  add("@SYD(1000,100,5,1)", start().integer(1000).integer(100).integer(5).integer(1).op(0x78),
      "SYD(1000,100,5,1)");
  // 1-2-3 numbers the choices from 0 and Excel from 1. The list count of 4 includes the selector.
  add("@CHOOSE(A1,1,2,3)", start().raw(ref(0, 0)).integer(1).integer(2).integer(3).list(0x30, 4),
      "CHOOSE(A1+1,1,2,3)");
  // A constant selector is raised during translation, so 2 becomes 3 and still picks 30.
  add("@CHOOSE(2,10,20,30)", start().integer(2).integer(10).integer(20).integer(30).list(0x30, 4),
      "CHOOSE(3,10,20,30)");
  // The column offset counts from 0, so 1 becomes 2. The translation depends on the key column
  // E1..E3 being registered as rising.
  add("@VLOOKUP(A1,E1..F3,1)", start().raw(ref(0, 0)).raw(rng(4, 0, 5, 2)).integer(1).op(0x55),
      "VLOOKUP(A1,E1:F3,2)");
  add("@VLOOKUP(A1,A1..B3,1)", start().raw(ref(0, 0)).raw(rng(0, 0, 1, 2)).integer(1).op(0x55), "",
      "a lookup in keys that do not rise");
  add("@VLOOKUP(A2,E1..F3,1)", start().raw(ref(0, 1)).raw(rng(4, 0, 5, 2)).integer(1).op(0x55), "",
      "a lookup of a label or a blank cell");
  add("@HLOOKUP(5,E5..G6,A1)", start().integer(5).raw(rng(4, 4, 6, 5)).raw(ref(0, 0)).op(0x5A),
      "HLOOKUP(5,E5:G6,A1+1)");
  // 1-2-3 gives column then row, from 0; Excel wants row then column, from 1. So 1,2 becomes 3,2.
  add("@INDEX(E1..F3,1,2)", start().raw(rng(4, 0, 5, 2)).integer(1).integer(2).op(0x62),
      "INDEX(E1:F3,3,2)");
  add("@YEAR(A1)", start().raw(ref(0, 0)).op(0x3E), "YEAR(A1)-1900");
  // The subtraction added for the year must be enclosed, or the multiplication would apply to 1900
  // alone.
  add("@YEAR(A1)*2", start().raw(ref(0, 0)).op(0x3E).integer(2).op(kMul), "(YEAR(A1)-1900)*2");
  add("@DAY(A1)", start().raw(ref(0, 0)).op(0x3C), "DAY(A1)");
  add("@DATE(86,3,14)", start().integer(86).integer(3).integer(14).op(0x36), "DATE(1986,3,14)");
  // Both programs count a 29 February 1900, so this date is kept although the real calendar lacks
  // it.
  add("@DATE(0,2,29)", start().integer(0).integer(2).integer(29).op(0x36), "DATE(1900,2,29)");
  add("@DATE(100,2,29)", start().integer(100).integer(2).integer(29).op(0x36), "DATE(2000,2,29)");
  // Year 101 is 2001, which has no 29 February. Excel would roll over to 1 March instead of giving
  // an error.
  add("@DATE(101,2,29)", start().integer(101).integer(2).integer(29).op(0x36), "", "@DATE");
  add("@DATE(200,1,1)", start().integer(200).integer(1).integer(1).op(0x36), "", "@DATE");
  add("@DATE(86,13,1)", start().integer(86).integer(13).integer(1).op(0x36), "", "@DATE");
  // The parts of a date can only be checked when they are constants, so a reference is refused.
  add("@DATE(A1,1,1)", start().raw(ref(0, 0)).integer(1).integer(1).op(0x36), "", "@DATE");
  add("@TIME(13,30,0)", start().integer(13).integer(30).integer(0).op(0x40), "TIME(13,30,0)");
  add("@TIME(24,0,0)", start().integer(24).integer(0).integer(0).op(0x40), "", "@TIME");
  add("@MID(A2,1,2)", start().raw(ref(0, 1)).integer(1).integer(2).op(0x49), "MID(A2,2,2)", "",
      true);
  // The start position goes up by one and the result comes down by one, because 1-2-3 counts
  // characters from 0.
  add("@FIND(\"b\",A2,0)", start().text("b").raw(ref(0, 1)).integer(0).op(0x4C),
      "FIND(\"b\",A2,1)-1");
  add("@REPLACE(A2,0,1,\"z\")", start().raw(ref(0, 1)).integer(0).integer(1).text("z").op(0x6A),
      "REPLACE(A2,1,1,\"z\")", "", true);
  add("@STRING(A1,2)", start().raw(ref(0, 0)).integer(2).op(0x48), "FIXED(A1,2,TRUE)", "", true);
  add("@LENGTH(A2)", start().raw(ref(0, 1)).op(0x46), "LEN(A2)");
  add("@REPEAT(\"-\",3)", start().text("-").integer(3).op(0x65), "REPT(\"-\",3)", "", true);
  add("@EXACT(A2,B2)", start().raw(ref(0, 1)).raw(ref(1, 1)).op(0x71), "N(EXACT(A2,B2))");
  add("@TRUE+@FALSE", start().op(0x34).op(0x33).op(kAdd), "1+0");
  add("@NA", start().op(0x1F), "NA()");
  add("@ERR", start().op(0x20), "#VALUE!");
  add("@ISNUMBER(A1)", start().raw(ref(0, 0)).op(0x44), "N(ISNUMBER(A1))");
  // 1-2-3 takes a blank cell for a number; Excel's ISNUMBER does not.
  add("@ISNUMBER(C1) (blank)", start().raw(ref(2, 0)).op(0x44), "", "@ISNUMBER of a blank cell");
  add("@ISSTRING(A2)", start().raw(ref(0, 1)).op(0x45), "N(ISTEXT(A2))");
  add("@ISERR(A1/0)", start().raw(ref(0, 0)).integer(0).op(kDiv).op(0x32), "N(ISERR(A1/0))");
  add("@NPV(0.1,E1..E3)", start().number(0.1).raw(rng(4, 0, 4, 2)).op(0x56), "NPV(0.1,E1:E3)");
  // Excel's NPV skips blank cells, which would move later payments to earlier periods.
  add("@NPV(0.1,C1..C3) (blanks)", start().number(0.1).raw(rng(2, 0, 2, 2)).op(0x56), "",
      "@NPV over blank cells or labels");
  add("@S(A2)", start().raw(ref(0, 1)).op(0x6F), "T(A2)", "", true);
  add("@N(A1)", start().raw(ref(0, 0)).op(0x70), "N(A1)");
  add("@S(A1..A2)", start().raw(rng(0, 0, 0, 1)).op(0x6F), "", "@S", true);
  add("@COLS(E1..F3)*@ROWS(E1..F3)",
      start().raw(rng(4, 0, 5, 2)).op(0x63).raw(rng(4, 0, 5, 2)).op(0x64).op(kMul),
      "COLUMNS(E1:F3)*ROWS(E1:F3)");
  // Functions without a counterpart keep their values.
  add("@NOW", start().op(0x37), "", "@NOW");
  add("@RAND", start().op(0x35), "", "@RAND");
  // The signs differ: for -5 and 2, 1-2-3 gives -1 and Excel gives 1.
  add("@MOD(A1,2)", start().raw(ref(0, 0)).integer(2).op(0x2F), "", "@MOD");
  add("@VALUE(A2)", start().raw(ref(0, 1)).op(0x47), "", "@VALUE");
  add("@CHAR(65)", start().integer(65).op(0x4A), "", "@CHAR", true);
  add("@IRR(0.1,E1..E3)", start().number(0.1).raw(rng(4, 0, 4, 2)).op(0x59), "", "@IRR");
  add("@DSUM(...)", start().integer(0).integer(0).integer(0).op(0x5B), "", "@DSUM");
  add("@@(A2)", start().raw(ref(0, 1)).op(0x73), "", "@@");
  add("@PROPER(A2)", start().raw(ref(0, 1)).op(0x6B), "", "@PROPER", true);
  add("@DDB(1,2,3,4)", start().integer(1).integer(2).integer(3).integer(4).op(0x79), "", "@DDB");
  // Damaged code.
  add("unknown opcode", start().op(0x7A), "", "an unknown opcode");
  // Two values are left at the end, where a whole formula leaves one.
  add("unbalanced", start().integer(1).integer(2), "", "damaged code");
  add("operator short of operands", start().integer(1).op(kAdd), "", "damaged code");
  return list;
}

TEST(XlsxFormulaTest, EachFormulaBecomesItsExactCounterpartOrKeepsItsValue) {
  const FakeCells cells;
  for (const Case& c : cases()) {
    // The failure message carries the 1-2-3 form, and EXPECT lets the rest of the table run after
    // a mismatch.
    const ExcelFormula formula = translateFormula(c.code, kRow, kCol, 0x0406, true, c.textResult, cells);
    EXPECT_EQ(formula.text, c.excel) << c.lotus;
    EXPECT_EQ(formula.reason, c.reason) << c.lotus;
  }
}

TEST(XlsxFormulaTest, ReleaseOneSheetsWrapAt2048RowsAndCallTheDayToday) {
  const FakeCells cells;
  // From D10 a step of 15 rows back, as 1A writes it within the sheet's size.
  const std::string back =
      FormulaCode().cell(FormulaCode::relative(0), 0x8000 | (2048 - 15)).end().bytes();
  // The stored step is 2048 - 15 = 2033, and 9 + 2033 = 2042 is row 2043. That is also 15 rows
  // back from row 10 around a sheet of 2048 rows.
  EXPECT_EQ(translateFormula(back, kRow, kCol, 0x0404, false, false, cells).text, "D2043");
  EXPECT_EQ(translateFormula(back, kRow, kCol, 0x0406, true, false, cells).text, "D2043");
  const std::string now = FormulaCode().op(0x37).end().bytes();
  // Opcode 0x37 is reported under another name for this version; the table above expects @NOW for
  // 0x0406.
  EXPECT_EQ(translateFormula(now, kRow, kCol, 0x0404, false, false, cells).reason, "@TODAY");
}

TEST(XlsxFormulaTest, TruncatedCodeNeverReadsPastItsEnd) {
  const FakeCells cells;
  for (const Case& c : cases()) {
    // Starts with no bytes at all and stops one short of the full code, so the end opcode is
    // missing at the least.
    for (size_t length = 0; length < c.code.size(); ++length) {
      // Heap copies, so that a read past the end shows under the address sanitizer.
      const std::string cut = c.code.substr(0, length);
      const ExcelFormula formula = translateFormula(cut, kRow, kCol, 0x0406, true, c.textResult, cells);
      // Whatever the cut leaves, the result must be either a formula or a reason, not both and not
      // neither.
      EXPECT_EQ(formula.text.empty(), !formula.reason.empty()) << c.lotus << " cut at " << length;
    }
  }
}

TEST(XlsxFormulaTest, StringsAreReadInTheSheetsCharacterSet) {
  const FakeCells cells;
  // E9h is e acute in LICS, in which release 2 files keep their text, and theta in code page
  // 437, which release 1A files use (and release 2 files with LICS reading turned off).
  const std::string code = FormulaCode().text("caf\xE9").end().bytes();
  EXPECT_EQ(translateFormula(code, kRow, kCol, 0x0406, true, true, cells).text,
            "\"caf\xC3\xA9\"");
  EXPECT_EQ(translateFormula(code, kRow, kCol, 0x0404, true, true, cells).text,
            "\"caf\xCE\x98\"");
  // LICS needs both the release 2 version number and the flag; with either one changed, E9h reads
  // as code page 437.
  EXPECT_EQ(translateFormula(code, kRow, kCol, 0x0406, false, true, cells).text,
            "\"caf\xCE\x98\"");
}

TEST(XlsxFormulaTest, FormulasExcelCannotTakeKeepTheirValues) {
  const FakeCells cells;
  // 65 functions deep.
  FormulaCode deep;
  deep.text("a");
  // Excel allows 64 levels of nesting, so 65 is the first depth refused. Calls on deep add to the
  // same builder.
  for (int i = 0; i < 65; ++i) deep.op(0x66);
  EXPECT_EQ(translateFormula(deep.end().bytes(), kRow, kCol, 0x0406, true, true, cells).reason,
            "functions nested deeper than Excel takes");
  // Chains of 60 that join to more than Excel's 8192 characters.
  FormulaCode wide;
  for (int chain = 0; chain < 30; ++chain) {
    wide.text("a");
    // 60 levels stay under the nesting limit, so the length is what gets refused: a chain of
    // UPPER() is 60 * 7 + 3 = 423 characters, and 30 of them pass 12,000.
    for (int i = 0; i < 60; ++i) wide.op(0x66);
    // The first chain has nothing before it to join; from then on, joining at once leaves a single
    // value.
    if (chain > 0) wide.op(kJoin);
  }
  EXPECT_EQ(translateFormula(wide.end().bytes(), kRow, kCol, 0x0406, true, true, cells).reason,
            "a formula longer than Excel takes");
  // A string constant longer than Excel's 255 characters.
  const std::string longText = FormulaCode().text(std::string(256, 'x')).end().bytes();
  EXPECT_EQ(translateFormula(longText, kRow, kCol, 0x0406, true, true, cells).reason,
            "a text longer than Excel takes");
}

}  // namespace
}  // namespace gridly
