#pragma once
// LICS, the Lotus International Character Set, in which release 2 and Symphony files keep
// their label text (release 1A files use code page 437). 00h-7Fh are ASCII, C0h-FFh are
// Latin-1 letters but for four, and 80h-84h (over capitals) and 90h-94h (over small
// letters) are accents that a text puts in front of the letter they go over; 96h is
// another such mark, a macron below. Seventeen codes are unassigned.
//
// A text is turned into glyphs: one for each character position it takes on the screen,
// an accent and its letter making one. A Glyph is a Unicode character, or, for a letter
// whose accented form Unicode has no single character for, the letter with the accent's
// number in the bits above 24 (such a glyph is written as the letter and its combining
// mark).

#include <cstdint>
#include <string>
#include <string_view>

namespace gridly {

using Glyph = char32_t;

/// The Unicode character of a LICS byte: ASCII below 80h, a combining mark for the accents
/// (U+0300 grave, U+0301 acute, U+0302 circumflex, U+0308 diaeresis, U+0303 tilde, U+0331
/// macron below), 0 for an unassigned byte.
char32_t licsToUnicode(uint8_t byte);

/// The glyphs of a LICS text. An accent followed by a letter (A-Z, a-z, or the dotless i,
/// which takes it as an i does) makes one glyph with it, Unicode's accented letter where
/// there is one; an accent before anything else stands alone in its spacing form (` ´ ^ ¨
/// ~ and U+02CD); an unassigned byte is '?'. Bytes below 80h keep the glyphs the screen
/// shows for them, as labels of other files do (01h is U+263A).
std::u32string licsGlyphs(std::string_view bytes);

/// Appends the UTF-8 form of a glyph: its character, or its letter and combining mark.
void appendGlyphUtf8(Glyph glyph, std::string& out);

/// The code page 437 code that shows the glyph; '?' where the code page has none.
uint8_t glyphToCp437(Glyph glyph);

}  // namespace gridly
