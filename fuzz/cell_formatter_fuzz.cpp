// formatCell over any cell record, column width and label text. Labels keep to their
// column where their prefix says so, number masks give texts as long as the mask unless
// the number does not fit, dates look like dates, and formats that show nothing leave the
// text the cell showed before alone. Cells outside the sheet show nothing.
//
// Input: kind, format byte, width (16 bits), value (8 bytes), default decimals, flags, then
// the label text with its prefix.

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

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  FuzzInput input(data, size);
  const int kindChoice = input.byte() % 4;
  const uint8_t format = input.byte();
  const int width = input.int16() % 1000;
  double value = input.real();
  const int defaultDigits = input.byte() % 16;
  const uint8_t flags = input.byte();
  const std::string label = input.rest();

  Worksheet sheet;
  sheet.sizeWorksheet(SheetBounds{0, 0, 0, 0});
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
  const std::string shown = formatCell(sheet, cell, width).value_or(kOldText);
  const int w = std::max(width, 0);
  // An empty cell is all zero, whatever format it was given.
  require(cell.kind == kind && (kind == CellKind::Empty || cell.format == format),
          "the cell keeps its kind and format");
  switch (kind) {
    case CellKind::Empty:
      require(shown.empty(), "an empty cell shows nothing");
      break;
    case CellKind::Label: {
      // Label numbers round to the nearest whole number, halves to the even one.
      const bool ours = (flags & 1) || (std::isfinite(value) && std::nearbyint(value) == 1);
      checkLabel(ours ? label : std::string(), w, shown);
      break;
    }
    case CellKind::Integer:
    case CellKind::Number:
      checkNumber(sheet, cell, w, shown);
      break;
  }
  return 0;
}
