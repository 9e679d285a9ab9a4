#include "format/lics.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/code_page_437.h"

namespace gridly {

namespace {

constexpr char32_t kGrave = 0x0300;
constexpr char32_t kAcute = 0x0301;
constexpr char32_t kCircumflex = 0x0302;
constexpr char32_t kDiaeresis = 0x0308;
constexpr char32_t kTilde = 0x0303;
constexpr char32_t kMacronBelow = 0x0331;
constexpr char32_t kDotlessI = 0x0131;

// 80h-FFh; 0 where LICS assigns nothing.
// clang-format off
constexpr char32_t kHighHalf[128] = {
    /* 80 */ kGrave, kAcute, kCircumflex, kDiaeresis, kTilde, 0, 0, 0,
    /* 88 */ 0, 0, 0, 0, 0, 0, 0, 0,
    /* 90 */ kGrave, kAcute, kCircumflex, kDiaeresis, kTilde, kDotlessI, kMacronBelow, U'▲',
    /* 98 */ U'▼', 0, 0x00A0, U'←', 0, 0, 0, 0,
    /* A0 */ U'ƒ', U'¡', U'¢', U'£', U'“', U'¥', U'₧', U'§',
    /* A8 */ U'¤', U'©', U'ª', U'«', U'Δ', U'π', U'≥', U'÷',
    /* B0 */ U'°', U'±', U'²', U'³', U'„', U'µ', U'¶', U'·',
    /* B8 */ U'™', U'¹', U'º', U'»', U'¼', U'½', U'≤', U'¿',
    /* C0 */ U'À', U'Á', U'Â', U'Ã', U'Ä', U'Å', U'Æ', U'Ç',
    /* C8 */ U'È', U'É', U'Ê', U'Ë', U'Ì', U'Í', U'Î', U'Ï',
    /* D0 */ U'Ð', U'Ñ', U'Ò', U'Ó', U'Ô', U'Õ', U'Ö', U'Œ',
    /* D8 */ U'Ø', U'Ù', U'Ú', U'Û', U'Ü', U'Ÿ', U'Þ', U'ß',
    /* E0 */ U'à', U'á', U'â', U'ã', U'ä', U'å', U'æ', U'ç',
    /* E8 */ U'è', U'é', U'ê', U'ë', U'ì', U'í', U'î', U'ï',
    /* F0 */ U'ð', U'ñ', U'ò', U'ó', U'ô', U'õ', U'ö', U'œ',
    /* F8 */ U'ø', U'ù', U'ú', U'û', U'ü', U'ÿ', U'þ', 0,
};
// clang-format on

// The marks in the order of their numbers in a glyph (1 to 6), with the character each
// shows alone.
struct Mark {
  char32_t combining;
  char32_t spacing;
};
constexpr Mark kMarks[] = {
    {kGrave, U'`'},     {kAcute, U'´'}, {kCircumflex, U'^'},
    {kDiaeresis, U'¨'}, {kTilde, U'~'}, {kMacronBelow, 0x02CD},
};
constexpr int kMarkShift = 24;
constexpr Glyph kLetterBits = (Glyph{1} << kMarkShift) - 1;

// Unicode's canonical compositions of the letters with the marks, sorted by mark and
// letter; a letter and mark not listed have no single character.
struct Composition {
  char32_t mark;
  char32_t letter;
  char32_t composed;
  constexpr bool operator<(const Composition& other) const {
    return mark != other.mark ? mark < other.mark : letter < other.letter;
  }
};
// clang-format off
constexpr Composition kCompositions[] = {
    {kGrave, U'A', U'À'}, {kGrave, U'E', U'È'}, {kGrave, U'I', U'Ì'}, {kGrave, U'N', U'Ǹ'},
    {kGrave, U'O', U'Ò'}, {kGrave, U'U', U'Ù'}, {kGrave, U'W', U'Ẁ'}, {kGrave, U'Y', U'Ỳ'},
    {kGrave, U'a', U'à'}, {kGrave, U'e', U'è'}, {kGrave, U'i', U'ì'}, {kGrave, U'n', U'ǹ'},
    {kGrave, U'o', U'ò'}, {kGrave, U'u', U'ù'}, {kGrave, U'w', U'ẁ'}, {kGrave, U'y', U'ỳ'},
    {kAcute, U'A', U'Á'}, {kAcute, U'C', U'Ć'}, {kAcute, U'E', U'É'}, {kAcute, U'G', U'Ǵ'},
    {kAcute, U'I', U'Í'}, {kAcute, U'K', U'Ḱ'}, {kAcute, U'L', U'Ĺ'}, {kAcute, U'M', U'Ḿ'},
    {kAcute, U'N', U'Ń'}, {kAcute, U'O', U'Ó'}, {kAcute, U'P', U'Ṕ'}, {kAcute, U'R', U'Ŕ'},
    {kAcute, U'S', U'Ś'}, {kAcute, U'U', U'Ú'}, {kAcute, U'W', U'Ẃ'}, {kAcute, U'Y', U'Ý'},
    {kAcute, U'Z', U'Ź'}, {kAcute, U'a', U'á'}, {kAcute, U'c', U'ć'}, {kAcute, U'e', U'é'},
    {kAcute, U'g', U'ǵ'}, {kAcute, U'i', U'í'}, {kAcute, U'k', U'ḱ'}, {kAcute, U'l', U'ĺ'},
    {kAcute, U'm', U'ḿ'}, {kAcute, U'n', U'ń'}, {kAcute, U'o', U'ó'}, {kAcute, U'p', U'ṕ'},
    {kAcute, U'r', U'ŕ'}, {kAcute, U's', U'ś'}, {kAcute, U'u', U'ú'}, {kAcute, U'w', U'ẃ'},
    {kAcute, U'y', U'ý'}, {kAcute, U'z', U'ź'},
    {kCircumflex, U'A', U'Â'}, {kCircumflex, U'C', U'Ĉ'}, {kCircumflex, U'E', U'Ê'},
    {kCircumflex, U'G', U'Ĝ'}, {kCircumflex, U'H', U'Ĥ'}, {kCircumflex, U'I', U'Î'},
    {kCircumflex, U'J', U'Ĵ'}, {kCircumflex, U'O', U'Ô'}, {kCircumflex, U'S', U'Ŝ'},
    {kCircumflex, U'U', U'Û'}, {kCircumflex, U'W', U'Ŵ'}, {kCircumflex, U'Y', U'Ŷ'},
    {kCircumflex, U'Z', U'Ẑ'}, {kCircumflex, U'a', U'â'}, {kCircumflex, U'c', U'ĉ'},
    {kCircumflex, U'e', U'ê'}, {kCircumflex, U'g', U'ĝ'}, {kCircumflex, U'h', U'ĥ'},
    {kCircumflex, U'i', U'î'}, {kCircumflex, U'j', U'ĵ'}, {kCircumflex, U'o', U'ô'},
    {kCircumflex, U's', U'ŝ'}, {kCircumflex, U'u', U'û'}, {kCircumflex, U'w', U'ŵ'},
    {kCircumflex, U'y', U'ŷ'}, {kCircumflex, U'z', U'ẑ'},
    {kTilde, U'A', U'Ã'}, {kTilde, U'E', U'Ẽ'}, {kTilde, U'I', U'Ĩ'}, {kTilde, U'N', U'Ñ'},
    {kTilde, U'O', U'Õ'}, {kTilde, U'U', U'Ũ'}, {kTilde, U'V', U'Ṽ'}, {kTilde, U'Y', U'Ỹ'},
    {kTilde, U'a', U'ã'}, {kTilde, U'e', U'ẽ'}, {kTilde, U'i', U'ĩ'}, {kTilde, U'n', U'ñ'},
    {kTilde, U'o', U'õ'}, {kTilde, U'u', U'ũ'}, {kTilde, U'v', U'ṽ'}, {kTilde, U'y', U'ỹ'},
    {kDiaeresis, U'A', U'Ä'}, {kDiaeresis, U'E', U'Ë'}, {kDiaeresis, U'H', U'Ḧ'},
    {kDiaeresis, U'I', U'Ï'}, {kDiaeresis, U'O', U'Ö'}, {kDiaeresis, U'U', U'Ü'},
    {kDiaeresis, U'W', U'Ẅ'}, {kDiaeresis, U'X', U'Ẍ'}, {kDiaeresis, U'Y', U'Ÿ'},
    {kDiaeresis, U'a', U'ä'}, {kDiaeresis, U'e', U'ë'}, {kDiaeresis, U'h', U'ḧ'},
    {kDiaeresis, U'i', U'ï'}, {kDiaeresis, U'o', U'ö'}, {kDiaeresis, U't', U'ẗ'},
    {kDiaeresis, U'u', U'ü'}, {kDiaeresis, U'w', U'ẅ'}, {kDiaeresis, U'x', U'ẍ'},
    {kDiaeresis, U'y', U'ÿ'},
    {kMacronBelow, U'B', U'Ḇ'}, {kMacronBelow, U'D', U'Ḏ'}, {kMacronBelow, U'K', U'Ḵ'},
    {kMacronBelow, U'L', U'Ḻ'}, {kMacronBelow, U'N', U'Ṉ'}, {kMacronBelow, U'R', U'Ṟ'},
    {kMacronBelow, U'T', U'Ṯ'}, {kMacronBelow, U'Z', U'Ẕ'}, {kMacronBelow, U'b', U'ḇ'},
    {kMacronBelow, U'd', U'ḏ'}, {kMacronBelow, U'h', U'ẖ'}, {kMacronBelow, U'k', U'ḵ'},
    {kMacronBelow, U'l', U'ḻ'}, {kMacronBelow, U'n', U'ṉ'}, {kMacronBelow, U'r', U'ṟ'},
    {kMacronBelow, U't', U'ṯ'}, {kMacronBelow, U'z', U'ẕ'},
};
// clang-format on
constexpr bool compositionsSorted() {
  for (size_t i = 1; i < std::size(kCompositions); ++i) {
    if (!(kCompositions[i - 1] < kCompositions[i])) return false;
  }
  return true;
}
static_assert(compositionsSorted(), "the compositions are looked up by binary search");

// The number (1-6) of an accent byte's mark; 0 for any other byte.
int markNumber(uint8_t byte) {
  if ((byte >= 0x80 && byte <= 0x84) || (byte >= 0x90 && byte <= 0x94)) return (byte & 0x0F) + 1;
  return byte == 0x96 ? 6 : 0;
}

bool isLetter(uint8_t byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == 0x95;
}

Glyph composed(int mark, uint8_t letter) {
  const char32_t combining = kMarks[mark - 1].combining;
  // The dotless i is there to carry an accent: under one it is the i.
  const char32_t base = letter == 0x95 ? U'i' : letter;
  const Composition key{combining, base, 0};
  const Composition* end = std::end(kCompositions);
  const Composition* found = std::lower_bound(std::begin(kCompositions), end, key);
  if (found != end && found->mark == combining && found->letter == base) return found->composed;
  return (static_cast<Glyph>(mark) << kMarkShift) | licsToUnicode(letter);
}

// Code page 437 codes for the characters that only its control codes show (1-31, 127),
// which the code page's own look-up leaves out because typed characters never mean them.
uint8_t controlCodeShowing(char32_t ch) {
  for (int code = 1; code < 0x20; ++code) {
    if (cp437ToUnicode(static_cast<uint8_t>(code)) == ch) return static_cast<uint8_t>(code);
  }
  return cp437ToUnicode(0x7F) == ch ? 0x7F : '?';
}

}  // namespace

char32_t licsToUnicode(uint8_t byte) {
  return byte < 0x80 ? byte : kHighHalf[byte - 0x80];
}

std::u32string licsGlyphs(std::string_view bytes) {
  std::u32string glyphs;
  glyphs.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    if (byte < 0x80) {
      glyphs.push_back(cp437ToUnicode(byte));
      continue;
    }
    if (const int mark = markNumber(byte)) {
      if (i + 1 < bytes.size() && isLetter(static_cast<uint8_t>(bytes[i + 1]))) {
        glyphs.push_back(composed(mark, static_cast<uint8_t>(bytes[++i])));
      } else {
        glyphs.push_back(kMarks[mark - 1].spacing);
      }
      continue;
    }
    const char32_t ch = licsToUnicode(byte);
    glyphs.push_back(ch != 0 ? ch : U'?');
  }
  return glyphs;
}

void appendGlyphUtf8(Glyph glyph, std::string& out) {
  const int mark = static_cast<int>(glyph >> kMarkShift);
  if (mark < 1 || mark > static_cast<int>(std::size(kMarks))) {
    appendUtf8(glyph, out);
    return;
  }
  appendUtf8(glyph & kLetterBits, out);
  appendUtf8(kMarks[mark - 1].combining, out);
}

uint8_t glyphToCp437(Glyph glyph) {
  if (glyph >= 0x20 && glyph < 0x7F) return static_cast<uint8_t>(glyph);
  if (glyph >> kMarkShift) return '?';
  const int code = unicodeToCp437(glyph);
  return code >= 0 ? static_cast<uint8_t>(code) : controlCodeShowing(glyph);
}

}  // namespace gridly
