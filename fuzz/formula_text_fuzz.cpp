// formulaText over any compiled code, cell and version. The decoder must stay within the
// bytes it is given, end, and give either a formula or one of its two marks: "?" for code
// that ends early or does not balance, "?" and two hex digits for an opcode it does not
// know, which must then be a byte of the code. The text grows at most linearly with the
// code, and the same input always gives the same text.
//
// Input: a version selector, the row (16 bits), the column (16 bits), then the code.

#include <string>

#include "format/formula_text.h"
#include "fuzz_input.h"

namespace gridly::fuzz {
namespace {

constexpr int kVersions[] = {0x0404, 0x0405, 0x0406};

// The most text one byte of code can add: a fixed one-argument function with the longest
// name ("@CELLPOINTER(" and ")"), with a leading '+' to spare.
constexpr size_t kMostPerByte = 16;

int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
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
  const std::string code = input.rest();

  const std::string text = formulaText(code, row, col, version);
  require(text == formulaText(code, row, col, version), "the same code gives the same text");
  require(text.size() <= kMostPerByte * code.size() + 1, "the text grows linearly");
  if (!text.empty() && text[0] == '?' && text.size() <= 3) {
    if (text.size() == 1) return 0;
    require(text.size() == 3, "an unknown opcode has two hex digits");
    const int high = hexDigit(text[1]);
    const int low = hexDigit(text[2]);
    require(high >= 0 && low >= 0, "an unknown opcode is shown in hex");
    require(code.find(static_cast<char>(high * 16 + low)) != std::string::npos,
            "an unknown opcode is a byte of the code");
  }
  return 0;
}
