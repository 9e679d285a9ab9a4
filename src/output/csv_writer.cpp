#include "output/csv_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "format/dater2a.h"
#include "platform/byte_stream.h"
#include "platform/code_page_437.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

// Bytes gathered before they are handed on.
constexpr size_t kChunkBytes = 64 * 1024;
// The years an ISO date of four digits can hold, from the first of the calendar.
constexpr int kFirstDateYear = 1900;
constexpr int kLastDateYear = 9999;

// Special formats of format type 7 that are dates, and the one that stands for the
// sheet's default format.
constexpr int kFirstDateFormat = 2;  // day-month-year
constexpr int kLastDateFormat = 4;   // month-year
constexpr int kDefaultFormat = 15;

bool isDateFormat(int format) {
  return format >= 0 && formatType(format) == 7 && formatDigits(format) >= kFirstDateFormat &&
         formatDigits(format) <= kLastDateFormat;
}

bool showsAsDate(const Worksheet& sheet, int format) {
  if (formatType(format) == 7 && formatDigits(format) == kDefaultFormat) {
    return isDateFormat(sheet.defaultFormat);
  }
  return isDateFormat(format);
}

// The serial day the date formats show for a value: the nearest whole number, halves to
// the even one, as a 32-bit number; nothing when there is none.
std::optional<int32_t> serialDay(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double rounded = std::round(value);
  if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2.0 * std::round(value / 2.0);
  if (rounded < INT32_MIN || rounded > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(rounded);
}

void appendDigits(int value, int width, std::string& out) {
  char digits[16];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  for (int n = static_cast<int>(end.ptr - digits); n < width; ++n) out.push_back('0');
  out.append(digits, end.ptr);
}

// The ISO date of a serial day; false, with nothing appended, for a value the date formats
// show as no day of 1900-9999 (every serial below 1 shows as 31 December 1899).
bool appendIsoDate(double value, std::string& out) {
  const std::optional<int32_t> serial = serialDay(value);
  if (!serial || *serial < 1) return false;
  const SerialDate date = DATER2A(*serial);
  if (date.year < kFirstDateYear || date.year > kLastDateYear) return false;
  appendDigits(date.year, 4, out);
  out.push_back('-');
  appendDigits(date.month, 2, out);
  out.push_back('-');
  appendDigits(date.day, 2, out);
  return true;
}

void appendNumber(double value, std::string& out) {
  if (std::isnan(value)) {
    out += "NaN";
  } else if (std::isinf(value)) {
    out += value > 0 ? "ERR" : "NA";
  } else {
    char text[64];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    out.append(text, end.ptr);
  }
}

// A label's text, quoted when it holds a comma, a quote or a line end.
void appendLabel(std::string_view label, std::string& out) {
  std::string text;
  text.reserve(label.size());
  for (size_t i = 1; i < label.size(); ++i) appendCp437Utf8(static_cast<uint8_t>(label[i]), text);
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out += text;
    return;
  }
  out.push_back('"');
  for (char ch : text) {
    if (ch == '"') out.push_back('"');
    out.push_back(ch);
  }
  out.push_back('"');
}

bool holdsSomething(const CellRecord& cell) {
  return cell.kind != CellKind::Empty;
}

}  // namespace

void appendCsvField(const Worksheet& sheet, int row, int col, std::string& out) {
  const CellRecord& cell = sheet.cell(row, col);
  switch (cell.kind) {
    case CellKind::Empty:
      return;
    case CellKind::Label: {
      const std::optional<int32_t> number = serialDay(cell.value);
      appendLabel(sheet.labels.label(number ? *number : 0), out);
      return;
    }
    case CellKind::Integer:
    case CellKind::Number:
      if (showsAsDate(sheet, cell.format) && appendIsoDate(cell.value, out)) return;
      appendNumber(cell.value, out);
      return;
  }
}

bool writeCsv(const Worksheet& sheet, WritableFile& out) {
  // The records run from A1 to the last row and column that hold a cell; the cells are
  // all inside the bounds.
  const SheetBounds& b = sheet.bounds;
  int lastRow = -1;
  int lastCol = -1;
  for (int row = b.firstRow; row <= b.lastRow; ++row) {
    for (int col = b.firstCol; col <= b.lastCol; ++col) {
      if (!holdsSomething(sheet.cell(row, col))) continue;
      lastRow = std::max(lastRow, row);
      lastCol = std::max(lastCol, col);
    }
  }
  std::string pending;
  for (int row = 0; row <= lastRow; ++row) {
    const size_t rowStart = pending.size();
    for (int col = 0; col <= lastCol; ++col) {
      if (col > 0) pending.push_back(',');
      appendCsvField(sheet, row, col, pending);
    }
    // An empty line is a record of no fields to most readers (Python's csv module among
    // them), not one empty field: a row of one column that is empty says so in quotes.
    if (pending.size() == rowStart) pending += "\"\"";
    pending.push_back('\n');
    if (pending.size() >= kChunkBytes) {
      if (!out.write(pending)) return false;
      pending.clear();
    }
  }
  return pending.empty() || out.write(pending);
}

}  // namespace gridly
