#include "output/xlsx_sheet_name.h"

#include "files/host_text.h"
#include "platform/code_page_437.h"

namespace gridly {

namespace {

constexpr size_t kLongestName = 31;

bool forbidden(char32_t ch) {
  switch (ch) {
    case ':':
    case '\\':
    case '/':
    case '?':
    case '*':
    case '[':
    case ']':
      return true;
    default:
      // Control characters, and the two that XML cannot carry.
      return ch < 0x20 || ch == 0x7F || ch == 0xFFFE || ch == 0xFFFF;
  }
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string excelSheetName(std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  // A name that is all extension (".profile") keeps it: there is nothing else to name it.
  const std::string_view stem =
      dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
  std::u32string characters;
  forEachHostCharacter(stem, [&](char32_t ch) {
    characters.push_back(ch == kNotUtf8 || forbidden(ch) ? U'_' : ch);
  });
  while (!characters.empty() && characters.front() == U'\'') characters.erase(0, 1);
  // Excel counts in UTF-16 units: a character beyond the first 65536 takes two.
  size_t units = 0;
  size_t kept = 0;
  while (kept < characters.size() && units + (characters[kept] > 0xFFFF ? 2 : 1) <= kLongestName) {
    units += characters[kept] > 0xFFFF ? 2 : 1;
    ++kept;
  }
  characters.resize(kept);
  // Cutting may bare an apostrophe at the end.
  while (!characters.empty() && characters.back() == U'\'') characters.pop_back();
  std::string name;
  for (char32_t ch : characters) appendUtf8(ch, name);
  if (name.empty()) return "Sheet1";
  if (equalIgnoringAsciiCase(name, "History")) name += "_";
  return name;
}

}  // namespace gridly
