#pragma once
// Building the logo record that the program reads behind its executable image, and
// appending it there after each link (gridly_append_logo). The emblem is a small grid of
// cells drawn across the three character codes 221, 222 and 224.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_screen.h"

namespace gridly {

struct LogoGlyph {
  uint8_t code = 0;
  GlyphBitmap bitmap{};
};

/// A record with these glyphs and text; its block length is its own size. Callers keep to
/// at most 255 glyphs and 255 text bytes (the program itself loads only up to 5 glyphs).
std::string encodeLogoRecord(const std::vector<LogoGlyph>& glyphs, std::string_view text);

/// The three glyphs of the emblem, for the codes 221, 222 and 224.
std::vector<LogoGlyph> emblemGlyphs();

/// The record the program carries: the emblem and the logo text blank, 221, 222, 224, blank.
std::string shippedLogoRecord();

/// Puts `record` behind the executable image of the program file at `path`. A file that
/// already ends in exactly that record is left alone (the step runs after every link, and
/// may run twice); one whose tail is a single earlier record gets this one in its place.
/// False, with a message, when the file is not a known executable or holds anything else
/// behind its image; the file is then unchanged.
bool appendLogoRecord(const std::string& path, std::string_view record, std::string& message);

}  // namespace gridly
