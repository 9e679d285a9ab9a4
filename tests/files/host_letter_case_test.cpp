#include "files/host_letter_case.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace gridly {
namespace {

// The process locale (the tests run in C and C.UTF-8) must not change a single answer.
class LocaleSetting {
 public:
  explicit LocaleSetting(const char* name) : before_(std::setlocale(LC_ALL, nullptr)) {
    applied_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~LocaleSetting() { std::setlocale(LC_ALL, before_.c_str()); }
  bool applied() const { return applied_; }

 private:
  std::string before_;
  bool applied_ = false;
};

struct NamePair {
  std::string a, b;
  bool same;
};

// Each pair compared both ways round, in each locale the tests run in.
template <size_t N>
void expectBothWays(bool (*same)(std::string_view, std::string_view), const NamePair (&cases)[N]) {
  for (const char* locale : {"C", "C.UTF-8"}) {
    LocaleSetting setting(locale);
    if (!setting.applied()) continue;
    for (const NamePair& c : cases) {
      EXPECT_EQ(same(c.a, c.b), c.same) << c.a << " | " << c.b << " in " << locale;
      EXPECT_EQ(same(c.b, c.a), c.same) << c.b << " | " << c.a << " in " << locale;
    }
  }
}

TEST(HostLetterCaseTest, HostNamesInUtf8) {
  const NamePair cases[] = {
      {"café.wk1", "CAFÉ.WK1", true},
      {"CAFÉ.WK1", "café.wk1", true},
      {"Café.Wk1", "cAFÉ.wK1", true},
      {"über.wk1", "ÜBER.WK1", true},
      {"mañana", "MAÑANA", true},
      {"åæç", "ÅÆÇ", true},
      {"äö", "ÄÖ", true},
      {"σφ", "ΣΦ", true},
      {"café.wk1", "CAFE.WK1", false},  // another letter
      {"café.wk1", "CAFé.WK1", true},   // only a-z differ
      // The code page has a grave, but not A grave; nor both cases of the sharp s.
      {"àla.wk1", "ÀLA.WK1", false},
      {"ß", "ẞ", false},
      // Greek beta shares the sharp s's glyph, and is still another letter.
      {"ß", "β", false},
      // A letter the code page lacks is only itself.
      {"x€y.wk1", "X€Y.WK1", true},
      {"x€y.wk1", "x¤y.wk1", false},
      {"x€y.wk1", "x_y.wk1", false},
      {"д", "Д", false},
      // A byte that is no UTF-8 matches only itself.
      {"a\xFF", "A\xFF", true},
      {"a\xFF", "a\xFE", false},
      {"\xC3\xA9\xFF", "\xC3\x89\xFF", true},
      {"caf\x82", "caf\x90", false},
      {"café", "caf\x82", false},
      {"abc", "abcd", false},
      {"", "", true},
  };
  expectBothWays(sameHostTextIgnoringCase, cases);
}

TEST(HostLetterCaseTest, NamesInCodePageGlyphs) {
  const NamePair cases[] = {
      {"caf\x82.wk1", "CAF\x90.WK1", true},
      {"\x81-ber", "\x9A-BER", true},
      {"\x87\xA4\x86\x91\x84\x94\xE5\xED", "\x80\xA5\x8F\x92\x8E\x99\xE4\xE8", true},
      {"\x85", "A", false},     // a grave is no A
      {"\x85", "\x83", false},  // nor a circumflex
      {"\xE1", "\xE1", true},
      {"caf\x82", "CAFE", false},
      {"?", "_", false},
      {"ab", "abc", false},
  };
  expectBothWays(sameCp437TextIgnoringCase, cases);
}

}  // namespace
}  // namespace gridly
