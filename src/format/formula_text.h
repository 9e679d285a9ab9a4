#pragma once
// The formula text decoder: turns the compiled form of a formula cell (reverse Polish code,
// as the spreadsheet stores it) back into the text the user typed, in the spreadsheet's
// own notation.
//
// The code is a sequence of opcodes, each with its operand bytes: constants, cell and
// range references, operators and @functions, ending in the return opcode. A parentheses
// opcode marks where the user typed parentheses, so they come back where they were;
// operators otherwise get parentheses only where the spreadsheet's precedence needs them.
// References whose words carry the relative bit are offsets from the formula's own cell
// and come out as the cells they point to; the absolute parts show with '$'.
//
// A reference to a deleted cell (both words FFFFh) shows as ERR, as the spreadsheet showed
// it ("+ERR+1"), and so does a range that lost a corner that way.
//
// Damaged code never makes the decoder read past the bytes given: an opcode it does not
// know gives "?" and the opcode in two hex digits ("?7A"), a body that ends before its
// return opcode (or inside an operand), whose operands do not balance or that names an
// absolute column or row outside the sheet gives "?". The work and the text are linear in
// the length of the code.

#include <string>
#include <string_view>

namespace gridly {

/// The formula of a FORMULA record in the spreadsheet's own notation ("+A3-A4",
/// "@SUM(B1..B8)", "@IF(A1>0,\"yes\",\"no\")"), from its compiled form: the record's
/// bytes from offset 15 on (reverse Polish, ending in the return opcode), as many as the
/// record's size field at offset 13 gives and the body holds. `row` and `col` are the
/// formula's own cell (0-based), against which relative references are resolved;
/// `version` is the file's BOF version word (0x0404 release 1A, 0x0405 Symphony 1.0,
/// 0x0406 release 2).
std::string formulaText(std::string_view compiled, int row, int col, int version);

}  // namespace gridly
