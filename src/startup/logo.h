#pragma once
// The logo: a few character codes whose shapes the program redefines to draw its emblem,
// and the text that shows them. Shapes and text travel in a LogoRecord appended behind the
// executable image of the program file; the records form a chain, each starting with its
// own length:
//
//   offset 0       4 bytes  block length, signed, little-endian (this block's total size)
//   offset 4       1 byte   L, length of the logo text
//   offset 5       1 byte   N, number of glyphs (at most 5)
//   offset 6       17 x N   per glyph: its character code, then 16 bitmap bytes
//   offset 6+17N   L bytes  the logo text

#include <string>
#include <string_view>

namespace gridly {

struct Program;

/// The most glyphs one record may redefine.
constexpr int kMaxLogoGlyphs = 5;

/// The development hosts whose own program file carries no record; running inside one of
/// them (the program path's last component names it), the record is read from the side
/// file in the current directory instead.
constexpr std::string_view kDevelopmentHosts[] = {"MEMCHECK-AMD64-LINUX", "LD-LINUX-X86-64.SO.2"};

/// Reads record number `blockNumber` (1 = the first behind the image) of the program file,
/// or the first record of `sideFileName` under a development host, loads its glyphs into
/// the screen's font and sets `logoText` to its text. Needs a VGA-class display (50 rows)
/// and DOS 3 or later. Anything that makes the record unusable (no file, a file of unknown
/// format, a chain that leaves the file or has a block length of 0 or less, a record cut
/// short, N above 5, an empty logo text while glyphs would be loaded) loads nothing and
/// leaves `logoText` empty. A record with N = 0 sets `logoText` and loads nothing.
void loadLogo(Program& program, std::string_view sideFileName, int blockNumber,
              std::string& logoText);

}  // namespace gridly
