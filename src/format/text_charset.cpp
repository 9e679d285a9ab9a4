#include "format/text_charset.h"

#include "platform/code_page_437.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

constexpr int kSymphonyVersion = 0x0405;
constexpr int kRelease2Version = 0x0406;

}  // namespace

bool versionKeepsLics(int version, bool licsOn) {
  return licsOn && (version == kSymphonyVersion || version == kRelease2Version);
}

bool sheetTextIsLics(const Worksheet& sheet) {
  return sheet.everyFormat && versionKeepsLics(sheet.version, sheet.licsText);
}

bool isAscii(std::string_view text) {
  for (const char ch : text) {
    if (static_cast<uint8_t>(ch) >= 0x80) return false;
  }
  return true;
}

std::u32string textGlyphs(std::string_view text, bool lics) {
  if (lics) return licsGlyphs(text);
  std::u32string glyphs;
  glyphs.reserve(text.size());
  for (const char ch : text) glyphs.push_back(cp437ToUnicode(static_cast<uint8_t>(ch)));
  return glyphs;
}

std::string glyphsToCp437(std::u32string_view glyphs) {
  std::string text;
  text.reserve(glyphs.size());
  for (const Glyph glyph : glyphs) text.push_back(static_cast<char>(glyphToCp437(glyph)));
  return text;
}

void appendGlyphsUtf8(std::u32string_view glyphs, std::string& out) {
  for (const Glyph glyph : glyphs) appendGlyphUtf8(glyph, out);
}

std::string screenText(const Worksheet& sheet, std::string_view text) {
  // Below 80h the two sets agree, and the bytes go to the screen as they are.
  if (!sheetTextIsLics(sheet) || isAscii(text)) return std::string(text);
  return glyphsToCp437(licsGlyphs(text));
}

std::string sheetTextUtf8(std::string_view text, int version, bool licsOn) {
  std::string out;
  out.reserve(text.size());
  if (versionKeepsLics(version, licsOn)) {
    appendGlyphsUtf8(licsGlyphs(text), out);
  } else {
    for (const char ch : text) appendCp437Utf8(static_cast<uint8_t>(ch), out);
  }
  return out;
}

}  // namespace gridly
