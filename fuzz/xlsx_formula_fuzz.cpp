// translateFormula over any compiled code, cell, version and sheet. The translator must stay
// within the bytes it is given and end; it gives either an Excel formula or a reason, never
// both and never neither; a formula Excel can take (at most 8192 characters, no control
// character, its quotes and parentheses balanced); and the same input always gives the
// same answer.
//
// Input: a version selector, the row (16 bits), the column (16 bits), whether the result is
// text and whether strings are LICS, a byte that says what every referenced cell holds, then
// the code.

#include <string>

#include "fuzz_input.h"
#include "output/xlsx_formula.h"

namespace gridly::fuzz {
namespace {

constexpr int kVersions[] = {0x0404, 0x0405, 0x0406};

// Cells whose content follows from their place and a seed, so that a formula meets every
// kind of cell; ranges and lines answer from the same rule.
class SeededCells final : public ReferencedCells {
 public:
  explicit SeededCells(uint8_t seed) : seed_(seed) {}
  Content contentAt(int row, int col) const override {
    return static_cast<Content>((row * 7 + col * 3 + seed_) % 4);
  }
  bool holdsText(const SheetBounds& area) const override { return (area.firstRow + seed_) % 2; }
  bool allNumbers(const SheetBounds& area) const override {
    return (area.lastCol + seed_) % 3 == 0;
  }
  bool strictlyRising(const SheetBounds& line) const override { return (line.lastRow ^ seed_) & 1; }

 private:
  uint8_t seed_;
};

bool balanced(const std::string& text) {
  int depth = 0;
  bool quoted = false;
  for (char ch : text) {
    if (ch == '"') quoted = !quoted;
    if (quoted) continue;
    if (ch == '(') ++depth;
    if (ch == ')' && --depth < 0) return false;
  }
  return depth == 0 && !quoted;
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  FuzzInput input(data, size);
  const int version = kVersions[input.byte() % 3];
  const int row = input.int16();
  const int col = input.int16();
  const uint8_t flags = input.byte();
  const bool textResult = flags & 1;
  const bool lics = flags & 2;
  const SeededCells cells(input.byte());
  const std::string code = input.rest();

  const ExcelFormula formula = translateFormula(code, row, col, version, lics, textResult, cells);
  require(formula.text.empty() != formula.reason.empty(), "a formula or a reason, not both");
  const ExcelFormula again = translateFormula(code, row, col, version, lics, textResult, cells);
  require(again.text == formula.text && again.reason == formula.reason,
          "the same code gives the same formula");
  require(formula.text.size() <= 8192, "Excel takes the formula's length");
  for (char ch : formula.text) {
    require(static_cast<uint8_t>(ch) >= 0x20, "no control character in a formula");
  }
  require(balanced(formula.text), "quotes and parentheses balance");
  return 0;
}
