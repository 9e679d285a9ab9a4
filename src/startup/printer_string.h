#pragma once
// Printer strings as ZEPH.INI writes them: plain text in which "/" and up to three decimal
// digits stand for one byte of that code, so that escape sequences can be written in a text
// file ("/027E" is ESC followed by "E").

#include <string>

namespace gridly {

/// Rewrites `text` into the bytes it stands for. "(NONE)" in any case becomes empty. Each
/// "/" whose three following characters are digits, a position past the end counting as a
/// digit, becomes with them one byte of that decimal value (no digits: 0), so "/12" at the
/// end gives byte 12 but "/27E" stays as it is. A code above 255 has no byte: the slash and
/// its digits stay as they are. A byte made here is never read again as a slash.
void decodePrinterString(std::string& text);

}  // namespace gridly
