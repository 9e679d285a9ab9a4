#include "output/csv_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "format/date_time_formats.h"
#include "format/dater2a.h"
#include "format/serial_day.h"
#include "format/text_charset.h"
#include "output/chunked_writer.h"
#include "platform/byte_stream.h"
#include "sheet/label_prefix.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

// The years an ISO date of four digits can hold, from the first of the calendar.
constexpr int kFirstDateYear = 1900;
constexpr int kLastDateYear = 9999;

// The special format of a cell as it shows: its own, or for a cell in the default format
// the sheet's, as the grid shows it with every format; -1 for a format that is no special
// one.
int shownSpecial(const Worksheet& sheet, int format) {
  format = sheet.shownFormat(format);
  if (formatType(format) != 7) return -1;
  return formatDigits(format);
}

void appendDigits(int value, int width, std::string& out) {
  char digits[16];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  for (int n = static_cast<int>(end.ptr - digits); n < width; ++n) out.push_back('0');
  out.append(digits, end.ptr);
}

// The ISO date of a serial day; false, with nothing appended, for a serial that is no day
// of 1900-9999 (every serial below 1 shows as 31 December 1899).
bool appendIsoDate(int32_t serial, std::string& out) {
  if (serial < 1) return false;
  const SerialDate date = DATER2A(serial);
  if (date.year < kFirstDateYear || date.year > kLastDateYear) return false;
  appendDigits(date.year, 4, out);
  out.push_back('-');
  appendDigits(date.month, 2, out);
  out.push_back('-');
  appendDigits(date.day, 2, out);
  return true;
}

// A value in a time format: the time of day "HH:MM:SS" below 1, the day and time
// "YYYY-MM-DDTHH:MM:SS" from 1 on, both to the nearest second (so a value that rounds up
// to a whole day has its day: 0.9999999 is 1900-01-01T00:00:00, not a day off); false,
// with nothing appended, for a value that is neither (negative, no number, or past the
// year 9999).
bool appendIsoTime(double value, std::string& out) {
  if (!std::isfinite(value) || value < 0) return false;
  const DayTime split = splitDayTime(value);
  std::string text;
  if (split.day >= 1) {
    if (split.day > INT32_MAX || !appendIsoDate(static_cast<int32_t>(split.day), text)) {
      return false;
    }
    text.push_back('T');
  }
  appendDigits(split.seconds / 3600, 2, text);
  text.push_back(':');
  appendDigits(split.seconds / 60 % 60, 2, text);
  text.push_back(':');
  appendDigits(split.seconds % 60, 2, text);
  out += text;
  return true;
}

// A number cell as its format gives it: a day as an ISO date, a time as an ISO time.
bool appendDateOrTime(const Worksheet& sheet, const CellRecord& cell, std::string& out) {
  const int special = shownSpecial(sheet, cell.format);
  if (isDaySpecial(special)) {
    const std::optional<int32_t> serial = roundedInt32(cell.value);
    return serial && appendIsoDate(*serial, out);
  }
  return isTimeSpecial(special) && appendIsoTime(cell.value, out);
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

// Printable ASCII reads the same in every character set: most labels are such, and need
// no turning into UTF-8.
bool printableAscii(std::string_view text) {
  for (const char ch : text) {
    if (ch < 0x20 || ch > 0x7E) return false;
  }
  return true;
}

// A label's text, quoted when it holds a comma, a quote or a line end.
void appendLabel(const Worksheet& sheet, std::string_view label, std::string& out) {
  const std::string_view bytes = labelBody(label);
  const bool ascii = printableAscii(bytes);
  const std::string converted =
      ascii ? std::string()
            : sheetTextUtf8(bytes, sheet.version, sheet.everyFormat && sheet.licsText);
  const std::string_view text = ascii ? bytes : std::string_view(converted);
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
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
      const std::optional<int32_t> number = roundedInt32(cell.value);
      appendLabel(sheet, sheet.labels.label(number ? *number : 0), out);
      return;
    }
    case CellKind::Integer:
    case CellKind::Number:
      if (appendDateOrTime(sheet, cell, out)) return;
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
  ChunkedWriter writer(out);
  std::string& pending = writer.pending();
  for (int row = 0; row <= lastRow && writer.ok(); ++row) {
    const size_t rowStart = pending.size();
    for (int col = 0; col <= lastCol; ++col) {
      if (col > 0) pending.push_back(',');
      appendCsvField(sheet, row, col, pending);
    }
    // An empty line is a record of no fields to most readers (Python's csv module among
    // them), not one empty field: a row of one column that is empty says so in quotes.
    if (pending.size() == rowStart) pending += "\"\"";
    pending.push_back('\n');
    writer.flushIfFull();
  }
  return writer.flush();
}

}  // namespace gridly
