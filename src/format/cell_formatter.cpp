#include "format/cell_formatter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "format/date_time_formats.h"
#include "format/fixed_masks.h"
#include "format/formula_text.h"
#include "format/number_formats.h"
#include "format/numform.h"
#include "format/serial_day.h"
#include "format/text_charset.h"
#include "sheet/label_prefix.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

// Special formats of format type 7, by their digits.
enum SpecialFormat { kPlusMinus = 0, kGeneral = 1, kText = 5, kHidden = 6, kDefault = 15 };

bool isSpecial(int format, int special) {
  return formatType(format) == 7 && formatDigits(format) == special;
}

// The text of a label, aligned in w by its prefix; nothing when its prefix is not one that
// shows. Works on the label's characters, bytes or glyphs alike.
template <class Char>
std::optional<std::basic_string<Char>> alignedLabel(Char prefix, std::basic_string_view<Char> text,
                                                    int w) {
  using Text = std::basic_string<Char>;
  const Char blank = ' ';
  const int length = static_cast<int>(text.size());
  const size_t width = w > 0 ? static_cast<size_t>(w) : 0;
  switch (prefix) {
    case '\'':
      return Text(text);
    case '"':
      // Right-aligned in w, however wide; a longer text keeps its last w characters.
      if (text.size() >= width) return Text(text.substr(text.size() - width));
      return Text(width - text.size(), blank) + Text(text);
    case '^': {
      // Centred; half a blank rounds to the even count, so "Tax" in 8 gets 2 before it.
      // A text two or more characters longer than the column loses as many characters at
      // the front as the negative count says, so its middle shows, w characters in all.
      const int blanks = static_cast<int>(roundHalfEven((w - length) / 2.0));
      Text shown;
      if (blanks >= 0) {
        shown = Text(static_cast<size_t>(blanks), blank) + Text(text);
      } else {
        shown = Text(text.substr(static_cast<size_t>(-blanks)));
      }
      shown.resize(width, blank);
      return shown;
    }
    case '\\': {
      // An empty text has nothing to repeat and shows nothing.
      Text shown;
      if (text.empty()) return shown;
      shown.reserve(width);
      for (size_t i = 0; i < width; ++i) shown.push_back(text[i % text.size()]);
      return shown;
    }
    default:
      return std::nullopt;
  }
}

// A label's prefix and text. A label without a prefix shows nothing by default, as the
// spreadsheet showed it, and its whole text, left-aligned, where the sheet shows everything
// the file holds.
struct LabelParts {
  char prefix;
  std::string_view text;
};
LabelParts labelParts(std::string_view label, bool showAll) {
  if (showAll && !hasLabelPrefix(label)) return {'\'', label};
  return {label[0], label.substr(1)};
}

std::optional<std::string> labelText(std::string_view label, int w, bool showAll) {
  if (label.empty()) return std::nullopt;
  const LabelParts parts = labelParts(label, showAll);
  return alignedLabel<char>(parts.prefix, parts.text, w);
}

// A label in LICS: its glyphs aligned, an accent and its letter taking one position.
std::optional<std::u32string> licsLabelGlyphs(std::string_view label, int w, bool showAll) {
  if (label.empty()) return std::nullopt;
  const LabelParts parts = labelParts(label, showAll);
  const std::u32string glyphs = licsGlyphs(parts.text);
  return alignedLabel<char32_t>(static_cast<uint8_t>(parts.prefix), glyphs, w);
}

// The mask of a number cell's picture; empty for a format that shows none.
std::string pictureMask(const Worksheet& sheet, const CellRecord& cell, int w) {
  const int type = formatType(cell.format);
  const int digits = formatDigits(cell.format);
  // Fixed, scientific, currency and percent all show the fixed form.
  if (type <= 3) return fixedMask(digits, w);
  if (type == 4) return commaMask(digits, w);
  if (type != 7) return {};
  if (digits == kGeneral) return generalMask(cell.kind == CellKind::Integer, w);
  if (digits == kDefault) return lastChars(sheet.defaultMask, w);
  return {};
}

std::string throughMask(const std::string& mask, double value) {
  // NUMFORM's own rules, without its limit on the field: a wide column with many decimals
  // asks for a longer field than it takes, and such a cell still shows its number in full.
  // The mask is parsed once, as a screen of cells is formatted every time it is drawn.
  return formatThroughMask(mask, value);
}

// The text of a number cell, or nothing when its format shows nothing.
std::optional<std::string> numberText(const Worksheet& sheet, const CellRecord& cell, int w) {
  const int special = formatDigits(cell.format);
  if (formatType(cell.format) == 7 && special >= 2 && special <= 4) {
    return dateText(cell.value, special, w);
  }
  const std::string mask = pictureMask(sheet, cell, w);
  if (mask.empty()) return std::nullopt;
  return throughMask(mask, cell.value);
}

// With every format: the text of a number cell in one of the formats the classic set
// leaves out or shows as fixed; nothing for the others, which show as they do there.
std::optional<std::string> fullSetNumberText(const CellRecord& cell, int w) {
  const int type = formatType(cell.format);
  const int digits = formatDigits(cell.format);
  if (type == 7 && isDaySpecial(digits)) return dateText(cell.value, digits, w);
  if (type == 7 && isTimeSpecial(digits)) return timeText(cell.value, digits, w);
  // A column narrowed to 0 keeps what it showed, as for every number format.
  if (w <= 0) return std::nullopt;
  switch (type) {
    case 1:
      return scientificText(cell.value, digits, w);
    case 2:
      return currencyText(cell.value, digits, w);
    case 3:
      return percentText(cell.value, digits, w);
    case 7:
      if (digits == kPlusMinus) return plusMinusText(cell.value, w);
      if (digits == kText) {
        // A number in the text format is shown as general.
        return throughMask(generalMask(cell.kind == CellKind::Integer, w), cell.value);
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

bool fullSetNumberFormat(int format) {
  const int type = formatType(format);
  if (type >= 1 && type <= 3) return true;
  const int digits = formatDigits(format);
  return type == 7 &&
         (digits == kPlusMinus || digits == kText || isDaySpecial(digits) || isTimeSpecial(digits));
}

// The file's own characters that a cell shows, its alignment prefix first: a label, and
// in the full set of formats a formula cell in the text format, whose formula shows as a
// left-aligned label (made into `formula`, which the text then points into). Nothing for
// every other cell. A label's text is read in place: most cells of a sheet are labels.
std::optional<std::string_view> ownTextOf(const Worksheet& sheet, const CellRecord& cell, int row,
                                          int col, std::string& formula) {
  if (sheet.everyFormat && isTextFormat(cell.format)) {
    if (const std::optional<std::string_view> compiled = sheet.formula(row, col)) {
      formula.assign(1, '\'');
      formula += formulaText(*compiled, row, col, sheet.version);
      return formula;
    }
  }
  if (cell.kind != CellKind::Label) return std::nullopt;
  const std::optional<int32_t> number = roundedInt32(cell.value);
  return sheet.labels.label(number ? *number : 0);
}

bool hiddenCell(const Worksheet& sheet, const CellRecord& cell) {
  return sheet.everyFormat && isSpecial(cell.format, kHidden);
}

// The text of a cell in a column w wide; nothing when its text is to stay as it was.
std::optional<std::string> textFor(const Worksheet& sheet, const CellRecord& cell, int row, int col,
                                   int w) {
  if (cell.kind == CellKind::Empty) return std::string();
  // The hidden format hides any cell, a label too; the status line still shows it.
  if (hiddenCell(sheet, cell)) return std::string();
  std::string formula;
  if (const std::optional<std::string_view> own = ownTextOf(sheet, cell, row, col, formula)) {
    // Below 80h LICS and code page 437 agree: such a text is aligned as its bytes.
    if (!sheetTextIsLics(sheet) || isAscii(*own)) return labelText(*own, w, sheet.keptWhole());
    const std::optional<std::u32string> glyphs = licsLabelGlyphs(*own, w, sheet.keptWhole());
    if (!glyphs) return std::nullopt;
    return glyphsToCp437(*glyphs);
  }
  if (sheet.everyFormat && fullSetNumberFormat(cell.format)) return fullSetNumberText(cell, w);
  return numberText(sheet, cell, w);
}

// The cell at (row, col) as it shows: with every format, one in the default format takes
// the sheet's default format, as the spreadsheet showed it. The classic set shows such a
// cell through the default mask instead (numberMask).
CellRecord shownCell(const Worksheet& sheet, int row, int col) {
  CellRecord cell = sheet.cell(row, col);
  if (sheet.everyFormat) cell.format = static_cast<int16_t>(sheet.shownFormat(cell.format));
  return cell;
}

// A text made at the column's width, or, for a column narrowed to 0 whose text stays as
// it was, at the width the column's texts were made at before.
template <class Make>
auto atColumnWidth(const Worksheet& sheet, int col, Make make) -> decltype(make(0)) {
  const Column* column = sheet.column(col);
  const int w = column != nullptr ? std::max(column->width, 0) : 0;
  auto text = make(w);
  if (!text && w == 0 && column != nullptr && column->formattedWidth > 0) {
    text = make(column->formattedWidth);
  }
  return text;
}

// A column the file hides, while it is 0 wide in a sheet shown whole: its cells show
// nothing, on the screen and in copies, where a column the user narrowed to nothing still
// lets its texts land on the next column's place. The exports give such a column its
// width from the file, and with it its texts.
bool hiddenByFile(const Worksheet& sheet, int col) {
  return sheet.keptWhole() && col >= 0 && col <= Worksheet::kLastWholeCol &&
         sheet.hiddenColumns.test(static_cast<size_t>(col)) && sheet.width(col) == 0;
}

}  // namespace

std::optional<std::string> formatCell(const Worksheet& sheet, int row, int col, int width) {
  return textFor(sheet, shownCell(sheet, row, col), row, col, std::max(width, 0));
}

std::string cellText(const Worksheet& sheet, int row, int col) {
  const CellRecord cell = shownCell(sheet, row, col);
  if (cell.kind == CellKind::Empty || hiddenByFile(sheet, col)) return {};
  std::optional<std::string> text =
      atColumnWidth(sheet, col, [&](int w) { return textFor(sheet, cell, row, col, w); });
  return text ? std::move(*text) : std::string();
}

std::string numberMask(const Worksheet& sheet, const CellRecord& given, int width) {
  CellRecord cell = given;
  if (sheet.everyFormat) cell.format = static_cast<int16_t>(sheet.shownFormat(cell.format));
  const int type = formatType(cell.format);
  const int digits = formatDigits(cell.format);
  if (type == 7 && digits >= 2 && digits <= 4) return {};
  if (sheet.everyFormat && (fullSetNumberFormat(cell.format) || isSpecial(cell.format, kHidden))) {
    return {};
  }
  return pictureMask(sheet, cell, width);
}

std::string_view numberCharacters(const Worksheet& sheet, int givenFormat) {
  // What NUMFORM writes (digits, blanks, the sign, the point and the thousands separator,
  // "%" for a number too wide, "D" and its sign for the exponent form, "*" for a mask it
  // cannot take); what a day text adds, its month's name or a column of "*"; and what the
  // forms of every format add: the "E" of scientific notation, the "$" of currency, the
  // "+" and "." of the +/- bar, the clock's ":", AM and PM, the "/" of international days.
  static constexpr std::string_view kPicture = "0123456789 -.,%D+*";
  static constexpr std::string_view kDay = "0123456789-*JanFebMarAprMayJunJulAugSepOctNovDec";
  static constexpr std::string_view kScientific = "0123456789 -+.,E%D*";
  static constexpr std::string_view kCurrency = "0123456789 -+$,.%D*";
  static constexpr std::string_view kPercent = "0123456789 -+.,%D*";
  static constexpr std::string_view kBar = "+-. %";
  static constexpr std::string_view kClock = "0123456789: APM*";
  static constexpr std::string_view kIntlDay = "0123456789/*";
  const int format = sheet.everyFormat ? sheet.shownFormat(givenFormat) : givenFormat;
  const int type = formatType(format);
  const int digits = formatDigits(format);
  if (type == 7 && digits >= 2 && digits <= 4) return kDay;
  if (sheet.everyFormat) {
    if (type == 1) return kScientific;
    if (type == 2) return kCurrency;
    if (type == 3) return kPercent;
    if (type == 7) {
      if (digits == kPlusMinus) return kBar;
      if (digits == kText) return kPicture;
      if (digits == kHidden) return {};
      if (isTimeSpecial(digits)) return kClock;
      if (isDaySpecial(digits)) return kIntlDay;
    }
  }
  if (type <= 4 || (type == 7 && (digits == kGeneral || digits == kDefault))) return kPicture;
  return {};
}

std::u32string cellGlyphs(const Worksheet& sheet, int row, int col) {
  if (sheetTextIsLics(sheet) && !hiddenByFile(sheet, col)) {
    const CellRecord cell = shownCell(sheet, row, col);
    std::string formula;
    const std::optional<std::string_view> own =
        hiddenCell(sheet, cell) ? std::nullopt : ownTextOf(sheet, cell, row, col, formula);
    if (own) {
      std::optional<std::u32string> glyphs = atColumnWidth(
          sheet, col, [&](int w) { return licsLabelGlyphs(*own, w, sheet.keptWhole()); });
      return glyphs ? std::move(*glyphs) : std::u32string();
    }
  }
  return textGlyphs(cellText(sheet, row, col), false);
}

}  // namespace gridly
