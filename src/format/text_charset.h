#pragma once
// The character set of a sheet's own text (its labels, string results and the strings of
// its formulas), and that text in the forms the program needs it: code page 437 for the
// screen, printouts and copies, glyphs and UTF-8 for what goes out as UTF-8. Release 1A
// files (0404h) keep their text in code page 437; release 2 and Symphony files (0406h,
// 0405h) in LICS, which is read as such when the sheet shows every format and the reading
// is not turned off for files written with code page 437 text all the same.

#include <string>
#include <string_view>

#include "format/lics.h"

namespace gridly {

class Worksheet;

/// Whether a file of `version` keeps its text in LICS: 0405h and 0406h, unless `licsOn`
/// is false.
bool versionKeepsLics(int version, bool licsOn);

/// Whether the sheet's own text is read as LICS: it shows every format, LICS reading is on
/// and the file is a release 2 or Symphony file.
bool sheetTextIsLics(const Worksheet& sheet);

/// Whether a text holds nothing but ASCII, which reads the same in both sets.
bool isAscii(std::string_view text);

/// The glyphs of a text: LICS glyphs, or each byte's code page 437 glyph.
std::u32string textGlyphs(std::string_view text, bool lics);

/// Glyphs as the screen shows them: code page 437 codes, '?' for what the code page lacks.
std::string glyphsToCp437(std::u32string_view glyphs);

/// Appends the UTF-8 form of each glyph.
void appendGlyphsUtf8(std::u32string_view glyphs, std::string& out);

/// A text of the sheet as the screen shows it: unchanged when the sheet's text is code
/// page 437, else LICS turned into code page 437 ('?' for what the code page lacks).
std::string screenText(const Worksheet& sheet, std::string_view text);

/// The UTF-8 form of a text from a file of `version` (a label without its prefix, a string
/// result): LICS read as such for the versions that keep it, unless `licsOn` is false, and
/// every other text as its code page 437 glyphs. For writers of other formats, which take
/// `licsOn` from their own settings: with LICS=OFF in ZEPH.INI it is false.
std::string sheetTextUtf8(std::string_view text, int version, bool licsOn);

}  // namespace gridly
