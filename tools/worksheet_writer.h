#pragma once
// WorksheetWriter: builds worksheet files record by record, for the sample sheets, the
// tests, the benchmarks and the fuzz seeds. Any record type with any body can be written,
// and raw bytes too, so broken files are as easy to make as good ones. FormulaCode builds
// the compiled code that FORMULA records carry.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace gridly {

namespace record_types {
constexpr int kBof = 0;
constexpr int kEof = 1;
constexpr int kRange = 6;
constexpr int kWindow1 = 7;
constexpr int kColw1 = 8;
constexpr int kName = 11;
constexpr int kBlank = 12;
constexpr int kInteger = 13;
constexpr int kNumber = 14;
constexpr int kLabel = 15;
constexpr int kFormula = 16;
constexpr int kWindow = 50;
constexpr int kString = 51;
constexpr int kSymphonyName = 71;
constexpr int kHiddenColumns = 100;
}  // namespace record_types

/// Format bytes as the files store them (protection bit 7 set, as 1-2-3 writes them).
namespace formats {
constexpr uint8_t fixed(int digits) {
  return static_cast<uint8_t>(0x80 | digits);
}
constexpr uint8_t scientific(int digits) {
  return static_cast<uint8_t>(0x90 | digits);
}
constexpr uint8_t currency(int digits) {
  return static_cast<uint8_t>(0xA0 | digits);
}
constexpr uint8_t percent(int digits) {
  return static_cast<uint8_t>(0xB0 | digits);
}
constexpr uint8_t comma(int digits) {
  return static_cast<uint8_t>(0xC0 | digits);
}
constexpr uint8_t kPlusMinus = 0xF0;
constexpr uint8_t kGeneral = 0xF1;
constexpr uint8_t kDayMonthYear = 0xF2;
constexpr uint8_t kDayMonth = 0xF3;
constexpr uint8_t kMonthYear = 0xF4;
constexpr uint8_t kDefault = 0xFF;
}  // namespace formats

/// Where a window record leaves its author's window: the cursor, the window's first
/// scrolling column and row, and the titles (how many columns and rows, and where they
/// start); 0-based, as the file keeps them.
struct WindowPlaces {
  int cursorCol = 0, cursorRow = 0;
  int leftCol = 0, topRow = 0;
  int titleCols = 0, titleRows = 0;
  int titleLeftCol = 0, titleTopRow = 0;
};

class WorksheetWriter {
 public:
  static constexpr uint16_t kVersion1 = 0x0404;  ///< release 1.x, WKS
  static constexpr uint16_t kVersion2 = 0x0406;  ///< release 2.x, WK1

  /// Any record: type, the length of `body`, the body.
  WorksheetWriter& record(int type, std::string_view body);
  /// A record whose length field says `declaredLength`, whatever the body holds.
  WorksheetWriter& recordWithLength(int type, int declaredLength, std::string_view body);
  /// Bytes as they are, outside any record.
  WorksheetWriter& raw(std::string_view bytes);

  WorksheetWriter& bof(uint16_t version = kVersion2);
  WorksheetWriter& eof();
  WorksheetWriter& range(int firstCol, int firstRow, int lastCol, int lastRow);
  /// A WINDOW1 record with the default format byte at offset 4, `bodyLength` bytes long
  /// (1-2-3 release 2 writes 32, release 1A 31).
  WorksheetWriter& window1(uint8_t defaultFormat, int bodyLength = 32);
  /// A WINDOW1 record of 32 bytes that leaves the window at `places`.
  WorksheetWriter& window1(const WindowPlaces& places, uint8_t defaultFormat = formats::kGeneral);
  /// The 24 bytes of window fields that WINDOW1 starts with and Symphony's WINDOW has from
  /// byte 16 on: the places, the default format and the default column width.
  static std::string windowFields(const WindowPlaces& places, uint8_t defaultFormat, int width);
  /// A HIDCOL record (32 bytes, one bit a column) hiding `cols`.
  WorksheetWriter& hiddenColumns(std::initializer_list<int> cols);
  /// A NAME record (24 bytes, as release 1A writes range names): the name in a 16-byte
  /// field ending in a NUL (a name of 16 bytes fills it), then the range's corners.
  WorksheetWriter& rangeName(std::string_view name, int firstCol, int firstRow, int lastCol,
                             int lastRow);
  /// The same as release 2 writes it: an NNAME record of 25 bytes, whose last byte says
  /// whether the range is more than one cell.
  WorksheetWriter& symphonyRangeName(std::string_view name, int firstCol, int firstRow, int lastCol,
                                     int lastRow);
  WorksheetWriter& colw1(int col, int width);
  WorksheetWriter& integer(int col, int row, int16_t value, uint8_t format = formats::kDefault);
  WorksheetWriter& number(int col, int row, double value, uint8_t format = formats::kDefault);
  /// `text` starts with its alignment prefix ("'", '"', "^", "\").
  WorksheetWriter& label(int col, int row, std::string_view text,
                         uint8_t format = formats::kDefault);
  /// A formula cell with its cached value and a one-byte formula (a return).
  WorksheetWriter& formula(int col, int row, double value, uint8_t format = formats::kDefault);
  /// A formula cell with its cached value and the compiled code given (FormulaCode makes
  /// one); the size field at offset 13 says the code's length.
  WorksheetWriter& formulaWithCode(int col, int row, double value, std::string_view code,
                                   uint8_t format = formats::kDefault);
  /// The text result of a string formula, written after its FORMULA record: format byte,
  /// column, row, the text and a zero byte.
  WorksheetWriter& stringRecord(int col, int row, std::string_view text,
                                uint8_t format = formats::kDefault);

  const std::string& bytes() const { return bytes_; }
  /// Writes the bytes to a host file; false when that fails.
  bool writeTo(const std::string& hostPath) const;

  /// Little-endian pieces of bodies.
  static std::string word(int value);
  static std::string real(double value);

 private:
  std::string cellHeader(uint8_t format, int col, int row);
  std::string bytes_;
};

/// The compiled code of a formula, opcode by opcode, in the order the spreadsheet stores
/// it (reverse Polish: operands first, then what acts on them, then the return).
class FormulaCode {
 public:
  /// A reference word for a place relative to the formula's own cell: the offset in bits
  /// 0-13 (a step back sign-extended, as release 2 writes it), bit 15 set.
  static int relative(int offset) { return 0x8000 | (offset & 0x3FFF); }

  FormulaCode& number(double value);  ///< opcode 00 and the 8-byte double
  /// Opcode 01 and the column and row words as stored: absolute places, or relative().
  FormulaCode& cell(int colWord, int rowWord);
  /// Opcode 02 and the words of the two corners.
  FormulaCode& range(int firstColWord, int firstRowWord, int lastColWord, int lastRowWord);
  FormulaCode& integer(int16_t value);       ///< opcode 05 and the 2-byte integer
  FormulaCode& text(std::string_view text);  ///< opcode 06, the text and a zero byte
  /// One opcode without operand bytes: an operator, the parentheses, a fixed-argument
  /// function.
  FormulaCode& op(uint8_t opcode);
  /// A function whose argument count follows its opcode (@SUM, @CHOOSE ...).
  FormulaCode& list(uint8_t opcode, int count);
  FormulaCode& end();  ///< the return opcode, 03
  /// Bytes as they are.
  FormulaCode& raw(std::string_view bytes);

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace gridly
