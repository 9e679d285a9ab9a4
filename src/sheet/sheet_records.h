#pragma once
// The records that describe the sheet rather than its cells, read from their bodies: the
// columns the file hides, where its author left the window, and the names of its ranges.
// Each returns nullopt for a body too short for its fields, which the reader then passes
// over like any record it does not know.
//
// Layouts, as the 1-2-3 and Symphony files have them (all words little-endian):
// - HIDCOL (64h), 32 bytes: one bit a column, column c in bit c mod 8 (the lowest first)
//   of byte c / 8; 78h 01h hides D-G and I.
// - WINDOW1 (07h): 0-1 the cursor's column, 2-3 its row, 12-13 the left column, 14-15 the
//   top row, 16-17 the number of title columns, 18-19 of title rows, 20-21 the left title
//   column, 22-23 the top title row.
// - Symphony's WINDOW (32h): a 16-byte name, then the same fields from byte 16 on: 16-19
//   the cursor, 28-31 the left column and top row, 32-39 the titles; byte 79 is the
//   window's type (0 a SHEET window).
// - NAME (0Bh, 24 bytes; release 1A and the programs that write its records) and NNAME
//   (47h, 25 bytes; release 2 and Symphony): a 16-byte name ending in a NUL, then the
//   first column, first row, last column and last row; NNAME's byte 24 says whether the
//   range is one cell or more.

#include <bitset>
#include <optional>
#include <string_view>

#include "sheet/worksheet.h"

namespace gridly {

namespace worksheet_record {
constexpr int kName = 0x0B;
constexpr int kSymphonyName = 0x47;
constexpr int kHiddenColumns = 0x64;
}  // namespace worksheet_record

/// The columns a HIDCOL body hides.
std::optional<std::bitset<Worksheet::kLastWholeCol + 1>> hiddenColumnsOf(std::string_view body);

/// The window of a WINDOW1 body.
std::optional<AuthorWindow> window1Of(std::string_view body);

/// The window of a Symphony WINDOW body (of any type: the caller picks the SHEET window).
std::optional<AuthorWindow> symphonyWindowOf(std::string_view body);

/// The range name of a NAME or NNAME body.
std::optional<RangeName> rangeNameOf(std::string_view body);

}  // namespace gridly
