#include "format/formula_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "format/non_finite.h"
#include "sheet/formula_code_reader.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

// What an opcode does, and so which operand bytes follow it.
enum class Action : uint8_t {
  kUnknown,
  kNumber,       // 8-byte double
  kCell,         // column word, row word
  kRange,        // two corners
  kReturn,       // the end of the formula
  kParentheses,  // the term on top was typed in parentheses
  kInteger,      // 2-byte signed integer
  kString,       // text up to a zero byte
  kUnary,
  kBinary,
  kFunction,  // fixed argument count
  kList,      // the argument count is the byte after the opcode
};

struct Opcode {
  Action action = Action::kUnknown;
  const char* text = "";  // the operator, or the function's name after its '@'
  int value = 0;          // an operator's precedence, a fixed function's argument count
};

// Precedences: a term that never needs parentheses around it, and the sign operators,
// which also stand for negative constants (a "-5" reads like the sign before 5).
constexpr int kTerm = 9;
constexpr int kSignPrecedence = 6;

struct FunctionEntry {
  uint8_t code;
  const char* name;
  int args;  // -1: the count follows the opcode
};

// The @functions of release 1A and release 2, with their argument counts.
constexpr FunctionEntry kFunctions[] = {
    {0x1F, "NA", 0},          {0x20, "ERR", 0},      {0x21, "ABS", 1},       {0x22, "INT", 1},
    {0x23, "SQRT", 1},        {0x24, "LOG", 1},      {0x25, "LN", 1},        {0x26, "PI", 0},
    {0x27, "SIN", 1},         {0x28, "COS", 1},      {0x29, "TAN", 1},       {0x2A, "ATAN2", 2},
    {0x2B, "ATAN", 1},        {0x2C, "ASIN", 1},     {0x2D, "ACOS", 1},      {0x2E, "EXP", 1},
    {0x2F, "MOD", 2},         {0x30, "CHOOSE", -1},  {0x31, "ISNA", 1},      {0x32, "ISERR", 1},
    {0x33, "FALSE", 0},       {0x34, "TRUE", 0},     {0x35, "RAND", 0},      {0x36, "DATE", 3},
    {0x37, "NOW", 0},         {0x38, "PMT", 3},      {0x39, "PV", 3},        {0x3A, "FV", 3},
    {0x3B, "IF", 3},          {0x3C, "DAY", 1},      {0x3D, "MONTH", 1},     {0x3E, "YEAR", 1},
    {0x3F, "ROUND", 2},       {0x40, "TIME", 3},     {0x41, "HOUR", 1},      {0x42, "MINUTE", 1},
    {0x43, "SECOND", 1},      {0x44, "ISNUMBER", 1}, {0x45, "ISSTRING", 1},  {0x46, "LENGTH", 1},
    {0x47, "VALUE", 1},       {0x48, "STRING", 2},   {0x49, "MID", 3},       {0x4A, "CHAR", 1},
    {0x4B, "CODE", 1},        {0x4C, "FIND", 3},     {0x4D, "DATEVALUE", 1}, {0x4E, "TIMEVALUE", 1},
    {0x4F, "CELLPOINTER", 1}, {0x50, "SUM", -1},     {0x51, "AVG", -1},      {0x52, "COUNT", -1},
    {0x53, "MIN", -1},        {0x54, "MAX", -1},     {0x55, "VLOOKUP", 3},   {0x56, "NPV", 2},
    {0x57, "VAR", -1},        {0x58, "STD", -1},     {0x59, "IRR", 2},       {0x5A, "HLOOKUP", 3},
    {0x5B, "DSUM", 3},        {0x5C, "DAVG", 3},     {0x5D, "DCOUNT", 3},    {0x5E, "DMIN", 3},
    {0x5F, "DMAX", 3},        {0x60, "DVAR", 3},     {0x61, "DSTD", 3},      {0x62, "INDEX", 3},
    {0x63, "COLS", 1},        {0x64, "ROWS", 1},     {0x65, "REPEAT", 2},    {0x66, "UPPER", 1},
    {0x67, "LOWER", 1},       {0x68, "LEFT", 2},     {0x69, "RIGHT", 2},     {0x6A, "REPLACE", 4},
    {0x6B, "PROPER", 1},      {0x6C, "CELL", 2},     {0x6D, "TRIM", 1},      {0x6E, "CLEAN", 1},
    {0x6F, "S", 1},           {0x70, "N", 1},        {0x71, "EXACT", 2},     {0x73, "@", 1},
    {0x74, "RATE", 3},        {0x75, "TERM", 3},     {0x76, "CTERM", 3},     {0x77, "SLN", 3},
    {0x78, "SYD", 4},         {0x79, "DDB", 4},
};

constexpr uint8_t kNowOpcode = 0x37;

constexpr std::array<Opcode, 256> makeOpcodes() {
  std::array<Opcode, 256> table{};
  table[0x00] = {Action::kNumber};
  table[0x01] = {Action::kCell};
  table[0x02] = {Action::kRange};
  table[0x03] = {Action::kReturn};
  table[0x04] = {Action::kParentheses};
  table[0x05] = {Action::kInteger};
  table[0x06] = {Action::kString};
  table[0x08] = {Action::kUnary, "-", kSignPrecedence};
  table[0x09] = {Action::kBinary, "+", 4};
  table[0x0A] = {Action::kBinary, "-", 4};
  table[0x0B] = {Action::kBinary, "*", 5};
  table[0x0C] = {Action::kBinary, "/", 5};
  table[0x0D] = {Action::kBinary, "^", 7};
  table[0x0E] = {Action::kBinary, "=", 3};
  table[0x0F] = {Action::kBinary, "<>", 3};
  table[0x10] = {Action::kBinary, "<=", 3};
  table[0x11] = {Action::kBinary, ">=", 3};
  table[0x12] = {Action::kBinary, "<", 3};
  table[0x13] = {Action::kBinary, ">", 3};
  table[0x14] = {Action::kBinary, "#AND#", 1};
  table[0x15] = {Action::kBinary, "#OR#", 1};
  table[0x16] = {Action::kUnary, "#NOT#", 2};
  table[0x17] = {Action::kUnary, "+", kSignPrecedence};
  table[0x18] = {Action::kBinary, "&", 1};
  for (const FunctionEntry& f : kFunctions) {
    table[f.code] = {f.args < 0 ? Action::kList : Action::kFunction, f.name, f.args};
  }
  return table;
}

constexpr std::array<Opcode, 256> kOpcodes = makeOpcodes();

// One term of the formula as a tree, so that the text is written once, front to back,
// however deep the formula nests.
struct Term {
  enum Kind : uint8_t { kLeaf, kUnary, kBinary, kParentheses, kCall };
  Kind kind = kLeaf;
  int precedence = kTerm;
  std::string text;  // the leaf's text, the operator, or "@NAME"
  int first = -1;    // the operand, the left operand, or the first argument's slot
  int second = -1;   // the right operand, or the argument count
  bool listCall = false;
};

class Decoder {
 public:
  Decoder(std::string_view code, int row, int col, int version)
      : code_(code), row_(row), col_(col), rows_(formulaRows(version)), version_(version) {}

  std::string decode() {
    while (true) {
      const std::optional<uint8_t> next = code_.takeByte();
      if (!next) return kDamaged;
      const uint8_t opcode = *next;
      const Opcode& info = kOpcodes[opcode];
      switch (info.action) {
        case Action::kUnknown: {
          char text[4];
          std::snprintf(text, sizeof text, "?%02X", opcode);
          return text;
        }
        case Action::kReturn:
          if (stack_.empty()) return {};
          if (stack_.size() > 1) return kDamaged;
          return withLeadingPlus(render(stack_.back()));
        case Action::kNumber: {
          const std::optional<double> value = code_.takeReal();
          if (!value) return kDamaged;
          pushLeaf(numberText(*value), std::signbit(*value) ? kSignPrecedence : kTerm);
          break;
        }
        case Action::kInteger: {
          uint16_t word = 0;
          if (!code_.takeWords(1, &word)) return kDamaged;
          const auto value = static_cast<int16_t>(word);
          pushLeaf(std::to_string(value), value < 0 ? kSignPrecedence : kTerm);
          break;
        }
        case Action::kCell: {
          uint16_t words[2] = {};
          if (!code_.takeWords(2, words)) return kDamaged;
          std::optional<std::string> cell = reference(words[0], words[1]);
          if (!cell) return kDamaged;
          pushLeaf(std::move(*cell), kTerm);
          break;
        }
        case Action::kRange: {
          uint16_t words[4] = {};
          if (!code_.takeWords(4, words)) return kDamaged;
          // A range that lost a corner to a deletion is no range any more.
          if (isDeletedReference(words[0], words[1]) || isDeletedReference(words[2], words[3])) {
            pushLeaf(kDeletedReference, kTerm);
            break;
          }
          const std::optional<std::string> first = reference(words[0], words[1]);
          const std::optional<std::string> last = reference(words[2], words[3]);
          if (!first || !last) return kDamaged;
          pushLeaf(*first + ".." + *last, kTerm);
          break;
        }
        case Action::kString: {
          const std::optional<std::string_view> string = code_.takeString();
          if (!string) return kDamaged;
          std::string text = "\"";
          text.append(*string);
          text.push_back('"');
          pushLeaf(std::move(text), kTerm);
          break;
        }
        case Action::kParentheses:
          if (!pushOperator(Term::kParentheses, "", kTerm, 1)) return kDamaged;
          break;
        case Action::kUnary:
          if (!pushOperator(Term::kUnary, info.text, info.value, 1)) return kDamaged;
          break;
        case Action::kBinary:
          if (!pushOperator(Term::kBinary, info.text, info.value, 2)) return kDamaged;
          break;
        case Action::kFunction:
          if (!pushCall(opcode, info.text, info.value, false)) return kDamaged;
          break;
        case Action::kList: {
          const std::optional<uint8_t> count = code_.takeByte();
          if (!count) return kDamaged;
          if (!pushCall(opcode, info.text, *count, true)) return kDamaged;
          break;
        }
      }
    }
  }

 private:
  // What a body that ends too early, whose operands do not balance or that refers to a
  // place outside the sheet, shows.
  static constexpr const char* kDamaged = "?";
  static constexpr const char* kDeletedReference = "ERR";

  void pushLeaf(std::string text, int precedence) {
    Term term;
    term.text = std::move(text);
    term.precedence = precedence;
    stack_.push_back(add(std::move(term)));
  }

  bool pushOperator(Term::Kind kind, const char* text, int precedence, size_t operands) {
    if (stack_.size() < operands) return false;
    Term term;
    term.kind = kind;
    term.text = text;
    term.precedence = precedence;
    if (operands == 2) {
      term.second = stack_.back();
      stack_.pop_back();
    }
    term.first = stack_.back();
    stack_.pop_back();
    stack_.push_back(add(std::move(term)));
    return true;
  }

  bool pushCall(uint8_t opcode, const char* name, int count, bool listCall) {
    if (stack_.size() < static_cast<size_t>(count)) return false;
    Term term;
    term.kind = Term::kCall;
    term.text = "@";
    // Release 1A called the day's serial @TODAY; later releases @NOW.
    term.text += (opcode == kNowOpcode && version_ == 0x0404) ? "TODAY" : name;
    term.first = static_cast<int>(arguments_.size());
    term.second = count;
    term.listCall = listCall;
    arguments_.insert(arguments_.end(), stack_.end() - count, stack_.end());
    stack_.resize(stack_.size() - static_cast<size_t>(count));
    stack_.push_back(add(std::move(term)));
    return true;
  }

  int add(Term term) {
    terms_.push_back(std::move(term));
    return static_cast<int>(terms_.size()) - 1;
  }

  // A constant as the spreadsheet writes it back: up to 15 significant digits.
  static std::string numberText(double value) {
    if (!std::isfinite(value)) return std::string(nonFiniteWord(value));
    char text[32];
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
  }

  // A cell as the user typed it: each absolute part after a '$'; ERR for a deleted cell,
  // as the spreadsheet showed it, and nothing for a place outside the sheet.
  std::optional<std::string> reference(uint16_t colWord, uint16_t rowWord) const {
    if (isDeletedReference(colWord, rowWord)) return kDeletedReference;
    const std::optional<int> col = referencePlace(colWord, col_, kFormulaColumns);
    const std::optional<int> row = referencePlace(rowWord, row_, rows_);
    if (!col || !row) return std::nullopt;
    std::string text = isRelativeWord(colWord) ? "" : "$";
    text += columnNameFor(*col);
    if (!isRelativeWord(rowWord)) text += '$';
    text += std::to_string(*row + 1);
    return text;
  }

  // A formula that begins with a reference or a string is shown with a '+' in front, as
  // the user had to type it so that the entry was not taken for a label.
  static std::string withLeadingPlus(std::string text) {
    if (text.empty()) return text;
    const char first = text[0];
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    if (letter || first == '$' || first == '"') text.insert(text.begin(), '+');
    return text;
  }

  // Writes the tree out front to back with an explicit stack of pieces: a term, or a text
  // that stands between terms.
  std::string render(int root) const {
    struct Piece {
      int term;               // -1: the text
      std::string_view text;  // valid while terms_ lives
    };
    std::string out;
    std::vector<Piece> work;
    work.push_back({root, {}});
    const auto pushText = [&work](std::string_view text) { work.push_back({-1, text}); };
    const auto pushOperand = [&](int term, bool parentheses) {
      if (parentheses) pushText(")");
      work.push_back({term, {}});
      if (parentheses) pushText("(");
    };
    while (!work.empty()) {
      const Piece piece = work.back();
      work.pop_back();
      if (piece.term < 0) {
        out.append(piece.text);
        continue;
      }
      const Term& term = terms_[static_cast<size_t>(piece.term)];
      const auto precedenceOf = [this](int index) {
        return terms_[static_cast<size_t>(index)].precedence;
      };
      switch (term.kind) {
        case Term::kLeaf:
          out.append(term.text);
          break;
        case Term::kParentheses:
          pushOperand(term.first, true);
          break;
        case Term::kUnary:
          pushOperand(term.first, precedenceOf(term.first) < term.precedence);
          pushText(term.text);
          break;
        case Term::kBinary:
          // Operators of one precedence group to the left, so a right operand of the same
          // precedence needs parentheses and a left one does not.
          pushOperand(term.second, precedenceOf(term.second) <= term.precedence);
          pushText(term.text);
          pushOperand(term.first, precedenceOf(term.first) < term.precedence);
          break;
        case Term::kCall:
          if (term.second == 0 && !term.listCall) {
            out.append(term.text);
            break;
          }
          pushText(")");
          for (int i = term.second - 1; i >= 0; --i) {
            work.push_back({arguments_[static_cast<size_t>(term.first + i)], {}});
            if (i > 0) pushText(",");
          }
          pushText("(");
          pushText(term.text);
          break;
      }
    }
    return out;
  }

  FormulaCodeReader code_;
  int row_;
  int col_;
  int rows_;
  int version_;
  std::vector<Term> terms_;
  std::vector<int> stack_;
  std::vector<int> arguments_;
};

}  // namespace

std::string formulaText(std::string_view compiled, int row, int col, int version) {
  return Decoder(compiled, row, col, version).decode();
}

}  // namespace gridly
