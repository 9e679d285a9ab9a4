/*
 * Turns the compiled code of a formula, operands first and operators after them, into the text of
 * an Excel formula. Opcodes are taken one at a time: an operand pushes a Term on the stack, an
 * operator or function pops its arguments and pushes the term built from them, and the return
 * opcode must find exactly one term left. A term carries its type, precedence and nesting beside
 * its text, so that each place can check what it takes. Where a term does not fit its place the
 * translation stops, and the first reason given is returned instead of a formula.
 */
#include "output/xlsx_formula.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "format/text_charset.h"
#include "output/shortest_number.h"
#include "sheet/formula_code_reader.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

using Content = ReferencedCells::Content;

// Excel's longest formula, its longest string constant, its deepest nesting of functions,
// the most digits it reads of a number, and the longest code a real formula has room for
// (1-2-3 takes 240 characters of formula; its code is shorter still).
constexpr size_t kLongestFormula = 8192;
constexpr size_t kLongestString = 255;
constexpr int kDeepestNesting = 64;
// A double may need 17 digits to read back as itself; a number that needs more than these 15 is
// refused rather than rounded.
constexpr int kDigitsExcelReads = 15;
constexpr size_t kLongestCode = 4096;

// What a term gives: a number, a truth value (Excel's TRUE and FALSE, the spreadsheet's 1
// and 0), text, a reference to one cell (whose content says what it gives), a range, or a
// value of either kind (an @IF of a number and a text).
enum class Type : uint8_t { Number, Logical, Text, Reference, Range, Mixed };

// Excel's precedences, loosest first; a term that never needs parentheses is an atom.
enum Precedence : int {
  kCompare = 1,
  kJoin = 2,
  kAdd = 3,
  kMultiply = 4,
  kPower = 5,
  // Binds tighter than the power: Excel reads -2^2 as (-2)^2, which is 4, so the negation of a
  // power has to be written -(2^2).
  kNegate = 6,
  kAtom = 7,
};

// A finished piece of formula text with what is known about it. The text carries no parentheses
// for the sake of its surroundings: whoever builds it into a larger term adds them, by comparing
// precedences.
struct Term {
  std::string text;
  int precedence = kAtom;
  Type type = Type::Number;
  Content content = Content::Empty;  // what the one cell of a Reference holds
  SheetBounds area{};                // the cells of a Reference or Range
  bool constant = false;             // a number written out, whose value is `value`
  double value = 0;
  int nesting = 0;  // functions around functions
};

// The shortest text that Excel reads as `value`; nullopt when Excel would read fewer digits
// than the value needs.
std::optional<std::string> numberText(double value) {
  // 0.1 passes as it is and 1e+20 becomes 1E+20, while 0.30000000000000004 has 17 significant
  // digits and gives nullopt.
  std::string text = shortestNumberText(value);
  if (significantDigits(text) > kDigitsExcelReads) return std::nullopt;
  for (char& ch : text) {
    if (ch == 'e') ch = 'E';
  }
  return text;
}

// Takes the full year, not the years since 1900 that the formula holds. The year 1900 is let
// through by name, since the century rule after it would refuse it.
bool isLeapYear(int year) {
  // The spreadsheet's calendar has a 29 February 1900, as Excel's has.
  return year == 1900 || (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
}

// Whether the three numbers name a real day, `years` counted from 1900. (86, 2, 29) is refused, as
// February 1986 ends on the 28th; (0, 2, 29) is taken. Excel's DATE would carry a day or month
// past its end into the next one instead of giving an error, so such parts must not reach it.
bool validDate(double years, double month, double day) {
  const auto whole = [](double v) { return std::isfinite(v) && v == std::trunc(v); };
  if (!whole(years) || !whole(month) || !whole(day)) return false;
  // These limits come before the casts and the table below: the month has to be 1 to 12 before
  // month - 1 can index kDays.
  if (years < 0 || years > 199 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int m = static_cast<int>(month);
  const int last = m == 2 && isLeapYear(1900 + static_cast<int>(years)) ? 29 : kDays[m - 1];
  return day <= last;
}

// Whether the parts are whole and within one day's clock. Excel's TIME carries an excess over, so
// that 90 minutes become an hour and a half; parts like these are turned away here.
bool validTime(double hour, double minute, double second) {
  const auto within = [](double v, int last) {
    return std::isfinite(v) && v == std::trunc(v) && v >= 0 && v <= last;
  };
  return within(hour, 23) && within(minute, 59) && within(second, 59);
}

// Translates one formula and is then used up: the reader has moved on and the stack and the reason
// keep their state, so each formula needs a new Translator.
class Translator {
 public:
  // Keeps a view of the code and a reference to `cells`, so both must outlive the object. The row
  // and column are those of the formula's own cell, from which relative references are counted.
  Translator(std::string_view code, int row, int col, int version, bool licsText,
             const ReferencedCells& cells)
      : code_(code),
        codeSize_(code.size()),
        row_(row),
        col_(col),
        rows_(formulaRows(version)),
        version_(version),
        licsText_(licsText),
        cells_(cells) {}

  // `textResult` tells whether the cell's stored result is text, which the translated formula has
  // to agree with. The result has either a text or a reason, not both.
  ExcelFormula translate(bool textResult) {
    ExcelFormula formula;
    // The return value of fail is not needed here: the reason it records is what keeps run from
    // starting.
    if (codeSize_ > kLongestCode) fail("a formula longer than Excel takes");
    std::optional<Term> result = reason_.empty() ? run() : std::nullopt;
    if (result && finish(*result, textResult)) {
      formula.text = std::move(result->text);
    } else {
      // The reason is still empty when run met the end of the code before a return opcode, or a
      // return opcode with more than one term on the stack.
      formula.reason = reason_.empty() ? "damaged code" : reason_;
    }
    return formula;
  }

 private:
  // Decodes the code up to its return opcode; nullopt when it has no counterpart.
  std::optional<Term> run() {
    while (const std::optional<uint8_t> opcode = code_.takeByte()) {
      if (!step(*opcode)) return std::nullopt;
      if (ended_) {
        // More than one term means that an operand was left without an operator, so no single
        // formula can be made of them. Bytes after the return opcode are not read.
        if (stack_.size() != 1) return std::nullopt;
        return std::move(stack_.back());
      }
      // Checking the top term is enough: a step leaves its result there, and the terms below were
      // each on top, and checked, before. Stopping here keeps a long text from growing through the
      // rest of the code.
      if (!stack_.empty() && stack_.back().text.size() > kLongestFormula) {
        fail("a formula longer than Excel takes");
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  // Returns false so that a check can end in `return fail(...)` or `condition || fail(...)`. Only
  // the first reason is kept, as it names the cause nearest to the trouble.
  bool fail(std::string reason) {
    if (reason_.empty()) reason_ = std::move(reason);
    return false;
  }

  // The result of the whole formula, as the cell holds it.
  bool finish(Term& term, bool textResult) {
    // Comes first because it may rewrite the term: a comparison as the whole formula becomes
    // N(...), a number, before the tests of its kind below.
    if (!asValue(term)) return false;
    const bool textual =
        term.type == Type::Text || (term.type == Type::Reference && term.content == Content::Text);
    // A Mixed term passes for either kind of result, since which one it gives shows only when it
    // is calculated. A reference to a blank cell counts as a number, so it cannot stand for a text
    // result.
    if (textResult && !(textual || term.type == Type::Mixed)) return fail("a number as text");
    if (!textResult && textual) return fail("text as a number");
    return term.text.size() <= kLongestFormula || fail("a formula longer than Excel takes");
  }

  // One opcode and its operands; false when the formula has no counterpart.
  bool step(uint8_t opcode) {
    // The operands of an opcode follow it directly in the code and must be taken in full, or the
    // next byte read as an opcode would be part of a number or a reference.
    switch (opcode) {
      case 0x00: {
        const std::optional<double> value = code_.takeReal();
        if (!value) return fail("damaged code");
        return pushNumber(*value);
      }
      case 0x01: {
        uint16_t words[2];
        if (!code_.takeWords(2, words)) return fail("damaged code");
        return pushCell(words);
      }
      case 0x02: {
        uint16_t words[4];
        if (!code_.takeWords(4, words)) return fail("damaged code");
        return pushRange(words);
      }
      case 0x03:
        // Only an empty stack is refused here; run checks that no second term is left over.
        ended_ = true;
        return !stack_.empty() || fail("damaged code");
      case 0x04: {
        if (stack_.empty()) return fail("damaged code");
        Term& term = stack_.back();
        // These are the parentheses of the formula itself. As an atom the term gets no second
        // pair: (A1+B1) times 2 becomes (A1+B1)*2. Its type and any constant value stay as they
        // were.
        term.text = "(" + term.text + ")";
        term.precedence = kAtom;
        return true;
      }
      case 0x05: {
        uint16_t word = 0;
        if (!code_.takeWords(1, &word)) return fail("damaged code");
        // The word is a signed number: 0xFFFF is -1, not 65535.
        return pushNumber(static_cast<int16_t>(word));
      }
      case 0x06:
        return pushString();
      case 0x08:
        return unary([this](Term& x) { return negate(x); });
      case 0x17:
        // A plus sign in front changes nothing, in either program.
        return unary([this](Term& x) { return asNumber(x); });
      case 0x09:
        return arithmetic("+", kAdd);
      case 0x0A:
        return arithmetic("-", kAdd);
      case 0x0B:
        return arithmetic("*", kMultiply);
      case 0x0C:
        return arithmetic("/", kMultiply);
      case 0x0D:
        return arithmetic("^", kPower);
      case 0x0E:
        return compare("=", true);
      case 0x0F:
        return compare("<>", true);
      case 0x10:
        return compare("<=", false);
      case 0x11:
        return compare(">=", false);
      case 0x12:
        return compare("<", false);
      case 0x13:
        return compare(">", false);
      case 0x14:
        return logical("AND");
      case 0x15:
        return logical("OR");
      case 0x16:
        return unary([this](Term& x) {
          // A blank cell may stand here, as NOT takes it for false. The list handed to call holds
          // a copy of x, so x can be replaced by the result.
          if (!asCondition(x, true)) return false;
          x = call("NOT", {x}, Type::Logical);
          return true;
        });
      case 0x18:
        return join();
      default:
        return function(opcode);
    }
  }

  // --- Reading the code -------------------------------------------------------------

  // The arguments of an operator or function, first one first; false when the stack is
  // short of them.
  bool pop(size_t count, std::vector<Term>& args) {
    // The arguments keep the order in which they were pushed: for A1 less B1, args[0] is A1 and
    // args[1] is B1. The size is tested first, as the iterators below would otherwise start before
    // the stack.
    if (stack_.size() < count) return fail("damaged code");
    args.assign(std::make_move_iterator(stack_.end() - static_cast<long>(count)),
                std::make_move_iterator(stack_.end()));
    // The terms dropped here have been moved from already; only their empty places go.
    stack_.resize(stack_.size() - count);
    return true;
  }

  // --- Terms ------------------------------------------------------------------------

  bool pushNumber(double value) {
    Term term;
    if (std::isnan(value)) return fail("a number that is no number");
    if (std::isinf(value)) {
      // The error values written out: NA is -infinity, ERR +infinity.
      term.text = value < 0 ? "NA()" : "#VALUE!";
    } else {
      std::optional<std::string> text = numberText(value);
      if (!text) return fail("a number with more digits than Excel reads");
      term.text = std::move(*text);
      // An infinity does not become a constant, so code that computes with `value` (plus, negate,
      // @DATE and @TIME) meets finite numbers only.
      term.constant = true;
      term.value = value;
      // The text begins with a minus sign and so ranks as a negation. The sign bit also catches
      // minus zero, which is written "-0".
      if (std::signbit(value)) term.precedence = kNegate;
    }
    stack_.push_back(std::move(term));
    return true;
  }

  // The text of one corner, or nullopt for a deleted cell or a place outside the sheet.
  std::optional<std::string> corner(uint16_t colWord, uint16_t rowWord, int& col, int& row) {
    // `col` and `row` are set only when a text is returned. They count from 0 while the text
    // counts rows from 1: column 1 and row 3 give $B$4 when both words are absolute and B4 when
    // both are relative.
    if (isDeletedReference(colWord, rowWord)) return std::nullopt;
    const std::optional<int> c = referencePlace(colWord, col_, kFormulaColumns);
    const std::optional<int> r = referencePlace(rowWord, row_, rows_);
    if (!c || !r) return std::nullopt;
    col = *c;
    row = *r;
    std::string text = isRelativeWord(colWord) ? "" : "$";
    text += columnNameFor(col);
    if (!isRelativeWord(rowWord)) text += "$";
    text += std::to_string(row + 1);
    return text;
  }

  bool pushCell(const uint16_t* words) {
    int col = 0, row = 0;
    std::optional<std::string> text = corner(words[0], words[1], col, row);
    if (!text) return fail("a reference to a deleted cell or outside the sheet");
    // Excel treats a formula that refers to its own cell as a circular reference, and would not
    // show the stored result for it.
    if (row == row_ && col == col_) return fail("a reference to its own cell");
    Term term;
    term.text = std::move(*text);
    term.type = Type::Reference;
    // The content is looked up now because the text alone does not tell whether the cell gives a
    // number, text or nothing, which the checks further on depend on.
    term.content = cells_.contentAt(row, col);
    term.area = {static_cast<int16_t>(row), static_cast<int16_t>(row), static_cast<int16_t>(col),
                 static_cast<int16_t>(col)};
    stack_.push_back(std::move(term));
    return true;
  }

  bool pushRange(const uint16_t* words) {
    int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    std::optional<std::string> first = corner(words[0], words[1], col1, row1);
    std::optional<std::string> last = corner(words[2], words[3], col2, row2);
    if (!first || !last) return fail("a reference to a deleted cell or outside the sheet");
    Term term;
    term.text = *first + ":" + *last;
    term.type = Type::Range;
    // The corners may come in either order, so the area is put in order while the text keeps them
    // as they are: B4:A1 has rows 0 to 3 and columns 0 to 1. The test for the formula's own cell
    // and the later questions to `cells_` use this area.
    term.area = {
        static_cast<int16_t>(std::min(row1, row2)), static_cast<int16_t>(std::max(row1, row2)),
        static_cast<int16_t>(std::min(col1, col2)), static_cast<int16_t>(std::max(col1, col2))};
    if (term.area.contains(row_, col_)) return fail("a range around its own cell");
    stack_.push_back(std::move(term));
    return true;
  }

  bool pushString() {
    const std::optional<std::string_view> stored = code_.takeString();
    if (!stored) return fail("damaged code");
    const std::string text = sheetTextUtf8(*stored, version_, licsText_);
    // The length is that of the UTF-8 bytes, so a letter beyond ASCII counts for more than one,
    // and it is taken before the quotes are doubled.
    if (text.size() > kLongestString) return fail("a text longer than Excel takes");
    Term term;
    term.type = Type::Text;
    term.text = "\"";
    // A quote inside a string constant is written twice: say "hi" becomes "say ""hi""".
    for (char ch : text) {
      if (ch == '"') term.text.push_back('"');
      term.text.push_back(ch);
    }
    term.text.push_back('"');
    stack_.push_back(std::move(term));
    return true;
  }

  // The arguments go in without parentheses, since a comma parts them more loosely than an
  // operator does, and the result is an atom for the same reason. Its nesting is one more than
  // that of its deepest argument: SUM(A1) has 1, ABS(SUM(A1)) has 2.
  static Term call(const char* name, const std::vector<Term>& args, Type type) {
    Term term;
    term.type = type;
    term.text = name;
    term.text.push_back('(');
    int nesting = 0;
    for (size_t i = 0; i < args.size(); ++i) {
      if (i > 0) term.text.push_back(',');
      term.text += args[i].text;
      nesting = std::max(nesting, args[i].nesting);
    }
    term.text.push_back(')');
    term.nesting = nesting + 1;
    return term;
  }

  static std::string operand(const Term& term, bool parentheses) {
    return parentheses ? "(" + term.text + ")" : term.text;
  }

  // Both operands of an operator of `precedence`, which groups to the left as Excel's do.
  static Term binary(const Term& left, const char* op, const Term& right, int precedence,
                     Type type) {
    Term term;
    term.type = type;
    term.precedence = precedence;
    // The right operand gets parentheses at equal precedence too, the left one only when it binds
    // more loosely. 10-(4-3) is 9, but without them Excel would read 10-4-3, which is 3; (10-4)-3
    // needs none.
    term.text = operand(left, left.precedence < precedence) + op +
                operand(right, right.precedence <= precedence);
    // An operator is no function and adds no level of its own.
    term.nesting = std::max(left.nesting, right.nesting);
    return term;
  }

  // The result stays a constant, so that a further plus or negate can compute with it in turn.
  static Term constantTerm(double value) {
    Term term;
    term.constant = true;
    term.value = value;
    term.text = numberText(value).value_or("0");
    if (std::signbit(value)) term.precedence = kNegate;
    return term;
  }

  // `term` + `step`, computed at once for a number written out.
  static Term plus(const Term& term, int step) {
    // Turns places counted from 0 into places counted from 1, or back: the constant 2 with a step
    // of 1 gives 3, the reference A1 gives A1+1, and a call with a step of -1 gets -1 behind it.
    if (term.constant && std::fabs(term.value) < 1e15) return constantTerm(term.value + step);
    return binary(term, step < 0 ? "-" : "+", constantTerm(std::abs(step)), kAdd, Type::Number);
  }

  // --- What each place in a formula takes ---------------------------------------------

  // A number: a truth value as 1 or 0, a reference to a cell that holds a number or
  // nothing (which both programs take as 0).
  bool asNumber(Term& term) {
    // Checks the term and, where needed, rewrites it in place, so the caller must go on with the
    // term it passed in, not with an earlier copy.
    switch (term.type) {
      case Type::Number:
        return true;
      case Type::Logical:
        // Excel does not hold TRUE equal to 1: without N, (A1>B1)=1 would be false whatever the
        // cells hold.
        term = call("N", {term}, Type::Number);
        return true;
      case Type::Reference:
        if (term.content == Content::Number || term.content == Content::Empty) return true;
        return fail("a label in arithmetic");
      case Type::Text:
      case Type::Mixed:
        return fail("text in arithmetic");
      case Type::Range:
        return fail("a range where a value belongs");
    }
    return false;
  }

  bool asText(Term& term) {
    // A Mixed term is refused because it may turn out to be a number, and a blank cell because it
    // is not known to hold text.
    if (term.type == Type::Text || term.type == Type::Mixed) {
      return term.type == Type::Text || fail("a number as text");
    }
    if (term.type == Type::Reference && term.content == Content::Text) return true;
    return fail("a number or a blank cell where text belongs");
  }

  // A condition: a truth value or a number (not 0 is true); `blankIsFalse`: a blank cell
  // may stand for false, as it may before #NOT# and in @IF but not in AND and OR, which
  // pass blank cells over.
  bool asCondition(Term& term, bool blankIsFalse) {
    // The term is left as it is: Excel's conditions take TRUE and FALSE directly, so no N is put
    // around them.
    if (term.type == Type::Logical || term.type == Type::Number) return true;
    if (term.type == Type::Reference &&
        (term.content == Content::Number || (blankIsFalse && term.content == Content::Empty))) {
      return true;
    }
    return fail("a condition that is no number");
  }

  // A value as a cell or an argument holds it: a truth value as 1 or 0.
  bool asValue(Term& term) {
    if (term.type == Type::Range) return fail("a range where a value belongs");
    // Whether such a cell gives text or a number is not known, so neither the kind of an @IF nor
    // that of the whole formula could be told from it.
    if (term.type == Type::Reference && term.content == Content::Other) {
      return fail("a reference to a formula without its text");
    }
    if (term.type == Type::Logical) term = call("N", {term}, Type::Number);
    return true;
  }

  // What a value gives, for @IF's result: Number, Text or Mixed.
  static Type kindOf(const Term& term) {
    // A blank cell counts as a number, since Excel gives 0 for a reference to one. A range or a
    // truth value comes back as its own type, so callers who need one of the three kinds pass the
    // term through asValue first.
    if (term.type == Type::Reference) {
      return term.content == Content::Text ? Type::Text : Type::Number;
    }
    return term.type;
  }

  bool negate(Term& x) {
    if (!asNumber(x)) return false;
    // A constant is negated as a number, so it remains one, and negating -5 gives 5 rather than
    // --5.
    if (x.constant) {
      x = constantTerm(-x.value);
      return true;
    }
    Term term;
    term.precedence = kNegate;
    term.text = "-";
    // A1^2 becomes -(A1^2), as Excel would take -A1^2 for the square of -A1. A call or a reference
    // gets no parentheses.
    term.text += operand(x, x.precedence < kNegate);
    term.nesting = x.nesting;
    x = std::move(term);
    return true;
  }

  // Lets `act` change the top term in place; nothing is popped or pushed.
  template <typename Act>
  bool unary(Act act) {
    if (stack_.empty()) return fail("damaged code");
    return act(stack_.back());
  }

  bool arithmetic(const char* op, int precedence) {
    std::vector<Term> args;
    // The order matters: pop fills `args`, and the conditions after it run only when both terms
    // are there.
    if (!pop(2, args) || !asNumber(args[0]) || !asNumber(args[1])) return false;
    stack_.push_back(binary(args[0], op, args[1], precedence, Type::Number));
    return true;
  }

  // Numbers with numbers, or text with text (only equal or not: the two programs order
  // text by different alphabets).
  bool compare(const char* op, bool equality) {
    std::vector<Term> args;
    if (!pop(2, args)) return false;
    // One side that is text is enough to ask for text on both, so a number set against text is
    // refused. A Mixed term passes on neither path: asText and asNumber both turn it away.
    const bool textual = kindOf(args[0]) == Type::Text || kindOf(args[1]) == Type::Text;
    if (textual) {
      if (!equality) return fail("text ordered by < or >");
      if (!asText(args[0]) || !asText(args[1])) return false;
    } else if (!asNumber(args[0]) || !asNumber(args[1])) {
      return false;
    }
    // The type is Logical, so a later use in arithmetic gets N around it.
    stack_.push_back(binary(args[0], op, args[1], kCompare, Type::Logical));
    return true;
  }

  bool logical(const char* name) {
    std::vector<Term> args;
    if (!pop(2, args) || !asCondition(args[0], false) || !asCondition(args[1], false)) {
      return false;
    }
    // AND and OR are functions in Excel, not operators, so a chain nests: three conditions joined
    // from the left give AND(AND(a,b),c), one level deeper for each further condition.
    stack_.push_back(call(name, args, Type::Logical));
    return nestingHolds();
  }

  bool join() {
    std::vector<Term> args;
    if (!pop(2, args) || !asText(args[0]) || !asText(args[1])) return false;
    stack_.push_back(binary(args[0], "&", args[1], kJoin, Type::Text));
    return true;
  }

  // Looks at the top term, so it has to be called after the new call has been pushed.
  bool nestingHolds() {
    return stack_.back().nesting <= kDeepestNesting ||
           fail("functions nested deeper than Excel takes");
  }

  // --- Functions ------------------------------------------------------------------

  // Pushes NAME(args), each argument taken as `kinds` says: N a number, T text, V a value.
  bool simple(const char* name, const char* kinds, Type result, std::vector<Term>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
      const char kind = kinds[i];
      const bool ok = kind == 'N'   ? asNumber(args[i])
                      : kind == 'T' ? asText(args[i])
                                    : asValue(args[i]);
      if (!ok) return false;
    }
    stack_.push_back(call(name, args, result));
    return nestingHolds();
  }

  std::string functionName(uint8_t opcode) const;

  // The arguments of a list function (@SUM and its kin): each a range, a cell or a value.
  // `textCounts`: a label counts where the spreadsheet counts it (COUNTA, SUM, which takes
  // it as 0 as Excel passes it over); otherwise no referenced cell may hold text, and a
  // single cell must hold a number, as the spreadsheet counts a blank one.
  bool listArguments(std::vector<Term>& args, bool textCounts, bool blankCellCounts) {
    for (Term& arg : args) {
      // A range is asked about labels only: blank cells inside it are passed over, whereas a
      // single blank cell is tested below.
      if (arg.type == Type::Range) {
        if (!textCounts && cells_.holdsText(arg.area)) return fail("a range with labels");
      } else if (arg.type == Type::Reference) {
        if (arg.content == Content::Other) return fail("a reference to a formula without its text");
        if (arg.content == Content::Empty && !blankCellCounts) return fail("a blank cell counted");
        if (arg.content == Content::Text && !textCounts) return fail("a label counted");
      } else if (!asNumber(arg)) {
        return false;
      }
    }
    return true;
  }

  // The key is args[0], the table args[1] and the offset args[2]. With no fourth argument Excel
  // searches for the nearest key not above the one sought, which works only in rising keys.
  bool lookup(const char* name, bool byColumn, std::vector<Term>& args) {
    Term& key = args[0];
    if (key.type == Type::Reference && key.content != Content::Number) {
      return fail("a lookup of a label or a blank cell");
    }
    if (!asNumber(key)) return false;
    if (args[1].type != Type::Range) return fail("a lookup outside a range");
    // Only the line that is searched has to rise: the first column of the table for VLOOKUP, its
    // first row for HLOOKUP. For A1:C5 these are A1:A5 and A1:C1.
    SheetBounds line = args[1].area;
    if (byColumn) {
      line.lastCol = line.firstCol;
    } else {
      line.lastRow = line.firstRow;
    }
    if (!cells_.strictlyRising(line)) return fail("a lookup in keys that do not rise");
    if (!asNumber(args[2])) return false;
    // The offset counts the line of the keys as 0, Excel's index counts it as 1.
    args[2] = plus(args[2], 1);
    // Which cell the lookup will find is not known, so one text anywhere in the table makes the
    // result Mixed.
    stack_.push_back(call(name, args, cells_.holdsText(args[1].area) ? Type::Mixed : Type::Number));
    return nestingHolds();
  }

  bool function(uint8_t opcode) {
    // The count has to be settled before the terms are popped, and for a list function its byte
    // has to be read even so, as the next opcode stands behind it.
    int count = fixedArguments(opcode);
    if (count == kListArguments) {
      const std::optional<uint8_t> listed = code_.takeByte();
      if (!listed) return fail("damaged code");
      count = *listed;
    }
    // A count read from the code is 0 to 255, so what is negative here is one of the two marks for
    // an opcode that cannot be translated.
    if (count < 0) {
      if (count == kUnknown) return fail("an unknown opcode");
      return fail(functionName(opcode));
    }
    std::vector<Term> args;
    // From here on `args` holds exactly `count` terms, so the functions with a fixed count can
    // index them without a test.
    if (!pop(static_cast<size_t>(count), args)) return false;
    switch (opcode) {
      case 0x1F:
        return simple("NA", "", Type::Number, args);
      case 0x20: {
        // An error value written out. It is a Number that is not marked constant, so it can stand
        // in arithmetic but is not computed with.
        Term error;
        error.text = "#VALUE!";
        stack_.push_back(std::move(error));
        return true;
      }
      case 0x21:
        return simple("ABS", "N", Type::Number, args);
      case 0x22:
        return simple("TRUNC", "N", Type::Number, args);
      case 0x23:
        return simple("SQRT", "N", Type::Number, args);
      case 0x24:
        return simple("LOG10", "N", Type::Number, args);
      case 0x25:
        return simple("LN", "N", Type::Number, args);
      case 0x26:
        return simple("PI", "", Type::Number, args);
      case 0x27:
        return simple("SIN", "N", Type::Number, args);
      case 0x28:
        return simple("COS", "N", Type::Number, args);
      case 0x29:
        return simple("TAN", "N", Type::Number, args);
      case 0x2A:
        return simple("ATAN2", "NN", Type::Number, args);
      case 0x2B:
        return simple("ATAN", "N", Type::Number, args);
      case 0x2C:
        return simple("ASIN", "N", Type::Number, args);
      case 0x2D:
        return simple("ACOS", "N", Type::Number, args);
      case 0x2E:
        return simple("EXP", "N", Type::Number, args);
      case 0x30: {
        // The count comes from the code, so it may be too small: a selector and at least one
        // choice are needed for args[1] below.
        if (args.size() < 2) return fail("damaged code");
        if (!asNumber(args[0])) return false;
        for (size_t i = 1; i < args.size(); ++i) {
          if (!asValue(args[i])) return false;
        }
        // @CHOOSE counts its choices from 0, CHOOSE from 1: a selector of 0 becomes 1 and still
        // takes the first choice.
        args[0] = plus(args[0], 1);
        // The result has a certain kind only when the choices all share it; a single one that
        // differs makes it Mixed.
        Type kind = kindOf(args[1]);
        for (size_t i = 2; i < args.size(); ++i) {
          if (kindOf(args[i]) != kind) kind = Type::Mixed;
        }
        stack_.push_back(call("CHOOSE", args, kind));
        return nestingHolds();
      }
      case 0x31:
        return simple("ISNA", "V", Type::Logical, args);
      case 0x32:
        return simple("ISERR", "V", Type::Logical, args);
      case 0x33:
      case 0x34:
        stack_.push_back(constantTerm(opcode == 0x34 ? 1 : 0));
        return true;
      case 0x36:
        // Only a date written out in numbers can be checked beforehand; one that takes a part from
        // a cell keeps its value without a formula.
        if (!args[0].constant || !args[1].constant || !args[2].constant ||
            !validDate(args[0].value, args[1].value, args[2].value)) {
          return fail("@DATE");
        }
        // The full year is written out: 86 becomes 1986, and 100 becomes 2000.
        args[0] = constantTerm(1900 + args[0].value);
        return simple("DATE", "NNN", Type::Number, args);
      case 0x38:
      case 0x39:
      case 0x3A: {
        // @PMT(principal, rate, periods) is PMT(rate, periods, -principal); @PV and @FV
        // take the payment in the first place the same way.
        if (!negate(args[0]) || !asNumber(args[1]) || !asNumber(args[2])) return false;
        // 1000 at 0.01 over 12 periods comes off the stack in that order and gives
        // PMT(0.01,12,-1000).
        std::vector<Term> excel{args[1], args[2], args[0]};
        const char* name = opcode == 0x38 ? "PMT" : opcode == 0x39 ? "PV" : "FV";
        stack_.push_back(call(name, excel, Type::Number));
        return nestingHolds();
      }
      case 0x3B: {
        if (!asCondition(args[0], true) || !asValue(args[1]) || !asValue(args[2])) return false;
        const Type a = kindOf(args[1]);
        const Type b = kindOf(args[2]);
        // Branches of different kinds make the result Mixed, which can be the result of the whole
        // formula but is refused in arithmetic and where text is needed.
        stack_.push_back(call("IF", args, a == b ? a : Type::Mixed));
        return nestingHolds();
      }
      case 0x3C:
        return simple("DAY", "N", Type::Number, args);
      case 0x3D:
        return simple("MONTH", "N", Type::Number, args);
      case 0x3E: {
        if (!simple("YEAR", "N", Type::Number, args)) return false;
        Term year = std::move(stack_.back());
        // Excel's YEAR gives 1986 where the spreadsheet gives 86. The difference ranks as kAdd, so
        // a product built from it puts it in parentheses.
        stack_.back() = binary(year, "-", constantTerm(1900), kAdd, Type::Number);
        return true;
      }
      case 0x3F:
        return simple("ROUND", "NN", Type::Number, args);
      case 0x40:
        if (!args[0].constant || !args[1].constant || !args[2].constant ||
            !validTime(args[0].value, args[1].value, args[2].value)) {
          return fail("@TIME");
        }
        return simple("TIME", "NNN", Type::Number, args);
      case 0x41:
        return simple("HOUR", "N", Type::Number, args);
      case 0x42:
        return simple("MINUTE", "N", Type::Number, args);
      case 0x43:
        return simple("SECOND", "N", Type::Number, args);
      case 0x44:
        // Excel's ISNUMBER is FALSE for a blank cell, while the rest of this translation takes
        // such a cell as the number 0.
        if (args[0].type == Type::Reference && args[0].content == Content::Empty) {
          return fail("@ISNUMBER of a blank cell");
        }
        return simple("ISNUMBER", "V", Type::Logical, args);
      case 0x45:
        return simple("ISTEXT", "V", Type::Logical, args);
      case 0x46:
        return simple("LEN", "T", Type::Number, args);
      case 0x48: {
        // The third argument keeps FIXED from putting commas between the thousands. The term is
        // left at the type Number, because asValue would wrap a Logical one in N(...).
        Term yes;
        yes.text = "TRUE";
        args.push_back(yes);
        return simple("FIXED", "NNV", Type::Text, args);
      }
      case 0x49:
        if (!asText(args[0]) || !asNumber(args[1]) || !asNumber(args[2])) return false;
        // The start counts from 0 in the spreadsheet and from 1 in MID: the first character is 0
        // there and 1 here.
        args[1] = plus(args[1], 1);
        return simple("MID", "TNN", Type::Text, args);
      case 0x4C: {
        if (!asText(args[0]) || !asText(args[1]) || !asNumber(args[2])) return false;
        // Both the start and the place found count from 0 in the spreadsheet and from 1 in Excel,
        // so 1 is added going in and taken off the result: a match on the first character gives
        // 1-1, which is 0.
        args[2] = plus(args[2], 1);
        if (!simple("FIND", "TTN", Type::Number, args)) return false;
        Term found = std::move(stack_.back());
        stack_.back() = plus(found, -1);
        return true;
      }
      case 0x50:
        // The one list function that takes a single blank cell: it adds 0 to a sum, whereas it
        // would change an average or a count.
        if (!listArguments(args, true, true)) return false;
        stack_.push_back(call("SUM", args, Type::Number));
        return nestingHolds();
      case 0x51:
      case 0x53:
      case 0x54:
      case 0x57:
      case 0x58: {
        if (!listArguments(args, false, false)) return false;
        const char* name = opcode == 0x51   ? "AVERAGE"
                           : opcode == 0x53 ? "MIN"
                           : opcode == 0x54 ? "MAX"
                           : opcode == 0x57 ? "VARP"
                                            : "STDEVP";
        stack_.push_back(call(name, args, Type::Number));
        return nestingHolds();
      }
      case 0x52:
        if (!listArguments(args, true, false)) return false;
        stack_.push_back(call("COUNTA", args, Type::Number));
        return nestingHolds();
      case 0x55:
        return lookup("VLOOKUP", true, args);
      case 0x5A:
        return lookup("HLOOKUP", false, args);
      case 0x56:
        // Excel's NPV passes over blank cells and text, which would move each later payment one
        // period forward and change its discount.
        if (args[1].type != Type::Range || !cells_.allNumbers(args[1].area)) {
          return fail("@NPV over blank cells or labels");
        }
        if (!asNumber(args[0])) return false;
        stack_.push_back(call("NPV", args, Type::Number));
        return nestingHolds();
      case 0x62: {
        // @INDEX(range, column, row) counts from 0; INDEX(range, row, column) from 1.
        if (args[0].type != Type::Range) return fail("@INDEX outside a range");
        if (!asNumber(args[1]) || !asNumber(args[2])) return false;
        // For column 2 and row 0 of A1:C5 this gives INDEX(A1:C5,1,3): each place goes up by one,
        // and the two change sides.
        std::vector<Term> excel{args[0], plus(args[2], 1), plus(args[1], 1)};
        const Type kind = cells_.holdsText(args[0].area) ? Type::Mixed : Type::Number;
        stack_.push_back(call("INDEX", excel, kind));
        return nestingHolds();
      }
      case 0x63:
      case 0x64:
        if (args[0].type != Type::Range) return fail(functionName(opcode));
        stack_.push_back(call(opcode == 0x63 ? "COLUMNS" : "ROWS", args, Type::Number));
        return nestingHolds();
      case 0x65:
        return simple("REPT", "TN", Type::Text, args);
      case 0x66:
        return simple("UPPER", "T", Type::Text, args);
      case 0x67:
        return simple("LOWER", "T", Type::Text, args);
      case 0x68:
        return simple("LEFT", "TN", Type::Text, args);
      case 0x69:
        return simple("RIGHT", "TN", Type::Text, args);
      case 0x6A:
        if (!asText(args[0]) || !asNumber(args[1]) || !asNumber(args[2]) || !asText(args[3])) {
          return false;
        }
        args[1] = plus(args[1], 1);
        return simple("REPLACE", "TNNT", Type::Text, args);
      case 0x6D:
        return simple("TRIM", "T", Type::Text, args);
      case 0x6E:
        return simple("CLEAN", "T", Type::Text, args);
      case 0x6F:
      case 0x70:
        // The first cell of a range in the spreadsheet; only a single cell is the same.
        if (args[0].type != Type::Reference || args[0].content == Content::Other) {
          return fail(functionName(opcode));
        }
        stack_.push_back(
            call(opcode == 0x6F ? "T" : "N", args, opcode == 0x6F ? Type::Text : Type::Number));
        return nestingHolds();
      case 0x71:
        return simple("EXACT", "TT", Type::Logical, args);
      case 0x74: {
        // @RATE(future, present, periods) is the rate that grows one into the other.
        if (!asNumber(args[0]) || !asNumber(args[1]) || !asNumber(args[2])) return false;
        // The precedences put the parentheses in: 200, 100 and 10 give (200/100)^(1/10)-1. No
        // function is called, so there is no new nesting to check.
        const Term growth = binary(args[0], "/", args[1], kMultiply, Type::Number);
        const Term root = binary(constantTerm(1), "/", args[2], kMultiply, Type::Number);
        const Term power = binary(growth, "^", root, kPower, Type::Number);
        stack_.push_back(binary(power, "-", constantTerm(1), kAdd, Type::Number));
        return true;
      }
      case 0x75: {
        // @TERM(payment, rate, future) is NPER(rate, -payment, 0, future).
        if (!negate(args[0]) || !asNumber(args[1]) || !asNumber(args[2])) return false;
        // The 0 is the present value, which NPER expects before the future one. The payment is
        // negative because NPER counts money paid out and money received with opposite signs.
        std::vector<Term> excel{args[1], args[0], constantTerm(0), args[2]};
        stack_.push_back(call("NPER", excel, Type::Number));
        return nestingHolds();
      }
      case 0x76: {
        // @CTERM(rate, future, present) is NPER(rate, 0, -present, future).
        if (!asNumber(args[0]) || !asNumber(args[1]) || !negate(args[2])) return false;
        // The 0 is the payment of each period: one sum grows by interest alone. Its order differs
        // from @TERM, as the negated amount is the third argument here.
        std::vector<Term> excel{args[0], constantTerm(0), args[2], args[1]};
        stack_.push_back(call("NPER", excel, Type::Number));
        return nestingHolds();
      }
      case 0x77:
        return simple("SLN", "NNN", Type::Number, args);
      case 0x78:
        return simple("SYD", "NNNN", Type::Number, args);
      default:
        return fail(functionName(opcode));
    }
  }

  // These marks must stay negative and apart from one another, since fixedArguments returns them
  // in the place of a count.
  static constexpr int kListArguments = -100;
  static constexpr int kValueOnly = -1;
  static constexpr int kUnknown = -2;

  // How many arguments an opcode's function takes: kListArguments when the count follows
  // it, kValueOnly for a function without a counterpart, kUnknown for no function.
  static int fixedArguments(uint8_t opcode) {
    struct Arity {
      uint8_t code;
      int args;
    };
    // The count is that of the terms on the stack, not of Excel's arguments: 0x48 takes two, and
    // its third is added later. An opcode entered here also needs a case in `function`, or it ends
    // in the default there.
    static constexpr Arity kArities[] = {
        {0x1F, 0}, {0x20, 0}, {0x21, 1}, {0x22, 1}, {0x23, 1}, {0x24, 1}, {0x25, 1}, {0x26, 0},
        {0x27, 1}, {0x28, 1}, {0x29, 1}, {0x2A, 2}, {0x2B, 1}, {0x2C, 1}, {0x2D, 1}, {0x2E, 1},
        {0x31, 1}, {0x32, 1}, {0x33, 0}, {0x34, 0}, {0x36, 3}, {0x38, 3}, {0x39, 3}, {0x3A, 3},
        {0x3B, 3}, {0x3C, 1}, {0x3D, 1}, {0x3E, 1}, {0x3F, 2}, {0x40, 3}, {0x41, 1}, {0x42, 1},
        {0x43, 1}, {0x44, 1}, {0x45, 1}, {0x46, 1}, {0x48, 2}, {0x49, 3}, {0x4C, 3}, {0x55, 3},
        {0x56, 2}, {0x5A, 3}, {0x62, 3}, {0x63, 1}, {0x64, 1}, {0x65, 2}, {0x66, 1}, {0x67, 1},
        {0x68, 2}, {0x69, 2}, {0x6A, 4}, {0x6D, 1}, {0x6E, 1}, {0x6F, 1}, {0x70, 1}, {0x71, 2},
        {0x74, 3}, {0x75, 3}, {0x76, 3}, {0x77, 3}, {0x78, 4}};
    static constexpr uint8_t kLists[] = {0x30, 0x50, 0x51, 0x52, 0x53, 0x54, 0x57, 0x58};
    // Functions without a counterpart: the cell keeps its value.
    static constexpr uint8_t kValuesOnly[] = {0x2F, 0x35, 0x37, 0x47, 0x4A, 0x4B, 0x4D,
                                              0x4E, 0x4F, 0x59, 0x5B, 0x5C, 0x5D, 0x5E,
                                              0x5F, 0x60, 0x61, 0x6B, 0x6C, 0x73, 0x79};

    for (const Arity& arity : kArities) {
      if (arity.code == opcode) return arity.args;
    }
    for (uint8_t code : kLists) {
      if (code == opcode) return kListArguments;
    }
    for (uint8_t code : kValuesOnly) {
      if (code == opcode) return kValueOnly;
    }
    return kUnknown;
  }

  FormulaCodeReader code_;
  // The length of the whole code, taken before the reader begins to use it up.
  size_t codeSize_;
  int row_;
  int col_;
  int rows_;
  int version_;
  bool licsText_;
  const ReferencedCells& cells_;
  // The terms that no operator or function has taken yet, the latest at the back.
  std::vector<Term> stack_;
  bool ended_ = false;
  // Empty as long as nothing was refused by name; translate puts a general reason in its place
  // when the code simply does not add up.
  std::string reason_;
};

// The spreadsheet's names of the functions, for the reasons given.
std::string Translator::functionName(uint8_t opcode) const {
  // Holds the functions without a counterpart and the few that are refused for some arguments
  // only, such as 0x63 and 0x6F.
  static constexpr struct {
    uint8_t code;
    const char* name;
  } kNames[] = {
      {0x2F, "MOD"},         {0x35, "RAND"}, {0x37, "NOW"},       {0x47, "VALUE"},
      {0x4A, "CHAR"},        {0x4B, "CODE"}, {0x4D, "DATEVALUE"}, {0x4E, "TIMEVALUE"},
      {0x4F, "CELLPOINTER"}, {0x59, "IRR"},  {0x5B, "DSUM"},      {0x5C, "DAVG"},
      {0x5D, "DCOUNT"},      {0x5E, "DMIN"}, {0x5F, "DMAX"},      {0x60, "DVAR"},
      {0x61, "DSTD"},        {0x63, "COLS"}, {0x64, "ROWS"},      {0x6B, "PROPER"},
      {0x6C, "CELL"},        {0x6F, "S"},    {0x70, "N"},         {0x73, "@"},
      {0x79, "DDB"},
  };
  // This opcode goes by another name in files of this version, so it is answered before the table
  // is searched.
  if (opcode == 0x37 && version_ == 0x0404) return "@TODAY";
  for (const auto& entry : kNames) {
    if (entry.code == opcode) return std::string("@") + entry.name;
  }
  return "an unknown opcode";
}

}  // namespace

ExcelFormula translateFormula(std::string_view compiled, int row, int col, int version,
                              bool licsText, bool textResult, const ReferencedCells& cells) {
  return Translator(compiled, row, col, version, licsText, cells).translate(textResult);
}

}  // namespace gridly
