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

std::string WorksheetWriter::windowFields(const WindowPlaces& places, uint8_t defaultFormat,
                                          int width) {
  std::string fields = word(places.cursorCol) + word(places.cursorRow);
  fields.push_back(static_cast<char>(defaultFormat));
  fields.push_back('\0');
  fields += word(width) + word(8) + word(20);  // the width, the columns and rows on screen
  fields += word(places.leftCol) + word(places.topRow);
  fields += word(places.titleCols) + word(places.titleRows);
  fields += word(places.titleLeftCol) + word(places.titleTopRow);
  return fields;
}

WorksheetWriter& WorksheetWriter::window1(const WindowPlaces& places, uint8_t defaultFormat) {
  // Then the border widths, the window's width and two unused bytes, as release 2 has them.
  return record(record_types::kWindow1,
                windowFields(places, defaultFormat, 9) + word(4) + word(4) + word(72) + word(0));
}

WorksheetWriter& WorksheetWriter::hiddenColumns(std::initializer_list<int> cols) {
  std::string bits(32, '\0');
  for (const int col : cols) {
    if (col >= 0 && col < 256)
      bits[static_cast<size_t>(col / 8)] |= static_cast<char>(1 << col % 8);
  }
  return record(record_types::kHiddenColumns, bits);
}

namespace {

std::string nameField(std::string_view name) {
  std::string field(name.substr(0, 16));
  field.resize(16, '\0');
  return field;
}

}  // namespace

WorksheetWriter& WorksheetWriter::rangeName(std::string_view name, int firstCol, int firstRow,
                                            int lastCol, int lastRow) {
  return record(record_types::kName,
                nameField(name) + word(firstCol) + word(firstRow) + word(lastCol) + word(lastRow));
}

WorksheetWriter& WorksheetWriter::symphonyRangeName(std::string_view name, int firstCol,
                                                    int firstRow, int lastCol, int lastRow) {
  const bool oneCell = firstCol == lastCol && firstRow == lastRow;
  return record(record_types::kSymphonyName, nameField(name) + word(firstCol) + word(firstRow) +
                                                 word(lastCol) + word(lastRow) +
                                                 std::string(1, oneCell ? '\0' : '\1'));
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

WorksheetWriter& WorksheetWriter::formulaWithCode(int col, int row, double value,
                                                  std::string_view code, uint8_t format) {
  std::string body = cellHeader(format, col, row) + real(value);
  body += word(static_cast<int>(code.size()));
  body += code;
  return record(record_types::kFormula, body);
}

WorksheetWriter& WorksheetWriter::stringRecord(int col, int row, std::string_view text,
                                               uint8_t format) {
  std::string body = cellHeader(format, col, row);
  body += text;
  body.push_back('\0');
  return record(record_types::kString, body);
}

bool WorksheetWriter::writeTo(const std::string& hostPath) const {
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  return static_cast<bool>(out.flush());
}

FormulaCode& FormulaCode::number(double value) {
  bytes_.push_back(0x00);
  bytes_ += WorksheetWriter::real(value);
  return *this;
}

FormulaCode& FormulaCode::cell(int colWord, int rowWord) {
  bytes_.push_back(0x01);
  bytes_ += WorksheetWriter::word(colWord) + WorksheetWriter::word(rowWord);
  return *this;
}

FormulaCode& FormulaCode::range(int firstColWord, int firstRowWord, int lastColWord,
                                int lastRowWord) {
  bytes_.push_back(0x02);
  bytes_ += WorksheetWriter::word(firstColWord) + WorksheetWriter::word(firstRowWord);
  bytes_ += WorksheetWriter::word(lastColWord) + WorksheetWriter::word(lastRowWord);
  return *this;
}

FormulaCode& FormulaCode::integer(int16_t value) {
  bytes_.push_back(0x05);
  bytes_ += WorksheetWriter::word(value);
  return *this;
}

FormulaCode& FormulaCode::text(std::string_view text) {
  bytes_.push_back(0x06);
  bytes_ += text;
  bytes_.push_back('\0');
  return *this;
}

FormulaCode& FormulaCode::op(uint8_t opcode) {
  bytes_.push_back(static_cast<char>(opcode));
  return *this;
}

FormulaCode& FormulaCode::list(uint8_t opcode, int count) {
  bytes_.push_back(static_cast<char>(opcode));
  bytes_.push_back(static_cast<char>(count));
  return *this;
}

FormulaCode& FormulaCode::end() {
  bytes_.push_back(0x03);
  return *this;
}

FormulaCode& FormulaCode::raw(std::string_view bytes) {
  bytes_ += bytes;
  return *this;
}

}  // namespace gridly
