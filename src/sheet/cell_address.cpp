/*
 * Converts between a typed address and a 0-based row and column. Parsing is one pass from left to
 * right over the trimmed text (optional $, letters, optional $, digits), and it succeeds only if
 * that pass uses up the text.
 */
#include "sheet/cell_address.h"

#include <climits>

#include "sheet/worksheet.h"

namespace gridly {

namespace {

bool isLetter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

int letterValue(char ch) {
  return (ch >= 'a' ? ch - 'a' : ch - 'A') + 1;
}

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<CellAddress> parseCellAddress(std::string_view text) {
  text = trimmed(text);
  size_t at = 0;
  if (at < text.size() && text[at] == '$') ++at;
  const size_t lettersStart = at;
  int col = 0;  // bijective base 26: A is 1, Z 26, AA 27
  while (at < text.size() && isLetter(text[at])) {
    // Past two letters it is no address, however many follow.
    if (at - lettersStart < 2) col = col * 26 + letterValue(text[at]);
    ++at;
  }
  const size_t letters = at - lettersStart;
  if (letters == 0 || letters > 2) return std::nullopt;
  if (at < text.size() && text[at] == '$') ++at;
  const size_t digitsStart = at;
  int row = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    const int digit = text[at] - '0';
    // Stops at INT_MAX instead of overflowing: with a 32-bit int, 214748364 followed by 8 is above
    // the bound (2147483647 - 8) / 10 = 214748363. Further digits leave it there.
    row = row > (INT_MAX - digit) / 10 ? INT_MAX : row * 10 + digit;
    ++at;
  }
  if (at == digitsStart || at != text.size() || row == 0) return std::nullopt;
  // "IV8192" has column 9 * 26 + 22 = 256, giving row 8191, column 255.
  return CellAddress{row - 1, col - 1};
}

std::string cellAddressText(int row, int col) {
  return columnNameFor(col) + std::to_string(row + 1);
}

}  // namespace gridly
