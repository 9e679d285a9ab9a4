// formatCell over any cell record, column width and label text. Labels keep to their
// column where their prefix says so, number masks give texts as long as the mask unless
// the number does not fit, dates look like dates, and formats that show nothing leave the
// text the cell showed before alone. Cells outside the sheet show nothing. A sheet that
// shows every format shows hidden cells as nothing, times and international dates as such,
// and its other new formats as long as the column unless the number does not fit; its LICS
// labels keep to their column as the others do, an accent and its letter taking one place.
//
// Input: kind (bits 0-1; bit 2 every format, bit 3 a release 1A file, bit 4 LICS off),
// format byte, width (16 bits), value (8 bytes), the sheet's default format (its low bits
// the default decimals), flags, then the label text with its prefix.

#include <cmath>
#include <string>
#include <string_view>

#include "format/cell_formatter.h"
#include "fuzz_input.h"
#include "sheet/worksheet.h"

namespace gridly::fuzz {
namespace {

const std::string kOldText = "\x01old\x02";
constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";

// The sheet's default mask as the reader builds it from WINDOW1's decimals.
std::string defaultMaskFor(int digits) {
  std::string mask = "############";
  if (digits > 0) mask += "." + std::string(static_cast<size_t>(std::min(digits, 12)), '#');
  return mask.substr(mask.size() > 16 ? mask.size() - 16 : 0);
}

bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

bool isMonth(std::string_view text) {
  if (text.size() != 3) return false;
  for (size_t i = 0; i < kMonths.size(); i += 3) {
    if (kMonths.substr(i, 3) == text) return true;
  }
  return false;
}

bool isDay(std::string_view text) {
  if (text.size() != 2 || !isDigit(text[0]) || !isDigit(text[1])) return false;
  const int day = (text[0] - '0') * 10 + (text[1] - '0');
  return day >= 1 && day <= 31;
}

bool isYear(std::string_view text) {
  if (text.empty() || text.size() > 5) return false;
  for (char ch : text) {
    if (!isDigit(ch)) return false;
  }
  return text[0] != '0';
}

void checkLabel(const std::string& label, int w, const std::string& shown) {
  const size_t width = static_cast<size_t>(w);
  if (label.empty()) {
    require(shown == kOldText, "an empty label leaves the text alone");
    return;
  }
  const std::string text = label.substr(1);
  switch (label[0]) {
    case '\'':
      require(shown == text, "a left-aligned label shows its text");
      return;
    case '"': {
      require(shown.size() <= width, "a right-aligned label keeps to its column");
      const size_t tail = std::min(text.size(), shown.size());
      require(shown.compare(shown.size() - tail, tail, text, text.size() - tail, tail) == 0,
              "a right-aligned label ends in its text");
      require(shown.find_first_not_of(' ') >= shown.size() - tail,
              "a right-aligned label has only blanks in front");
      return;
    }
    case '^':
      require(shown.size() <= width, "a centred label keeps to its column");
      if (text.size() <= width) {
        require(shown.find(text) != std::string::npos, "a centred label that fits shows whole");
      }
      return;
    case '\\':
      require(shown.size() <= width, "a repeating label keeps to its column");
      if (text.empty()) return;
      require(shown.size() == width, "a repeating label fills its column");
      for (size_t i = 0; i < shown.size(); ++i) {
        require(shown[i] == text[i % text.size()], "a repeating label repeats its text");
      }
      return;
    default:
      require(shown == kOldText, "a label of another prefix leaves the text alone");
  }
}

std::string_view nonFiniteWord(double value) {
  return std::isnan(value) ? "NaN" : value > 0 ? "ERR" : "NA";
}

void checkDate(int special, double value, int w, const std::string& shown) {
  if (!std::isfinite(value)) {
    const std::string_view word = nonFiniteWord(value);
    require(shown.size() >= word.size() &&
                std::string_view(shown).substr(shown.size() - word.size()) == word,
            "a date that is no number shows its word");
    return;
  }
  if (shown == std::string(static_cast<size_t>(w), '*')) return;
  const std::string_view text = shown;
  if (special == 2) {
    const size_t second = text.find('-', 3);
    require(text.size() >= 8 && text[2] == '-' && second == 6 && isDay(text.substr(0, 2)) &&
                isMonth(text.substr(3, 3)) && isYear(text.substr(7)),
            "day-month-year reads DD-MMM-YYYY");
  } else if (special == 3) {
    require(
        text.size() == 6 && text[2] == '-' && isDay(text.substr(0, 2)) && isMonth(text.substr(3)),
        "day-month reads DD-MMM");
  } else {
    require(
        text.size() >= 5 && text[3] == '-' && isMonth(text.substr(0, 3)) && isYear(text.substr(4)),
        "month-year reads MMM-YYYY");
  }
}

// How long the mask of a number cell is, or 0 for a format that shows no mask.
size_t maskLength(const Worksheet& sheet, const CellRecord& cell, int w) {
  const int type = formatType(cell.format);
  const int digits = formatDigits(cell.format);
  size_t full = 0;
  if (type <= 4) {
    full = 15 + (digits > 0 ? static_cast<size_t>(digits) + 1 : 0);
  } else if (type == 7 && digits == 1) {
    full = cell.kind == CellKind::Integer ? 15 : 17;
  } else if (type == 7 && digits == 15) {
    full = sheet.defaultMask.size();
  }
  return std::min(full, static_cast<size_t>(w));
}

void checkNumber(const Worksheet& sheet, const CellRecord& cell, int w, const std::string& shown) {
  const int type = formatType(cell.format);
  const int digits = formatDigits(cell.format);
  if (type == 7 && digits >= 2 && digits <= 4) {
    checkDate(digits, cell.value, w, shown);
    return;
  }
  const size_t length = maskLength(sheet, cell, w);
  if (length == 0) {
    require(shown == kOldText, "a format that shows nothing leaves the text alone");
    return;
  }
  if (!std::isfinite(cell.value)) {
    require(shown.find(nonFiniteWord(cell.value)) != std::string::npos,
            "a value that is no number shows its word");
    return;
  }
  if (shown.find('%') == std::string::npos) {
    require(shown.size() == length, "a number that fits is as long as its mask");
  } else {
    require(shown.size() > length, "a number that does not fit is longer than its mask");
  }
}

// A LICS label: as many places as its glyphs at most, one for each byte or fewer.
void checkLicsLabel(const std::string& label, int w, const std::string& shown) {
  const size_t width = static_cast<size_t>(w);
  if (label.empty()) {
    require(shown == kOldText, "an empty label leaves the text alone");
    return;
  }
  const size_t bytes = label.size() - 1;
  switch (label[0]) {
    case '\'':
      require(shown.size() <= bytes, "a left-aligned LICS label has a place for each glyph");
      return;
    case '"':
    case '^':
      require(shown.size() <= width, "an aligned LICS label keeps to its column");
      return;
    case '\\':
      require(shown.size() == (bytes == 0 ? 0 : width), "a repeating LICS label fills its column");
      return;
    default:
      require(shown == kOldText, "a label of another prefix leaves the text alone");
  }
}

bool twoDigits(std::string_view text, int highest) {
  if (text.size() != 2 || !isDigit(text[0]) || !isDigit(text[1])) return false;
  return (text[0] - '0') * 10 + (text[1] - '0') <= highest;
}

void checkWord(double value, int w, const std::string& shown) {
  const std::string_view word = nonFiniteWord(value);
  const size_t width = static_cast<size_t>(w);
  require(shown.size() >= word.size() &&
              std::string_view(shown).substr(shown.size() - word.size()) == word,
          "a value that is no number shows its word");
  require(shown.size() <= std::max(width, word.size() + 1), "the word keeps to its column");
  require(shown.find_first_not_of(' ') + 1 >= shown.size() - word.size(),
          "blanks or a % stand before the word");
}

// A text that fits is as long as its field; one that does not starts with "%" (after the
// blank a comma mask may leave in front) and is longer.
void checkFitted(size_t field, const std::string& shown) {
  const size_t first = shown.find_first_not_of(' ');
  if (first != std::string::npos && shown[first] == '%') {
    require(shown.size() > field, "a number that does not fit is longer than its field");
  } else {
    require(shown.size() == field, "a number that fits fills its field");
  }
}

// The field of a number in a format of the full set: the fixed mask's for scientific, one
// more than the mask of the width less one for currency and percent (their sign), the
// general mask's for a number in the text format.
size_t fullSetField(const CellRecord& cell, int w) {
  const int type = formatType(cell.format);
  const int digits = formatDigits(cell.format);
  const size_t width = static_cast<size_t>(w);
  const size_t decimals = digits > 0 ? static_cast<size_t>(digits) + 1 : 0;
  if (type == 1) return std::min(width, 15 + decimals);
  if (type == 2 || type == 3) return std::min(width, 16 + decimals);
  return std::min(width, static_cast<size_t>(cell.kind == CellKind::Integer ? 15 : 17));
}

// The formats only a sheet that shows every format shows; false for the others.
bool checkFullSet(const CellRecord& cell, int w, const std::string& shown) {
  const int type = formatType(cell.format);
  const int digits = formatDigits(cell.format);
  if (type == 7 && digits == 6) {
    require(shown.empty(), "a hidden cell shows nothing");
    return true;
  }
  if (cell.kind == CellKind::Label) return false;
  const bool time = type == 7 && (digits == 7 || digits == 8 || digits == 11 || digits == 12);
  const bool intlDate = type == 7 && (digits == 9 || digits == 10);
  if (time || intlDate) {
    if (!std::isfinite(cell.value)) {
      checkWord(cell.value, w, shown);
      return true;
    }
    const std::string_view text = shown;
    if (intlDate) {
      if (shown == std::string(static_cast<size_t>(w), '*')) return true;
      require(text.size() >= 5 && text[2] == '/' && twoDigits(text.substr(0, 2), 12) &&
                  isDay(text.substr(3, 2)),
              "an international date starts MM/DD");
      require(digits == 10 ? text.size() == 5 : text[5] == '/' && isYear(text.substr(6)),
              "the long international date ends in its year");
      return true;
    }
    const bool clock12 = digits == 7 || digits == 8;
    const bool seconds = digits == 7 || digits == 11;
    const size_t length = 5 + (seconds ? 3 : 0) + (clock12 ? 3 : 0);
    require(text.size() == length && text[2] == ':', "a time reads HH:MM");
    require(clock12 ? twoDigits(text.substr(0, 2), 12) && text.substr(0, 2) != "00"
                    : twoDigits(text.substr(0, 2), 23),
            "a time's hour is on its clock");
    require(twoDigits(text.substr(3, 2), 59), "a time's minute is 00-59");
    if (seconds) require(text[5] == ':' && twoDigits(text.substr(6, 2), 59), "then :SS");
    if (clock12) {
      const std::string_view half = text.substr(text.size() - 3);
      require(half == " AM" || half == " PM", "a 12-hour time ends in AM or PM");
    }
    return true;
  }
  const bool own = (type >= 1 && type <= 3) || (type == 7 && (digits == 0 || digits == 5));
  if (!own) return false;
  if (w == 0) {
    require(shown == kOldText, "a column of width 0 keeps its text");
    return true;
  }
  if (!std::isfinite(cell.value)) {
    checkWord(cell.value, w, shown);
    return true;
  }
  if (type == 7 && digits == 0) {
    require(shown.size() == static_cast<size_t>(w), "a +/- bar fills its column");
    require(shown.find_first_not_of("+-.% ") == std::string::npos, "a bar is of + - . and %");
    return true;
  }
  checkFitted(fullSetField(cell, w), shown);
  return true;
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  FuzzInput input(data, size);
  const uint8_t kindByte = input.byte();
  const int kindChoice = kindByte % 4;
  const bool everyFormat = (kindByte & 4) != 0;
  const uint8_t format = input.byte();
  const int width = input.int16() % 1000;
  double value = input.real();
  // The sheet's default format byte, as WINDOW1 gives it; its digits make the default mask.
  const uint8_t defaultFormat = input.byte();
  const int defaultDigits = defaultFormat % 16;
  const uint8_t flags = input.byte();
  const std::string label = input.rest();

  Worksheet sheet;
  sheet.sizeWorksheet(SheetBounds{0, 0, 0, 0});
  sheet.everyFormat = everyFormat;
  sheet.version = (kindByte & 8) ? 0x0404 : 0x0406;
  sheet.licsText = (kindByte & 16) == 0;
  const bool lics = everyFormat && sheet.version == 0x0406 && sheet.licsText;
  sheet.defaultFormat = defaultFormat;
  sheet.defaultDigits = defaultDigits;
  sheet.defaultMask = defaultMaskFor(defaultDigits);
  sheet.column(0)->width = width;
  const CellKind kinds[] = {CellKind::Empty, CellKind::Integer, CellKind::Number, CellKind::Label};
  const CellKind kind = kinds[kindChoice];
  if (kind == CellKind::Label) {
    const int number = sheet.labels.addLabel(label);
    if (flags & 1) value = number;  // otherwise any number, most of them no label's
  }
  sheet.setCell(0, 0, CellRecord{kind, format, value});

  // Cells outside the sheet are no cells.
  require(cellText(sheet, -1, 0).empty() && cellText(sheet, 0, 1 + (flags >> 1)).empty(),
          "a cell outside the sheet shows nothing");

  const CellRecord cell = sheet.cell(0, 0);
  const std::string shown = formatCell(sheet, 0, 0, width).value_or(kOldText);
  const int w = std::max(width, 0);
  // An empty cell is all zero, whatever format it was given.
  require(cell.kind == kind && (kind == CellKind::Empty || cell.format == format),
          "the cell keeps its kind and format");
  // With every format a cell in the default format shows as one in the sheet's default.
  CellRecord asShown = cell;
  if (everyFormat) asShown.format = static_cast<int16_t>(sheet.shownFormat(cell.format));
  switch (kind) {
    case CellKind::Empty:
      require(shown.empty(), "an empty cell shows nothing");
      break;
    case CellKind::Label: {
      if (everyFormat && checkFullSet(asShown, w, shown)) break;
      // Label numbers round to the nearest whole number, halves to the even one.
      const bool ours = (flags & 1) || (std::isfinite(value) && std::nearbyint(value) == 1);
      const std::string text = ours ? label : std::string();
      bool ascii = true;
      for (const char ch : text) ascii = ascii && static_cast<uint8_t>(ch) < 0x80;
      if (lics && !ascii) {
        checkLicsLabel(text, w, shown);
      } else {
        checkLabel(text, w, shown);
      }
      break;
    }
    case CellKind::Integer:
    case CellKind::Number:
      if (everyFormat && checkFullSet(asShown, w, shown)) break;
      checkNumber(sheet, asShown, w, shown);
      break;
  }
  return 0;
}
