#pragma once
// The fields of a worksheet record's body, read from its bytes (little-endian, as the file
// keeps them), and the shortest body that holds the fields the reader takes from each kind
// of cell record. Shared by the record-at-a-time decoder, the loop that stores a run of
// cell records and the readers of the records that describe the sheet.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gridly::record_fields {

/// Format byte, column and row: the front of every cell record.
constexpr size_t kCellHeaderSize = 5;
constexpr size_t kIntegerSize = kCellHeaderSize + 2;
constexpr size_t kNumberSize = kCellHeaderSize + 8;
/// The text and its terminating NUL; a label without even the NUL has no text to take.
constexpr size_t kLabelSize = kCellHeaderSize + 1;
/// A FORMULA record: the cell, its result, the formula's length, then the formula itself.
constexpr size_t kFormulaLengthAt = kNumberSize;
constexpr size_t kFormulaCodeAt = kNumberSize + 2;

inline uint8_t byteAt(const char* bytes, size_t offset) {
  return static_cast<uint8_t>(bytes[offset]);
}

inline uint16_t unsignedWordAt(const char* bytes, size_t offset) {
  return static_cast<uint16_t>(byteAt(bytes, offset) | byteAt(bytes, offset + 1) << 8);
}

inline int16_t wordAt(const char* bytes, size_t offset) {
  return static_cast<int16_t>(unsignedWordAt(bytes, offset));
}

inline double realAt(const char* bytes, size_t offset) {
  uint64_t bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // The file's byte order is the machine's: one load instead of eight.
    std::memcpy(&bits, bytes + offset, sizeof bits);
  } else {
    for (int i = 7; i >= 0; --i) bits = bits << 8 | byteAt(bytes, offset + static_cast<size_t>(i));
  }
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

/// The text of a LABEL or STRING body of `length` bytes (at least kLabelSize): from the
/// cell header up to the terminating NUL, the body's last byte.
inline size_t textLength(size_t length) {
  return length - kLabelSize;
}

}  // namespace gridly::record_fields
