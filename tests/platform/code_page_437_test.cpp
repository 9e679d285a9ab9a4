#include "platform/code_page_437.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <locale.h>
#include <wctype.h>

namespace gridly {
namespace {

// The C library's own code page 437 converter, as an independent reference for the upper
// half (it maps the lower half to control codes, not to the screen's glyphs).
std::string libcUtf8Of(uint8_t code) {
  iconv_t cd = iconv_open("UTF-8", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  char in = static_cast<char>(code);
  char out[8] = {};
  char* inPtr = &in;
  char* outPtr = out;
  size_t inLeft = 1, outLeft = sizeof(out);
  iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  return std::string(out, outPtr);
}

TEST(CodePage437Test, TheUpperHalfMatchesTheCLibrary) {
  if (libcUtf8Of(0x80).empty()) GTEST_SKIP() << "the C library has no CP437 converter";
  for (int code = 0x80; code <= 0xFE; ++code) {
    std::string ours;
    appendCp437Utf8(static_cast<uint8_t>(code), ours);
    EXPECT_EQ(ours, libcUtf8Of(static_cast<uint8_t>(code))) << code;
  }
}

TEST(CodePage437Test, ControlCodesShowTheirPcGlyphs) {
  const std::pair<uint8_t, char32_t> cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x02, U'\u263B'}, {0x07, U'\u2022'}, {0x0A, U'\u25D9'},
      {0x0D, U'\u266A'}, {0x10, U'\u25BA'}, {0x13, U'\u203C'}, {0x18, U'\u2191'}, {0x1B, U'\u2190'},
      {0x1F, U'\u25BC'}, {0x7F, U'\u2302'}, {0xFF, U' '},
  };
  for (auto [code, ch] : cases) EXPECT_EQ(cp437ToUnicode(code), ch) << int(code);
}

TEST(CodePage437Test, TypedCharactersFindTheirCodes) {
  const std::pair<char32_t, int> cases[] = {
      {U'a', 'a'},       {U'~', '~'},       {U'\u00E9', 0x82}, {U'\u00DF', 0xE1}, {U'\u03B2', 0xE1},
      {U'\u2126', 0xEA}, {U'\u00A3', 0x9C}, {U'\u2592', 0xB1}, {U'\u00A0', 0xFF}, {U'\u20AC', -1},
      {U'\u263A', -1},   {U'\u2302', -1},   {U'\u2191', -1},   {U'\t', -1},       {U'\u00C0', -1},
  };
  for (auto [ch, code] : cases) EXPECT_EQ(unicodeToCp437(ch), code) << uint32_t(ch);
  for (int code = 0x80; code <= 0xFE; ++code) {
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(code))), code);
  }
}

TEST(CodePage437Test, LettersOfBothCasesTurnUpperCase) {
  const std::pair<uint8_t, uint8_t> cases[] = {
      {'a', 'A'},
      {'z', 'Z'},
      {'A', 'A'},
      {'@', '@'},
      {'{', '{'},
      {0x82, 0x90},
      {0x90, 0x90},
      {0x81, 0x9A},
      {0x87, 0x80},
      {0xA4, 0xA5},
      {0x86, 0x8F},
      {0x91, 0x92},
      {0x84, 0x8E},
      {0x94, 0x99},
      {0xE5, 0xE4},
      {0xED, 0xE8},
      {0x9A, 0x9A},
      // No upper-case glyph: a grave, e circumflex, y umlaut, sharp s, micro sign, pi.
      {0x85, 0x85},
      {0x88, 0x88},
      {0x98, 0x98},
      {0xE1, 0xE1},
      {0xE6, 0xE6},
      {0xE3, 0xE3},
  };
  for (auto [code, upper] : cases) EXPECT_EQ(upperCaseCp437(code), upper) << int(code);
}

// The C library's Unicode case mapping, as an independent reference: a code turns into the
// code of its glyph's upper case, when the code page has that glyph.
TEST(CodePage437Test, UpperCaseMatchesTheCLibrarysUnicodeCases) {
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8 == static_cast<locale_t>(0)) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int code = 0x20; code <= 0xFE; ++code) {
    if (code == 0x7F) continue;
    const auto glyph = static_cast<wint_t>(cp437ToUnicode(static_cast<uint8_t>(code)));
    const int upper = unicodeToCp437(static_cast<char32_t>(towupper_l(glyph, utf8)));
    const int expected = upper < 0 ? code : upper;
    EXPECT_EQ(upperCaseCp437(static_cast<uint8_t>(code)), expected) << code;
  }
  freelocale(utf8);
}

TEST(CodePage437Test, AsciiStandInsArePrintable) {
  for (int code = 0; code < 256; ++code) {
    const char c = cp437AsciiStandIn(static_cast<uint8_t>(code));
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << code;
    if (code >= 0x20 && code < 0x7F) {
      EXPECT_EQ(c, code);
    }
  }
}

}  // namespace
}  // namespace gridly
