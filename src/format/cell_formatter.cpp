#include "format/cell_formatter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "format/dater2a.h"
#include "format/int_to_text.h"
#include "format/non_finite.h"
#include "format/numform.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

constexpr std::string_view kDigitTemplate = "###############";
constexpr std::string_view kCommaTemplate = "###,###,###,###";
constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

// Dates are shown with a 16-bit year.
constexpr int kLastShownYear = 32767;

// Special formats of format type 7, by their digits.
enum SpecialFormat {
  kGeneral = 1,
  kDayMonthYear = 2,
  kDayMonth = 3,
  kMonthYear = 4,
  kDefault = 15
};

// The last w characters of a text: all of it when it is not longer, nothing when w <= 0.
std::string lastChars(std::string_view text, int w) {
  if (w <= 0) return {};
  const size_t width = static_cast<size_t>(w);
  if (text.size() <= width) return std::string(text);
  return std::string(text.substr(text.size() - width));
}

// "." and d '#', or nothing for d = 0.
std::string decimalPart(int digits) {
  if (digits <= 0) return {};
  std::string part(".");
  part += kDigitTemplate.substr(0, static_cast<size_t>(digits));
  return part;
}

double roundHalfEven(double x) {
  if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
  return std::round(x);
}

// A double as a 32-bit whole number, halves to even; nothing when it is no number or lies
// outside the range.
std::optional<int32_t> roundedInt32(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = roundHalfEven(value);
  if (rounded < INT32_MIN || rounded > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

std::string padLeft(std::string_view text, int w) {
  const size_t width = w > 0 ? static_cast<size_t>(w) : 0;
  if (text.size() >= width) return std::string(text);
  return std::string(width - text.size(), ' ') + std::string(text);
}

// The text of a label cell, or nothing when its prefix is not one that shows.
std::optional<std::string> labelText(std::string_view label, int w) {
  if (label.empty()) return std::nullopt;
  const char prefix = label[0];
  const std::string_view text = std::string_view(label).substr(1);
  const int length = static_cast<int>(text.size());
  const size_t width = w > 0 ? static_cast<size_t>(w) : 0;
  switch (prefix) {
    case '\'':
      return std::string(text);
    case '"':
      // Right-aligned in w, however wide; a longer text keeps its last w characters.
      return lastChars(padLeft(text, w), w);
    case '^': {
      // Centred; half a blank rounds to the even count, so "Tax" in 8 gets 2 before it.
      // A text two or more characters longer than the column loses as many characters at
      // the front as the negative count says, so its middle shows, w characters in all.
      const int blanks = static_cast<int>(roundHalfEven((w - length) / 2.0));
      std::string shown;
      if (blanks >= 0) {
        shown = std::string(static_cast<size_t>(blanks), ' ') + std::string(text);
      } else {
        shown = std::string(text.substr(static_cast<size_t>(-blanks)));
      }
      shown.resize(width, ' ');
      return shown;
    }
    case '\\': {
      // An empty text has nothing to repeat and shows nothing.
      std::string shown;
      if (text.empty()) return shown;
      shown.reserve(width);
      for (size_t i = 0; i < width; ++i) shown.push_back(text[i % text.size()]);
      return shown;
    }
    default:
      return std::nullopt;
  }
}

// A day text such as "01-Mar-1900", "01-Mar" or "Mar-1900". ERR, NA and NaN show their
// word right-aligned in the column; a value that is no day the calendar can show (no
// 32-bit serial, or a year past 32767) shows a column of '*', as spreadsheets show a
// number too large for its column.
std::string dateText(double value, int special, int w) {
  if (!std::isfinite(value)) return padLeft(nonFiniteWord(value), w);
  const std::optional<int32_t> serial = roundedInt32(value);
  if (!serial) return std::string(w > 0 ? static_cast<size_t>(w) : 0, '*');
  const SerialDate date = DATER2A(*serial);
  if (date.year > kLastShownYear) return std::string(w > 0 ? static_cast<size_t>(w) : 0, '*');

  std::string day = intToText(date.day);
  if (day.size() < 2) day.insert(day.begin(), '0');
  const std::string month(kMonthNames.substr(static_cast<size_t>(3 * (date.month - 1)), 3));
  const std::string year = intToText(date.year);
  if (special == kDayMonthYear) return day + "-" + month + "-" + year;
  if (special == kDayMonth) return day + "-" + month;
  return month + "-" + year;
}

}  // namespace

std::string numberMask(const Worksheet& sheet, const CellRecord& cell, int w) {
  const int type = formatType(cell.format);
  const int digits = formatDigits(cell.format);
  if (type <= 3) {
    // Fixed, scientific, currency and percent all show the fixed form.
    return lastChars(std::string(kDigitTemplate) + decimalPart(digits), w);
  }
  if (type == 4) {
    std::string mask = lastChars(std::string(kCommaTemplate) + decimalPart(digits), w);
    if (!mask.empty() && mask[0] == ',') mask[0] = ' ';
    return mask;
  }
  if (type != 7) return {};
  if (digits == kGeneral) {
    if (cell.kind == CellKind::Integer) return lastChars(kDigitTemplate, w);
    return lastChars(std::string(kDigitTemplate) + decimalPart(1), w);
  }
  if (digits == kDefault) return lastChars(sheet.defaultMask, w);
  return {};
}

bool isDateFormat(int format) {
  const int digits = formatDigits(format);
  return formatType(format) == 7 &&
         (digits == kDayMonthYear || digits == kDayMonth || digits == kMonthYear);
}

namespace {

// The text of a number cell, or nothing when its format shows nothing.
std::optional<std::string> numberText(const Worksheet& sheet, const CellRecord& cell, int w) {
  if (isDateFormat(cell.format)) return dateText(cell.value, formatDigits(cell.format), w);
  const std::string mask = numberMask(sheet, cell, w);
  if (mask.empty()) return std::nullopt;
  // A wide column with many decimals asks for a longer field than NUMFORM takes; the
  // rules themselves need no limit, so such a cell still shows its number in full. (For
  // a mask NUMFORM takes, its text is this one: the mask is not taken apart twice more.)
  return formatThroughMask(mask, cell.value);
}

// The text of a cell in a column w wide; nothing when its text is to stay as it was.
std::optional<std::string> textFor(const Worksheet& sheet, const CellRecord& cell, int w) {
  switch (cell.kind) {
    case CellKind::Empty:
      return std::string();
    case CellKind::Label: {
      const std::optional<int32_t> number = roundedInt32(cell.value);
      return labelText(sheet.labels.label(number ? *number : 0), w);
    }
    case CellKind::Integer:
    case CellKind::Number:
      return numberText(sheet, cell, w);
  }
  return std::nullopt;
}

}  // namespace

std::string_view numberCharacters(int format) {
  // What NUMFORM writes (digits, blanks, the sign, the point and the thousands separator,
  // "%" for a number too wide, "D" and its sign for the exponent form, "*" for a mask it
  // cannot take), and what a day text adds: its month's name, or a column of "*".
  static constexpr std::string_view kPicture = "0123456789 -.,%D+*";
  static constexpr std::string_view kDay = "0123456789-*JanFebMarAprMayJunJulAugSepOctNovDec";
  if (isDateFormat(format)) return kDay;
  const int type = formatType(format);
  const int digits = formatDigits(format);
  if (type <= 4 || (type == 7 && (digits == kGeneral || digits == kDefault))) return kPicture;
  return {};
}

void formatCell(Worksheet& sheet, int row, int col) {
  std::optional<std::string> text =
      textFor(sheet, sheet.cell(row, col), std::max(sheet.width(col), 0));
  if (text) sheet.setDisplayText(row, col, std::move(*text));
}

void formatSheet(Worksheet& sheet) {
  const SheetBounds& bounds = sheet.bounds;
  if (sheet.keptWhole()) {
    for (int col = bounds.firstCol; col <= bounds.lastCol; ++col) formatColumn(sheet, col);
    return;
  }
  for (int row = bounds.firstRow; row <= bounds.lastRow; ++row) {
    for (int col = bounds.firstCol; col <= bounds.lastCol; ++col) formatCell(sheet, row, col);
  }
}

void formatColumn(Worksheet& sheet, int col) {
  const SheetBounds& bounds = sheet.bounds;
  if (!sheet.keptWhole()) {
    for (int row = bounds.firstRow; row <= bounds.lastRow; ++row) formatCell(sheet, row, col);
    return;
  }
  // Formatting at width 0 leaves a number's text as it was; what it was is the text made at
  // the last width above 0, so that width is all a column needs to remember.
  Column* column = sheet.column(col);
  if (column != nullptr && column->width > 0) column->formattedWidth = column->width;
}

std::string cellText(const Worksheet& sheet, int row, int col) {
  if (!sheet.keptWhole()) return sheet.displayText(row, col);
  const CellRecord cell = sheet.cell(row, col);
  if (cell.kind == CellKind::Empty) return {};
  const Column* column = sheet.column(col);
  const int w = column != nullptr ? std::max(column->width, 0) : 0;
  std::optional<std::string> text = textFor(sheet, cell, w);
  if (!text && w == 0 && column != nullptr && column->formattedWidth > 0) {
    text = textFor(sheet, cell, column->formattedWidth);
  }
  return text ? std::move(*text) : std::string();
}

}  // namespace gridly
