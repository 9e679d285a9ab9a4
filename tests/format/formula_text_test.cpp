#include "format/formula_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "worksheet_writer.h"

namespace gridly {
namespace {

constexpr int kWks = 0x0404;
constexpr int kSymphony = 0x0405;
constexpr int kWk1 = 0x0406;

// Opcodes, written out here rather than taken from the decoder, so that a wrong entry in
// its table shows.
constexpr uint8_t kParentheses = 0x04;
constexpr uint8_t kNegate = 0x08;
constexpr uint8_t kAdd = 0x09;
constexpr uint8_t kSubtract = 0x0A;
constexpr uint8_t kMultiply = 0x0B;
constexpr uint8_t kDivide = 0x0C;
constexpr uint8_t kPower = 0x0D;
constexpr uint8_t kEqual = 0x0E;
constexpr uint8_t kGreater = 0x13;
constexpr uint8_t kAnd = 0x14;
constexpr uint8_t kOr = 0x15;
constexpr uint8_t kNot = 0x16;
constexpr uint8_t kPlus = 0x17;
constexpr uint8_t kJoin = 0x18;
constexpr uint8_t kIf = 0x3B;
constexpr uint8_t kRound = 0x3F;
constexpr uint8_t kSum = 0x50;

// References relative to the formula's own cell, and absolute ones.
int rel(int offset) {
  return FormulaCode::relative(offset);
}

struct Case {
  const char* what;
  FormulaCode code;
  std::string text;
  int row = 0;  // the formula's own cell, 0-based
  int col = 0;
  int version = kWk1;
};

void expectTexts(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(formulaText(c.code.bytes(), c.row, c.col, c.version), c.text)
        << c.what << " (cell row " << c.row << ", column " << c.col << ", version " << std::hex
        << c.version << ")";
  }
}

// A1, B1 and C1 from a formula in A1, the most common operands below.
FormulaCode a1() {
  return FormulaCode().cell(rel(0), rel(0));
}
FormulaCode& b1(FormulaCode& code) {
  return code.cell(rel(1), rel(0));
}
FormulaCode& c1(FormulaCode& code) {
  return code.cell(rel(2), rel(0));
}

FormulaCode binary(uint8_t opcode) {
  FormulaCode code = a1();
  return b1(code).op(opcode).end();
}

TEST(FormulaTextTest, EveryOperator) {
  expectTexts({
      {"add", binary(kAdd), "+A1+B1"},
      {"subtract", binary(kSubtract), "+A1-B1"},
      {"multiply", binary(kMultiply), "+A1*B1"},
      {"divide", binary(kDivide), "+A1/B1"},
      {"power", binary(kPower), "+A1^B1"},
      {"equal", binary(kEqual), "+A1=B1"},
      {"not equal", binary(0x0F), "+A1<>B1"},
      {"at most", binary(0x10), "+A1<=B1"},
      {"at least", binary(0x11), "+A1>=B1"},
      {"less", binary(0x12), "+A1<B1"},
      {"greater", binary(kGreater), "+A1>B1"},
      {"and", binary(kAnd), "+A1#AND#B1"},
      {"or", binary(kOr), "+A1#OR#B1"},
      {"join", binary(kJoin), "+A1&B1"},
      {"negate", a1().op(kNegate).end(), "-A1"},
      {"unary plus", a1().op(kPlus).end(), "+A1"},
      {"not", a1().op(kNot).end(), "#NOT#A1"},
  });
}

TEST(FormulaTextTest, PrecedenceDecidesWhereParenthesesAreNeeded) {
  FormulaCode sumTimes = a1();
  b1(sumTimes).op(kAdd);
  c1(sumTimes).op(kMultiply).end();
  FormulaCode timesSum = a1();
  b1(timesSum).op(kMultiply);
  c1(timesSum).op(kAdd).end();
  FormulaCode minusOfMinus = a1();
  c1(b1(minusOfMinus)).op(kSubtract).op(kSubtract).end();
  FormulaCode minusChain = a1();
  b1(minusChain).op(kSubtract);
  c1(minusChain).op(kSubtract).end();
  FormulaCode comparisons = a1();
  b1(comparisons).op(kEqual).integer(1).integer(2).op(kGreater).op(kAnd).end();
  FormulaCode notOfComparison = a1();
  notOfComparison.integer(1).op(kEqual).op(kNot).end();
  FormulaCode notThenCompare = a1();
  notThenCompare.op(kNot).integer(1).op(kEqual).end();
  FormulaCode joinOfSum = FormulaCode().text("n=");
  b1(joinOfSum.cell(rel(0), rel(0))).op(kAdd).op(kJoin).end();
  expectTexts({
      // No parentheses opcode: the tree (A1+B1)*C1 still needs them to read back.
      {"sum times", sumTimes, "(A1+B1)*C1"},
      {"times sum", timesSum, "+A1*B1+C1"},
      // One precedence groups to the left.
      {"right operand of the same precedence", minusOfMinus, "+A1-(B1-C1)"},
      {"left chain", minusChain, "+A1-B1-C1"},
      {"power chain", FormulaCode().integer(2).integer(3).op(kPower).integer(2).op(kPower).end(),
       "2^3^2"},
      {"power to the right",
       FormulaCode().integer(2).integer(3).integer(2).op(kPower).op(kPower).end(), "2^(3^2)"},
      // The sign binds less than ^ and more than *.
      {"minus of a power", FormulaCode().integer(2).integer(2).op(kPower).op(kNegate).end(),
       "-2^2"},
      {"power of a minus", FormulaCode().integer(2).op(kNegate).integer(2).op(kPower).end(),
       "(-2)^2"},
      {"negative constant as a base", FormulaCode().integer(-2).integer(2).op(kPower).end(),
       "(-2)^2"},
      {"negative number as a base", FormulaCode().number(-2.5).integer(2).op(kPower).end(),
       "(-2.5)^2"},
      {"times a minus", a1().cell(rel(1), rel(0)).op(kNegate).op(kMultiply).end(), "+A1*-B1"},
      {"minus of a sum", a1().cell(rel(1), rel(0)).op(kAdd).op(kNegate).end(), "-(A1+B1)"},
      {"subtract a negative constant", a1().integer(-5).op(kSubtract).end(), "+A1--5"},
      {"comparisons joined by #AND#", comparisons, "+A1=B1#AND#1>2"},
      {"#NOT# of a comparison", notOfComparison, "#NOT#A1=1"},
      {"#NOT# compared", notThenCompare, "(#NOT#A1)=1"},
      {"& is below +", joinOfSum, "+\"n=\"&A1+B1"},
  });
}

TEST(FormulaTextTest, ParenthesesStayWhereTheUserTypedThem) {
  FormulaCode typed = a1();
  b1(typed).op(kAdd).op(kParentheses);
  c1(typed).op(kMultiply).end();
  FormulaCode redundant = a1();
  b1(redundant).op(kMultiply).op(kParentheses).op(kParentheses).end();
  // @ROUND((@SUM(N11..N15)+V2)/$U$15,2) in V15, as the real files hold it.
  FormulaCode nested;
  nested.range(rel(-8), rel(-4), rel(-8), rel(0))
      .list(kSum, 1)
      .cell(rel(0), rel(-13))
      .op(kAdd)
      .op(kParentheses)
      .cell(20, 14)
      .op(kDivide)
      .integer(2)
      .op(kRound)
      .end();
  FormulaCode deep = a1();
  for (int i = 0; i < 3; ++i) b1(deep).op(kAdd).op(kParentheses);
  deep.end();
  expectTexts({
      {"typed around a sum", typed, "(A1+B1)*C1"},
      {"redundant, twice", redundant, "((A1*B1))"},
      {"inside a function", nested, "@ROUND((@SUM(N11..N15)+V2)/$U$15,2)", 14, 21},
      {"nested three deep", deep, "(((A1+B1)+B1)+B1)"},
  });
}

// A few formulas as a user types them, each with the bytes 1-2-3 stores for it, written out
// here by hand (the formula in A1, its references typed relative unless they carry "$"),
// and the text it must read back as: functions with a fixed count of arguments and with a
// list, without arguments, of release 2, of strings and of the database.
TEST(FormulaTextTest, FormulasOfEveryKindOfFunctionReadBackAsTyped) {
  constexpr uint8_t kSqrt = 0x23, kNa = 0x1F, kPi = 0x26, kChoose = 0x30, kPmt = 0x38;
  constexpr uint8_t kVlookup = 0x55, kDavg = 0x5C, kRepeat = 0x65, kUpper = 0x66, kLeft = 0x68;
  constexpr uint8_t kIndirect = 0x73, kDdb = 0x79;
  const FormulaCode sum =
      FormulaCode().range(rel(0), rel(1), rel(0), rel(9)).cell(rel(1), rel(24)).integer(9);
  const FormulaCode sqrt = FormulaCode()
                               .cell(rel(0), rel(1))
                               .integer(2)
                               .op(kMultiply)
                               .op(kParentheses)
                               .integer(3)
                               .op(kDivide)
                               .op(kSqrt)
                               .end();
  const FormulaCode ifRound = FormulaCode()
                                  .cell(rel(1), rel(0))
                                  .integer(0)
                                  .op(kGreater)
                                  .cell(rel(1), rel(0))
                                  .integer(2)
                                  .op(kRound)
                                  .op(kNa)
                                  .op(kIf)
                                  .end();
  const FormulaCode pmt = FormulaCode()
                              .cell(rel(1), rel(0))
                              .cell(rel(1), rel(1))
                              .integer(12)
                              .op(kDivide)
                              .cell(rel(1), rel(2))
                              .integer(12)
                              .op(kMultiply)
                              .op(kPmt)
                              .end();
  const FormulaCode vlookup =
      FormulaCode().cell(rel(1), rel(0)).range(3, 0, 4, 19).integer(1).op(kVlookup).end();
  const FormulaCode choose =
      FormulaCode().cell(rel(1), rel(0)).integer(10).integer(20).integer(30).list(kChoose, 4).end();
  const FormulaCode ddb = FormulaCode()
                              .cell(rel(1), rel(0))
                              .cell(rel(1), rel(1))
                              .cell(rel(1), rel(2))
                              .cell(rel(1), rel(3))
                              .op(kDdb)
                              .end();
  const FormulaCode upperLeft =
      FormulaCode().cell(rel(1), rel(0)).integer(3).op(kLeft).op(kUpper).end();
  const FormulaCode repeat = FormulaCode().text("-").integer(10).op(kRepeat).end();
  const FormulaCode indirect = FormulaCode().cell(rel(1), rel(0)).op(kIndirect).end();
  const FormulaCode circle =
      FormulaCode().op(kPi).cell(rel(1), rel(0)).integer(2).op(kPower).op(kMultiply).end();
  const FormulaCode davg =
      FormulaCode().range(0, 0, 2, 9).integer(1).range(4, 0, 4, 1).op(kDavg).end();
  expectTexts({
      {"a list of a range, a cell and a constant", FormulaCode(sum).list(kSum, 3).end(),
       "@SUM(A2..A10,B25,9)"},
      {"parentheses inside a call", sqrt, "@SQRT((A2*2)/3)"},
      {"calls as arguments", ifRound, "@IF(B1>0,@ROUND(B1,2),@NA)"},
      {"expressions as arguments", pmt, "@PMT(B1,B2/12,B3*12)"},
      {"an absolute range", vlookup, "@VLOOKUP(B1,$D$1..$E$20,1)"},
      {"a list of four", choose, "@CHOOSE(B1,10,20,30)"},
      {"four fixed arguments", ddb, "@DDB(B1,B2,B3,B4)"},
      {"string functions", upperLeft, "@UPPER(@LEFT(B1,3))"},
      {"a string argument", repeat, "@REPEAT(\"-\",10)"},
      {"the indirect reference", indirect, "@@(B1)"},
      {"a function without arguments in an expression", circle, "@PI*B1^2"},
      {"a database function", davg, "@DAVG($A$1..$C$10,1,$E$1..$E$2)"},
      // One argument short, a call finds too few operands: damaged code.
      {"too few arguments", FormulaCode().cell(rel(1), rel(0)).op(kRound).end(), "?"},
      {"a list longer than its operands", FormulaCode(sum).list(kSum, 4).end(), "?"},
  });
}

TEST(FormulaTextTest, FunctionsThatDifferByRelease) {
  const FormulaCode now = FormulaCode().op(0x37).end();
  expectTexts({
      {"the day's serial in release 1A", now, "@TODAY", 0, 0, kWks},
      {"in release 2", now, "@NOW", 0, 0, kWk1},
      {"in Symphony", now, "@NOW", 0, 0, kSymphony},
      // Release 2's financial functions and string functions decode in any file.
      {"@DDB in a WKS", FormulaCode().integer(1).integer(2).integer(3).integer(4).op(0x79).end(),
       "@DDB(1,2,3,4)", 0, 0, kWks},
  });
}

TEST(FormulaTextTest, FunctionsAsTheyAreUsed) {
  FormulaCode ifText = a1();
  ifText.integer(0).op(kGreater).text("yes").text("no").op(kIf).end();
  FormulaCode sumOfThree;
  sumOfThree.range(rel(1), rel(0), rel(1), rel(7)).cell(3, 0).number(0.5).list(kSum, 3).end();
  FormulaCode choose = FormulaCode().cell(rel(0), rel(-1)).integer(1).op(kSubtract);
  for (const char* month : {"Jan", "Feb", "Mar"}) choose.text(month);
  choose.list(0x30, 4).end();
  FormulaCode left = FormulaCode().cell(rel(-2), rel(0)).integer(5).op(0x68).end();
  FormulaCode joined = FormulaCode().text("abc").integer(13).op(0x4A).op(kJoin);
  joined.text("def").op(kJoin).end();
  FormulaCode emptyList = FormulaCode().list(kSum, 0).end();
  expectTexts({
      {"@IF with strings", ifText, "@IF(A1>0,\"yes\",\"no\")"},
      {"@SUM of a range, a cell and a number", sumOfThree, "@SUM(B1..B8,$D$1,0.5)"},
      {"@CHOOSE of strings", choose, "@CHOOSE(A1-1,\"Jan\",\"Feb\",\"Mar\")", 1, 0},
      {"@LEFT", left, "@LEFT(A2,5)", 1, 2},
      {"a formula that begins with a string", joined, "+\"abc\"&@CHAR(13)&\"def\""},
      {"an empty string", FormulaCode().text("").end(), "+\"\""},
      {"a list without arguments", emptyList, "@SUM()"},
  });
}

TEST(FormulaTextTest, Constants) {
  expectTexts({
      {"a whole number", FormulaCode().number(42).end(), "42"},
      {"a fraction", FormulaCode().number(0.116).end(), "0.116"},
      {"a negative number", FormulaCode().number(-3.25).end(), "-3.25"},
      {"fifteen digits", FormulaCode().number(1.0 / 3).end(), "0.333333333333333"},
      {"a large number", FormulaCode().number(1e20).end(), "1E+20"},
      {"a small number", FormulaCode().number(1.5e-7).end(), "1.5E-07"},
      {"an integer", FormulaCode().integer(-9999).end(), "-9999"},
      {"the largest integer", FormulaCode().integer(32767).end(), "32767"},
      {"no number", FormulaCode().number(std::numeric_limits<double>::infinity()).end(), "+ERR"},
  });
}

TEST(FormulaTextTest, ReferencesInAReleaseOneSheet) {
  // The spreadsheet's own example: +A3-A4 in A5, the offsets -2 and -1 sign-extended.
  const char kExample[] = "\x01\x00\x80\xFE\xBF\x01\x00\x80\xFF\xBF\x0A\x03";
  FormulaCode example = FormulaCode().raw(std::string_view(kExample, sizeof kExample - 1));
  // A step back written within the sheet: columns wrap at 256, rows at 2048.
  FormulaCode withinSize = FormulaCode().cell(0x80F8, 0x87E0).end();
  expectTexts({
      {"+A3-A4", example, "+A3-A4", 4, 0, kWks},
      {"steps back written within the sheet's size", withinSize, "+E27", 58, 12, kWks},
      {"forward", FormulaCode().cell(rel(3), rel(10)).end(), "+E12", 1, 1, kWks},
      {"past the last row", FormulaCode().cell(rel(0), rel(1)).end(), "+A1", 2047, 0, kWks},
      {"past the last column", FormulaCode().cell(rel(1), rel(0)).end(), "+A1", 0, 255, kWks},
      {"absolute", FormulaCode().cell(2, 1).end(), "+$C$2", 9, 9, kWks},
      {"absolute column", FormulaCode().cell(2, rel(-1)).end(), "+$C9", 9, 9, kWks},
      {"absolute row", FormulaCode().cell(rel(-1), 1).end(), "+I$2", 9, 9, kWks},
      {"a range", FormulaCode().range(rel(-1), 0, 3, rel(1)).list(kSum, 1).end(), "@SUM(I$1..$D11)",
       9, 9, kWks},
  });
}

TEST(FormulaTextTest, ReferencesInAReleaseTwoSheet) {
  // The same words in a release 2 sheet of 8192 rows.
  FormulaCode withinSize = FormulaCode().cell(0x80F8, 0x87E0).end();
  expectTexts({
      {"a step back sign-extended", FormulaCode().cell(0xBFF8, 0x8000).end(), "+N2", 1, 21},
      {"the same step within 256 columns", FormulaCode().cell(0x80F8, 0x8000).end(), "+N2", 1, 21},
      {"a row offset within 8192", withinSize, "+E2075", 58, 12},
      {"past the last row", FormulaCode().cell(rel(0), rel(1)).end(), "+A1", 8191, 0},
      {"the last row", FormulaCode().cell(rel(0), rel(0)).end(), "+IV8192", 8191, 255},
      {"absolute", FormulaCode().cell(255, 8191).end(), "+$IV$8192", 0, 0},
      {"a range", FormulaCode().range(0, 0, rel(0), rel(-1)).op(0x63).end(), "@COLS($A$1..Z9)", 9,
       25},
      {"Symphony sheets have 8192 rows", withinSize, "+E2075", 58, 12, kSymphony},
  });
}

// A reference to a deleted cell has both words FFFFh and shows as ERR; a range that lost a
// corner so is no range, ERR too. Only both words together mean that.
TEST(FormulaTextTest, ReferencesToDeletedCellsShowAsErr) {
  expectTexts({
      {"+ERR+1, as a real file has it",
       FormulaCode().cell(0xFFFF, 0xFFFF).integer(1).op(kAdd).end(), "+ERR+1", 15, 15},
      {"alone", FormulaCode().cell(0xFFFF, 0xFFFF).end(), "+ERR", 15, 16},
      {"in a product",
       FormulaCode()
           .cell(rel(-1), rel(0))
           .integer(1)
           .cell(0xFFFF, 0xFFFF)
           .op(kAdd)
           .op(kParentheses)
           .op(kMultiply)
           .end(),
       "+Q16*(1+ERR)", 15, 17},
      {"a release 1A sheet", FormulaCode().cell(0xFFFF, 0xFFFF).end(), "+ERR", 3, 3, kWks},
      {"a range's first corner", FormulaCode().range(0xFFFF, 0xFFFF, 1, 5).list(kSum, 1).end(),
       "@SUM(ERR)"},
      {"a range's last corner", FormulaCode().range(1, 1, 0xFFFF, 0xFFFF).list(kSum, 1).end(),
       "@SUM(ERR)"},
      {"one word FFFFh is an offset", FormulaCode().cell(0xFFFF, rel(0)).end(), "+O16", 15, 15},
      {"the other word", FormulaCode().cell(rel(0), 0xFFFF).end(), "+P15", 15, 15},
  });
}

// An absolute word names its column or row itself; one past the sheet names no cell and
// makes the formula damaged, where the words were once folded into the sheet ($A$1 for
// column 256).
TEST(FormulaTextTest, AnAbsolutePlaceOutsideTheSheetIsDamage) {
  expectTexts({
      {"column 256", FormulaCode().cell(0x0100, 0).end(), "?"},
      {"column 7FFFh", FormulaCode().cell(0x7FFF, 0).end(), "?"},
      {"row 8192 of a release 2 sheet", FormulaCode().cell(0, 0x2000).end(), "?"},
      {"row 8191 is the last", FormulaCode().cell(0, 0x1FFF).end(), "+$A$8192"},
      {"row 2048 of a release 1A sheet", FormulaCode().cell(0, 0x0800).end(), "?", 0, 0, kWks},
      {"row 2047 is its last", FormulaCode().cell(0, 0x07FF).end(), "+$A$2048", 0, 0, kWks},
      {"in a range", FormulaCode().range(0, 0, 0x0100, 4).list(kSum, 1).end(), "?"},
      {"after good terms", a1().cell(0x4000, 0).op(kAdd).end(), "?"},
  });
}

TEST(FormulaTextTest, AnUnknownOpcodeGivesItsNumber) {
  expectTexts({
      {"7A", FormulaCode().op(0x7A).end(), "?7A"},
      {"after good code", a1().op(0x7A).end(), "?7A"},
      {"unused 07", FormulaCode().op(0x07).end(), "?07"},
      {"unused 19", a1().op(0x19).end(), "?19"},
      {"72, no function of these releases", a1().op(0x72).end(), "?72"},
      {"FF", FormulaCode().op(0xFF).end(), "?FF"},
  });
}

TEST(FormulaTextTest, ATruncatedBodyGivesAQuestionMarkAtEveryCut) {
  FormulaCode whole;
  whole.number(0.5).cell(rel(1), 3).op(kMultiply).range(1, 2, 3, 4).list(kSum, 1).op(kAdd);
  whole.integer(7).op(kAdd).text("x").text("y").op(kJoin).op(kGreater).end();
  const std::string& bytes = whole.bytes();
  ASSERT_EQ(formulaText(bytes, 0, 0, kWk1), "0.5*B$4+@SUM($B$3..$D$5)+7>(\"x\"&\"y\")");
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    EXPECT_EQ(formulaText(std::string_view(bytes).substr(0, cut), 0, 0, kWk1), "?")
        << "cut after " << cut << " bytes";
  }
}

TEST(FormulaTextTest, OperandsThatDoNotBalance) {
  expectTexts({
      {"a return alone is an empty formula", FormulaCode().end(), ""},
      {"nothing at all", FormulaCode(), "?"},
      {"an operator with one operand", a1().op(kAdd).end(), "?"},
      {"parentheses around nothing", FormulaCode().op(kParentheses).end(), "?"},
      {"a sign without an operand", FormulaCode().op(kNegate).end(), "?"},
      {"two terms left", a1().cell(rel(1), rel(0)).end(), "?"},
      {"a list longer than the stack", a1().list(kSum, 2).end(), "?"},
      {"a function without its arguments", a1().op(kIf).end(), "?"},
      {"bytes after the return are not read", a1().end().op(0x7A), "+A1"},
  });
}

TEST(FormulaTextTest, TheWritersRecordsHoldTheCodeWhereTheFileDoes) {
  const FormulaCode code = a1().integer(2).op(kMultiply).end();
  WorksheetWriter writer;
  writer.formulaWithCode(3, 9, 84.0, code.bytes(), formats::fixed(2));
  writer.stringRecord(3, 9, "Smith", formats::kDefault);
  const std::string& bytes = writer.bytes();
  // FORMULA: type 16, its length, format, column, row, the cached value, the code's size
  // at body offset 13 and the code from offset 15.
  ASSERT_EQ(bytes.substr(0, 4), WorksheetWriter::word(16) + WorksheetWriter::word(15 + 10));
  const std::string body = bytes.substr(4, 25);
  EXPECT_EQ(body.substr(0, 5), std::string("\x82\x03\x00\x09\x00", 5));
  EXPECT_EQ(body.substr(5, 8), WorksheetWriter::real(84.0));
  EXPECT_EQ(body.substr(13, 2), WorksheetWriter::word(10));
  EXPECT_EQ(formulaText(std::string_view(body).substr(15), 9, 3, kWk1), "+D10*2");
  // STRING: type 51, format, column, row, the text and a zero byte.
  EXPECT_EQ(bytes.substr(29), WorksheetWriter::word(51) + WorksheetWriter::word(11) +
                                  std::string("\xFF\x03\x00\x09\x00Smith\0", 11));
}

TEST(FormulaTextTest, LongFormulasTakeLinearWork) {
  // Deep nesting would overflow a recursive writer; long chains would copy quadratically.
  constexpr int kDepth = 10000;
  FormulaCode nested = a1();
  for (int i = 0; i < kDepth; ++i) nested.op(kParentheses);
  nested.end();
  EXPECT_EQ(formulaText(nested.bytes(), 0, 0, kWk1),
            std::string(kDepth, '(') + "A1" + std::string(kDepth, ')'));

  FormulaCode rightDeep = a1();
  for (int i = 0; i < kDepth; ++i) rightDeep.integer(1);
  for (int i = 0; i < kDepth; ++i) rightDeep.op(kSubtract);
  rightDeep.end();
  const std::string text = formulaText(rightDeep.bytes(), 0, 0, kWk1);
  // A1-(1-(1-(...-(1-1)...))): one '(' for each subtraction but the outermost.
  EXPECT_EQ(text.size(), std::string("+A1").size() + kDepth * 2 + 2 * (kDepth - 1));
  EXPECT_EQ(text.substr(0, 8), "+A1-(1-(");
  const std::string innermost = "1-1" + std::string(kDepth - 1, ')');
  EXPECT_EQ(text.substr(text.size() - innermost.size()), innermost);
}

}  // namespace
}  // namespace gridly
