#include "files/host_letter_case.h"

#include "files/host_text.h"
#include "platform/code_page_437.h"

namespace gridly {

namespace {

// The character in upper case when the code page holds it in both cases, else itself. A
// character that only shares a glyph with another (Greek beta with the sharp s) stays apart
// from it.
char32_t upperCaseOf(char32_t ch) {
  const int code = ch < 0x80 ? static_cast<int>(ch) : unicodeToCp437(ch);
  if (code < 0) return ch;
  const uint8_t upper = upperCaseCp437(static_cast<uint8_t>(code));
  return upper == code ? ch : cp437ToUnicode(upper);
}

}  // namespace

bool sameHostTextIgnoringCase(std::string_view a, std::string_view b) {
  // Both letters of every pair take the same number of bytes in UTF-8, so texts of other
  // lengths differ; most names of a folder are told apart here.
  if (a.size() != b.size()) return false;
  size_t atA = 0, atB = 0;
  while (atA < a.size() && atB < b.size()) {
    const size_t fromA = atA, fromB = atB;
    const char32_t chA = nextHostCharacter(a, atA);
    const char32_t chB = nextHostCharacter(b, atB);
    if (chA == kNotUtf8 || chB == kNotUtf8) {
      if (a.substr(fromA, atA - fromA) != b.substr(fromB, atB - fromB)) return false;
    } else if (chA != chB && upperCaseOf(chA) != upperCaseOf(chB)) {
      return false;
    }
  }
  return atA == a.size() && atB == b.size();
}

bool sameCp437TextIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && cp437TextInUpperCase(a) == cp437TextInUpperCase(b);
}

std::string cp437TextInUpperCase(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = static_cast<char>(upperCaseCp437(static_cast<uint8_t>(ch)));
  return upper;
}

}  // namespace gridly
