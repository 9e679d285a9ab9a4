#pragma once
// The sheet as plain text: the lines a copy of the whole sheet holds (the same display
// texts, widths and lines as the range writer makes), for writing to a stream that other
// programs read, so without the copy's trailing blanks and CR LF.

#include "output/range_line.h"

namespace gridly {

class Worksheet;
class WritableFile;

/// How the characters of the lines go out.
enum class TextForm {
  /// Each as its byte: the sheet's own text, for a file or a pipe without UTF-8.
  Bytes,
  /// Each as the UTF-8 form of the glyph the screen shows for it (a letter of a LICS label
  /// as itself, also one the screen shows as '?').
  Utf8,
  /// Each code outside printable ASCII as the ASCII character that looks most like its
  /// glyph: for a terminal without UTF-8, which would take a label's control codes (ESC
  /// among them) and codes 128-159 as commands.
  AsciiStandIns,
};

/// Writes the rows and columns of the sheet's bounds, each row as its copy line of
/// `length` with its trailing blanks removed and ended by LF, in the `form` given. False
/// when `out` failed.
bool writeSheetText(const Worksheet& sheet, LineLength length, TextForm form, WritableFile& out);

}  // namespace gridly
