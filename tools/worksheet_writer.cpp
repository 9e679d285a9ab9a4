#include "worksheet_writer.h"

#include <cstring>
#include <fstream>

namespace gridly {

std::string WorksheetWriter::word(int value) {
  const auto bits = static_cast<uint16_t>(value);
  return std::string{static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

std::string WorksheetWriter::real(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  std::string text;
  for (int i = 0; i < 8; ++i) text.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  return text;
}

WorksheetWriter& WorksheetWriter::record(int type, std::string_view body) {
  return recordWithLength(type, static_cast<int>(body.size()), body);
}

WorksheetWriter& WorksheetWriter::recordWithLength(int type, int declaredLength,
                                                   std::string_view body) {
  bytes_ += word(type);
  bytes_ += word(declaredLength);
  bytes_ += body;
  return *this;
}

WorksheetWriter& WorksheetWriter::raw(std::string_view bytes) {
  bytes_ += bytes;
  return *this;
}

WorksheetWriter& WorksheetWriter::bof(uint16_t version) {
  return record(record_types::kBof, word(version));
}

WorksheetWriter& WorksheetWriter::eof() {
  return record(record_types::kEof, "");
}

WorksheetWriter& WorksheetWriter::range(int firstCol, int firstRow, int lastCol, int lastRow) {
  return record(record_types::kRange,
                word(firstCol) + word(firstRow) + word(lastCol) + word(lastRow));
}

WorksheetWriter& WorksheetWriter::window1(uint8_t defaultFormat, int bodyLength) {
  std::string body(static_cast<size_t>(bodyLength > 5 ? bodyLength : 5), '\0');
  body[4] = static_cast<char>(defaultFormat);
  if (body.size() > 6) body[6] = 9;  // the default column width, which the viewer does not use
  return record(record_types::kWindow1, body);
}

WorksheetWriter& WorksheetWriter::colw1(int col, int width) {
  return record(record_types::kColw1, word(col) + std::string(1, static_cast<char>(width)));
}

std::string WorksheetWriter::cellHeader(uint8_t format, int col, int row) {
  return std::string(1, static_cast<char>(format)) + word(col) + word(row);
}

WorksheetWriter& WorksheetWriter::integer(int col, int row, int16_t value, uint8_t format) {
  return record(record_types::kInteger, cellHeader(format, col, row) + word(value));
}

WorksheetWriter& WorksheetWriter::number(int col, int row, double value, uint8_t format) {
  return record(record_types::kNumber, cellHeader(format, col, row) + real(value));
}

WorksheetWriter& WorksheetWriter::label(int col, int row, std::string_view text, uint8_t format) {
  std::string body = cellHeader(format, col, row);
  body += text;
  body.push_back('\0');
  return record(record_types::kLabel, body);
}

WorksheetWriter& WorksheetWriter::formula(int col, int row, double value, uint8_t format) {
  std::string body = cellHeader(format, col, row) + real(value);
  body += word(1);
  body.push_back(0x03);  // the formula's return
  return record(record_types::kFormula, body);
}

bool WorksheetWriter::writeTo(const std::string& hostPath) const {
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace gridly
