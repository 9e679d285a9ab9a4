#include "platform/code_page_437.h"

#include <gtest/gtest.h>
#include <iconv.h>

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
