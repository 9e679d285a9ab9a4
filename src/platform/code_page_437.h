#pragma once
// Code page 437: the PC's character set, as the screen shows it. Every one of the 256 codes
// is a glyph (1-31 are faces, suits, arrows and the like, 127 is the house); 0 and 255
// show as blanks. The terminal sees Unicode, so the display translates every cell, and
// characters typed on the terminal come back the other way.

#include <cstdint>
#include <string>

namespace gridly {

/// The Unicode character that code `code` shows as (0 and 255: a blank).
char32_t cp437ToUnicode(uint8_t code);

/// Appends the UTF-8 form of the glyph of `code` to `out`.
void appendCp437Utf8(uint8_t code, std::string& out);

/// A printable ASCII character that looks most like the glyph, for terminals that cannot
/// show Unicode: box lines become "+", "-", "|", accented letters their base letter.
char cp437AsciiStandIn(uint8_t code);

/// The code of a typed character: ASCII 32-126 as itself, other characters the code
/// 128-255 that shows them; -1 when the code page has no such character. Glyphs of the
/// control codes (1-31, 127) are never answered, since those codes are keys of their own.
int unicodeToCp437(char32_t ch);

/// The code of the same letter in upper case when the code page holds both cases of it:
/// a-z as A-Z, and the eight Latin and two Greek pairs above 127 (82h e acute as 90h, 81h u
/// umlaut as 9Ah, E5h sigma as E4h, ...). Every other code, an upper-case letter among them,
/// as itself. The pairs are the code page's own: no locale changes them.
uint8_t upperCaseCp437(uint8_t code);

/// Appends the UTF-8 encoding of a Unicode character.
void appendUtf8(char32_t ch, std::string& out);

}  // namespace gridly
