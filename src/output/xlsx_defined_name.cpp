#include "output/xlsx_defined_name.h"

#include "format/lics.h"
#include "format/text_charset.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

bool isAsciiLetter(char32_t ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
bool isDigit(char32_t ch) {
  return ch >= '0' && ch <= '9';
}

// The letters beyond ASCII that the two character sets of the files can give: Latin (with
// the accented letters LICS composes), and the Greek of code page 437. Symbols (£, ©, box
// drawing) and an accent that stands alone are no letters, nor is a glyph that carries its
// accent apart (one whose letter Unicode has no single character for).
bool isOtherLetter(char32_t ch) {
  if (ch == 0xAA || ch == 0xB5 || ch == 0xBA) return true;
  if (ch >= 0xC0 && ch <= 0x24F) return ch != 0xD7 && ch != 0xF7;
  if (ch >= 0x391 && ch <= 0x3C9) return ch != 0x3A2 && (ch <= 0x3A9 || ch >= 0x3B1);
  return ch >= 0x1E00 && ch <= 0x1EFF;
}

// The letter as Excel compares names, which ignores letter case: upper case, for the
// letters isOtherLetter takes.
char32_t folded(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
  if (ch < 0x80) return ch;
  if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return ch - 0x20;
  switch (ch) {
    case 0xFF:
      return 0x178;  // ÿ, Ÿ
    case 0xB5:
      return 0x39C;  // the micro sign is the Greek mu
    case 0x131:
      return 'I';  // the dotless i
    case 0x17F:
      return 'S';  // the long s
    case 0x192:
      return 0x191;  // ƒ
    case 0x3C2:
      return 0x3A3;  // the final sigma
    default:
      break;
  }
  // Latin Extended-A and Additional pair their letters capital first (but for two runs of
  // Latin Extended-A, and the letters Additional has in one case only).
  const bool oddIsSmall = (ch >= 0x100 && ch <= 0x12F) || (ch >= 0x132 && ch <= 0x137) ||
                          (ch >= 0x14A && ch <= 0x177) || (ch >= 0x1F4 && ch <= 0x1F5) ||
                          (ch >= 0x1F8 && ch <= 0x1FF) || (ch >= 0x1E00 && ch <= 0x1E95) ||
                          (ch >= 0x1EA0 && ch <= 0x1EFF);
  if (oddIsSmall) return ch & ~char32_t{1};
  const bool evenIsSmall = (ch >= 0x139 && ch <= 0x148) || (ch >= 0x179 && ch <= 0x17E);
  if (evenIsSmall && (ch & 1) == 0) return ch - 1;
  if (ch >= 0x3B1 && ch <= 0x3C9) return ch - 0x20;
  return ch;
}

std::u32string foldedName(const std::u32string& name) {
  std::u32string key = name;
  for (char32_t& ch : key) ch = folded(ch);
  return key;
}

}  // namespace

bool readsAsExcelCell(std::string_view name) {
  size_t letters = 0;
  while (letters < name.size() && isAsciiLetter(static_cast<unsigned char>(name[letters])))
    ++letters;
  const std::string_view digits = name.substr(letters);
  bool allDigits = !digits.empty();
  for (const char ch : digits) allDigits = allDigits && isDigit(static_cast<unsigned char>(ch));
  if (letters >= 1 && letters <= 3 && allDigits) {
    std::string column(name.substr(0, letters));
    for (char& ch : column) ch = static_cast<char>(ch & ~0x20);
    const bool withinColumns = letters < 3 || column <= "XFD";
    // Excel reads "A01" as A1. A row of 0 is none, but such a name is set apart all the
    // same rather than trusted to every reader.
    const size_t significant = digits.find_first_not_of('0');
    const std::string_view row =
        significant == std::string_view::npos ? std::string_view{} : digits.substr(significant);
    if (withinColumns && (row.size() < 7 || (row.size() == 7 && row <= "1048576"))) return true;
  }
  // R1C1 forms: R and C, each with or without a number after it.
  size_t at = 0;
  const auto letterAt = [&](char upper) {
    if (at >= name.size() || (name[at] & ~0x20) != upper) return false;
    ++at;
    while (at < name.size() && isDigit(static_cast<unsigned char>(name[at]))) ++at;
    return true;
  };
  const bool row = letterAt('R');
  const bool col = letterAt('C');
  return (row || col) && at == name.size();
}

std::optional<std::string> ExcelNames::add(std::string_view name, int version, bool lics) {
  if (name.empty()) return std::nullopt;
  for (const char ch : name) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
  }
  const std::u32string glyphs = textGlyphs(name, versionKeepsLics(version, lics));
  std::u32string excel;
  for (const Glyph glyph : glyphs) {
    const bool first = excel.empty();
    const bool kept = isAsciiLetter(glyph) || isDigit(glyph) || glyph == '_' || glyph == '.' ||
                      (glyph == '\\' && first) || isOtherLetter(glyph);
    excel.push_back(kept ? glyph : U'_');
  }
  // A lone backslash is no name of Excel's; as the start of one it is.
  if (excel == U"\\") excel = U"_";
  const char32_t front = excel[0];
  const bool startsWell =
      isAsciiLetter(front) || front == '_' || front == '\\' || isOtherLetter(front);
  std::u32string key = foldedName(excel);
  // "_xlnm." begins Excel's own names; libxlsxwriter, which sorts the names, also looks for
  // it inside a name, and two names it then takes for one would fail the workbook.
  for (size_t at = key.find(U"_XLNM."); at != std::u32string::npos; at = key.find(U"_XLNM.", at)) {
    excel[at + 5] = U'_';
    key[at + 5] = U'_';
  }
  std::string ascii;
  for (const char32_t ch : key) ascii.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
  const bool reserved = readsAsExcelCell(ascii) || key == U"TRUE" || key == U"FALSE";
  if (!startsWell || reserved) {
    excel.insert(excel.begin(), U'_');
    key.insert(key.begin(), U'_');
  }
  std::u32string unique = excel;
  std::u32string uniqueKey = key;
  if (taken_.count(key) != 0) {
    int& number = nextNumber_.try_emplace(key, 2).first->second;
    do {
      std::string suffix = "_";
      suffix += std::to_string(number++);
      unique = excel + std::u32string(suffix.begin(), suffix.end());
      uniqueKey = key + std::u32string(suffix.begin(), suffix.end());
    } while (taken_.count(uniqueKey) != 0);
  }
  taken_.insert(uniqueKey);
  std::string utf8;
  appendGlyphsUtf8(unique, utf8);
  return utf8;
}

std::string excelNameFormula(const std::string& sheetName, const std::optional<SheetBounds>& area) {
  if (!area) return "=#REF!";
  std::string quoted = "'";
  for (const char ch : sheetName) {
    if (ch == '\'') quoted.push_back('\'');
    quoted.push_back(ch);
  }
  quoted += "'!";
  const auto corner = [](int row, int col) {
    std::string text = "$";
    text += columnNameFor(col);
    text += '$';
    text += std::to_string(row + 1);
    return text;
  };
  std::string formula = "=";
  formula += quoted;
  formula += corner(area->firstRow, area->firstCol);
  if (area->firstRow != area->lastRow || area->firstCol != area->lastCol) {
    formula += ':';
    formula += corner(area->lastRow, area->lastCol);
  }
  return formula;
}

}  // namespace gridly
