// LICS, byte by byte: the character of every assigned byte as the reference chart gives it,
// the code page 437 code the screen shows for it (from the code page's own chart), the
// accents put together with the letter after them, and the UTF-8 of a sheet's text.

#include "format/lics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "format/text_charset.h"

namespace gridly {
namespace {

// 80h-FFh as the reference chart lists them: the Unicode code point, 0 where the byte is
// unassigned. Copied from the chart's numbers, not from the program's table.
constexpr char32_t kChart[128] = {
    0x0300, 0x0301, 0x0302, 0x0308, 0x0303, 0,      0,      0,       // 80
    0,      0,      0,      0,      0,      0,      0,      0,       // 88
    0x0300, 0x0301, 0x0302, 0x0308, 0x0303, 0x0131, 0x0331, 0x25B2,  // 90
    0x25BC, 0,      0x00A0, 0x2190, 0,      0,      0,      0,       // 98
    0x0192, 0x00A1, 0x00A2, 0x00A3, 0x201C, 0x00A5, 0x20A7, 0x00A7,  // A0
    0x00A4, 0x00A9, 0x00AA, 0x00AB, 0x0394, 0x03C0, 0x2265, 0x00F7,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x201E, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x2122, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x2264, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x0152,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0178, 0x00DE, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x0153,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FF, 0x00FE, 0,       // F8
};

// The code page 437 code that shows each LICS byte alone, from the code page's chart; '?'
// where the code page has no such character. The accents alone are their spacing forms:
// grave, circumflex and tilde are ASCII, acute and diaeresis are not in the code page.
constexpr uint8_t kScreen[128] = {
    0x60, '?',  0x5E, '?',  0x7E, '?',  '?',  '?',   // 80
    '?',  '?',  '?',  '?',  '?',  '?',  '?',  '?',   // 88
    0x60, '?',  0x5E, '?',  0x7E, '?',  '?',  0x1E,  // 90: dotless i, macron below, up
    0x1F, '?',  0xFF, 0x1B, '?',  '?',  '?',  '?',   // 98: down, no-break space, left
    0x9F, 0xAD, 0x9B, 0x9C, '?',  0x9D, 0x9E, 0x15,  // A0: f hook ... section
    '?',  '?',  0xA6, 0xAE, '?',  0xE3, 0xF2, 0xF6,  // A8: currency, copyright, ordinal ...
    0xF8, 0xF1, 0xFD, '?',  '?',  0xE6, 0x14, 0xFA,  // B0: degree ... pilcrow, middle dot
    '?',  '?',  0xA7, 0xAF, 0xAC, 0xAB, 0xF3, 0xA8,  // B8: trade mark, superscript one ...
    '?',  '?',  '?',  '?',  0x8E, 0x8F, 0x92, 0x80,  // C0: A grave ... C cedilla
    '?',  0x90, '?',  '?',  '?',  '?',  '?',  '?',   // C8: E grave, E acute ...
    '?',  0xA5, '?',  '?',  '?',  '?',  0x99, '?',   // D0: Eth, N tilde ... OE
    '?',  '?',  '?',  '?',  0x9A, '?',  '?',  0xE1,  // D8: O stroke ... sharp s
    0x85, 0xA0, 0x83, '?',  0x84, 0x86, 0x91, 0x87,  // E0
    0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,  // E8
    '?',  0xA4, 0x95, 0xA2, 0x93, '?',  0x94, '?',   // F0
    '?',  0x97, 0xA3, 0x96, 0x81, 0x98, '?',  '?',   // F8
};

bool isAccent(int byte) {
  return (byte >= 0x80 && byte <= 0x84) || (byte >= 0x90 && byte <= 0x94) || byte == 0x96;
}

std::string utf8Of(char32_t ch) {
  std::string out;
  appendGlyphUtf8(ch, out);
  return out;
}

TEST(LicsTest, EveryByteIsTheChartsCharacter) {
  int assigned = 0;
  for (int byte = 0; byte < 0x80; ++byte) {
    EXPECT_EQ(licsToUnicode(static_cast<uint8_t>(byte)), static_cast<char32_t>(byte)) << byte;
  }
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char32_t expected = kChart[byte - 0x80];
    EXPECT_EQ(licsToUnicode(static_cast<uint8_t>(byte)), expected) << std::hex << byte;
    assigned += expected != 0;
  }
  EXPECT_EQ(assigned, 111);  // and the 128 of ASCII: 239 of 256
}

TEST(LicsTest, EveryByteAloneShowsItsCodePageCode) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    const std::u32string glyphs = licsGlyphs(text);
    ASSERT_EQ(glyphs.size(), 1u) << std::hex << byte;
    EXPECT_EQ(glyphToCp437(glyphs[0]), kScreen[byte - 0x80]) << std::hex << byte;
    // Alone an accent is its spacing form, every other assigned byte its character, an
    // unassigned one '?'.
    const char32_t chart = kChart[byte - 0x80];
    if (!isAccent(byte)) {
      EXPECT_EQ(glyphs[0], chart != 0 ? chart : U'?') << std::hex << byte;
    }
  }
}

TEST(LicsTest, BytesBelow80hKeepTheirScreenCodes) {
  for (int byte = 1; byte < 0x80; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    EXPECT_EQ(glyphsToCp437(licsGlyphs(text)), text) << byte;
  }
}

TEST(LicsTest, AccentsGoOverTheLetterAfterThem) {
  struct Case {
    const char* bytes;
    const char* utf8;
    const char* screen;  // code page 437
  };
  const Case cases[] = {
      {"Caf\x91"
       "e",
       "Café", "Caf\x82"},
      {"\x81"
       "E",
       "É", "\x90"},
      {"\x90"
       "a",
       "à", "\x85"},
      {"\x83"
       "U",
       "Ü", "\x9A"},
      {"\x93"
       "u",
       "ü", "\x81"},
      {"ma\x94"
       "nana",
       "mañana",
       "ma\xA4"
       "ana"},
      {"\x84"
       "N",
       "Ñ", "\xA5"},
      {"\x92\x95", "î", "\x8C"},  // the dotless i takes the accent as the i does
      {"\x93\x95", "ï", "\x8B"},
      {"\x92"
       "o",
       "ô", "\x93"},
      {"\x80"
       "A",
       "À", "?"},
      {"\x91"
       "w",
       "ẃ", "?"},  // a single character in Unicode, none in the code page
      {"\x82"
       "W",
       "Ŵ", "?"},
      {"\x96"
       "b",
       "ḇ", "?"},
      {"\x90"
       "q",
       "q\u0300", "?"},  // no single character: the letter and its mark
      {"\x92"
       "x",
       "x\u0302", "?"},
      // An accent before anything but a letter stands alone, in its spacing form.
      {"\x91", "´", "?"},
      {"a\x90", "a`", "a`"},
      {"\x92 ", "^ ", "^ "},
      {"\x84"
       "5",
       "~5", "~5"},
      {"\x83\x81"
       "e",
       "¨é", "?\x82"},
      {"\x96", "\u02CD", "?"},
      // Letters that are one byte: what the code page lacks is '?' on the screen only.
      {"\xA3"
       "5 \xD7uvre \xDD \xFD",
       "£5 Œuvre Ÿ ÿ",
       "\x9C"
       "5 ?uvre ? \x98"},
      {"\x85\x9C\xFF", "???", "???"},
  };
  for (const Case& c : cases) {
    std::string utf8;
    appendGlyphsUtf8(licsGlyphs(c.bytes), utf8);
    EXPECT_EQ(utf8, c.utf8) << c.bytes;
    EXPECT_EQ(glyphsToCp437(licsGlyphs(c.bytes)), c.screen) << c.bytes;
  }
}

TEST(LicsTest, TheVersionAndTheSettingChooseTheCharacterSet) {
  const std::string bytes =
      "\xA3\x81";  // LICS: pound and an acute; code page 437: u acute, u umlaut
  EXPECT_EQ(sheetTextUtf8(bytes, 0x0406, true), "£´");
  EXPECT_EQ(sheetTextUtf8(bytes, 0x0405, true), "£´");
  EXPECT_EQ(sheetTextUtf8(bytes, 0x0404, true), "úü");
  EXPECT_EQ(sheetTextUtf8(bytes, 0x0406, false), "úü");
  EXPECT_EQ(sheetTextUtf8("", 0x0406, true), "");
  EXPECT_EQ(utf8Of(U'Œ'), "Œ");
}

// The chart above against the reference file it was copied from, where that file is at
// hand (beside the real worksheet files).
TEST(LicsTest, TheChartIsTheReferencesChart) {
  const std::filesystem::path chart =
      std::filesystem::path(GRIDLY_REALDATA_DIR).parent_path() / "reference" / "lics.txt";
  std::ifstream in(chart);
  if (!in) GTEST_SKIP() << "no LICS chart at " << chart;
  int lines = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string byteText, codeText;
    fields >> byteText >> codeText;
    const int byte = std::stoi(byteText, nullptr, 16);
    const char32_t code = codeText == "-" ? 0 : std::stoul(codeText.substr(2), nullptr, 16);
    ASSERT_GE(byte, 0x80);
    EXPECT_EQ(kChart[byte - 0x80], code) << line;
    ++lines;
  }
  EXPECT_EQ(lines, 128);
}

}  // namespace
}  // namespace gridly
