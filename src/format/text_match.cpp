#include "format/text_match.h"

#include <array>
#include <cstdint>

#include "platform/code_page_437.h"

namespace gridly {

namespace {

using FoldTable = std::array<uint8_t, 256>;

FoldTable makeFoldTable() {
  FoldTable table{};
  for (int code = 0; code < 256; ++code) {
    table[static_cast<size_t>(code)] = upperCaseCp437(static_cast<uint8_t>(code));
  }
  return table;
}

// Every cell of a large sheet is compared, so the case of a byte is a table look-up.
const FoldTable& foldTable() {
  static const FoldTable table = makeFoldTable();
  return table;
}

}  // namespace

TextMatch::TextMatch(std::string_view wanted) : wanted_(wanted), folded_(wanted) {
  const FoldTable& fold = foldTable();
  for (char& ch : folded_) ch = static_cast<char>(fold[static_cast<uint8_t>(ch)]);
}

bool TextMatch::holdsOnly(std::string_view characters) const {
  const FoldTable& fold = foldTable();
  std::array<bool, 256> known{};
  for (char ch : characters) known[fold[static_cast<uint8_t>(ch)]] = true;
  for (char ch : folded_) {
    if (!known[static_cast<uint8_t>(ch)]) return false;
  }
  return true;
}

bool TextMatch::foundIn(std::string_view text) const {
  const size_t length = folded_.size();
  if (length == 0) return true;
  if (text.size() < length) return false;
  const FoldTable& fold = foldTable();
  const auto first = static_cast<uint8_t>(folded_[0]);
  const size_t lastStart = text.size() - length;
  for (size_t start = 0; start <= lastStart; ++start) {
    if (fold[static_cast<uint8_t>(text[start])] != first) continue;
    size_t i = 1;
    while (i < length &&
           fold[static_cast<uint8_t>(text[start + i])] == static_cast<uint8_t>(folded_[i])) {
      ++i;
    }
    if (i == length) return true;
  }
  return false;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const FoldTable& fold = foldTable();
  for (size_t i = 0; i < a.size(); ++i) {
    if (fold[static_cast<uint8_t>(a[i])] != fold[static_cast<uint8_t>(b[i])]) return false;
  }
  return true;
}

}  // namespace gridly
