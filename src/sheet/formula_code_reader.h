#pragma once
// The compiled form of a formula as its FORMULA record keeps it (reverse Polish code), read
// front to back: the opcodes, their operands (doubles, little-endian words, zero-ended
// strings) and the two words of a reference. Every reader of formulas takes the code through
// it, so that none reads past the bytes given and all resolve a reference to the same cell.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gridly {

/// The columns of every sheet, at which a relative column wraps.
constexpr int kFormulaColumns = 256;

/// The rows at which a relative row wraps: 2048 in a release 1A file (version 0404h), 8192
/// in release 2 and Symphony files.
constexpr int formulaRows(int version) {
  return version == 0x0404 ? 2048 : 8192;
}

class FormulaCodeReader {
 public:
  explicit FormulaCodeReader(std::string_view code) : code_(code) {}

  /// The next byte: an opcode, or the argument count after a list function's. Nothing at
  /// the end of the code.
  std::optional<uint8_t> takeByte();
  /// The next eight bytes as a double; nothing, and no byte taken, when fewer are left.
  std::optional<double> takeReal();
  /// The next `count` little-endian words into `words`; false, and no byte taken, when the
  /// code ends first.
  bool takeWords(size_t count, uint16_t* words);
  /// The text up to the next zero byte, which is taken too; nothing, and no byte taken,
  /// when no zero byte follows.
  std::optional<std::string_view> takeString();

 private:
  std::string_view code_;
  size_t at_ = 0;
};

/// True for a reference word whose place is relative to the formula's own cell (the user
/// typed it without '$').
constexpr bool isRelativeWord(uint16_t word) {
  return (word & 0x8000) != 0;
}

/// The place (0-based column or row) a reference word names: an absolute word the place
/// itself, a relative one its low 14 bits as an offset from the formula's own place `own`
/// that wraps at `size`, the sheet's edge (files write a step back either as the sheet's
/// size less the step or sign-extended, and both wrap to the same place). Nothing for an
/// absolute place outside the sheet, which names no cell.
std::optional<int> referencePlace(uint16_t word, int own, int size);

/// The spreadsheet marks a reference to a cell that was deleted by both words FFFFh.
constexpr bool isDeletedReference(uint16_t colWord, uint16_t rowWord) {
  return colWord == 0xFFFF && rowWord == 0xFFFF;
}

}  // namespace gridly
