#pragma once
// Records that a sheet kept whole reads and the plain writer has no call for: FORMULA
// records with a compiled body of the test's choosing, the STRING record of a string
// formula, and Symphony's WINDOW record. Each returns the bytes of one whole record.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "worksheet_writer.h"

namespace gridly::whole_sheet_records {

constexpr int kWindow = 0x32;
constexpr int kString = 0x33;

/// Symphony window types (the WINDOW record's byte 79).
constexpr uint8_t kSheetWindow = 0;
constexpr uint8_t kDocWindow = 1;
constexpr uint8_t kGraphWindow = 2;

/// The result of a string formula as 1-2-3 stores it: exponent 7FFh, a fraction not 0.
inline double stringResult() {
  const uint64_t bits = 0x7FF0000000019FEBull;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
/// ERR and NA, bit for bit.
inline double errValue() {
  const uint64_t bits = 0x7FF0000000000000ull;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
inline double naValue() {
  const uint64_t bits = 0xFFF0000000000000ull;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

/// A compiled formula that reads one cell (absolute) and returns: +A1 and the like.
inline std::string cellReference(int col, int row) {
  return std::string(1, '\x01') + WorksheetWriter::word(col) + WorksheetWriter::word(row) + "\x03";
}

/// A FORMULA record: format, cell, result, the code's length and the code.
inline std::string formula(int col, int row, double value, std::string_view code,
                           uint8_t format = formats::kDefault) {
  std::string body(1, static_cast<char>(format));
  body += WorksheetWriter::word(col) + WorksheetWriter::word(row) + WorksheetWriter::real(value);
  body += WorksheetWriter::word(static_cast<int>(code.size()));
  body += code;
  return WorksheetWriter().record(record_types::kFormula, body).bytes();
}

/// The STRING record that gives a string formula's text (no prefix, NUL at its end).
inline std::string stringRecord(int col, int row, std::string_view text,
                                uint8_t format = formats::kDefault) {
  std::string body(1, static_cast<char>(format));
  body += WorksheetWriter::word(col) + WorksheetWriter::word(row);
  body += text;
  body.push_back('\0');
  return WorksheetWriter().record(kString, body).bytes();
}

/// A Symphony WINDOW record of 144 bytes: its name, the window's places, default format,
/// default column width and type; `length` other than 144 makes a short or long one.
inline std::string window(std::string_view name, uint8_t type, uint8_t format, int width,
                          size_t length = 144, const WindowPlaces& places = {}) {
  std::string body(144, '\0');
  body.replace(0, std::min<size_t>(name.size(), 15), name.substr(0, 15));
  body.replace(16, 24, WorksheetWriter::windowFields(places, format, width));
  body[48] = '\xFF';  // not hidden
  body[79] = static_cast<char>(type);
  body.resize(length, '\0');
  return WorksheetWriter().record(kWindow, body).bytes();
}

}  // namespace gridly::whole_sheet_records
