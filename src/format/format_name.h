#pragma once
// The words the status line gives for a cell's format.

#include <string>

namespace gridly {

/// The word for a format byte: by the kind of format (bits 4-6) "fixed", "sci notation",
/// "currency", "percent" or "comma", and for the special formats (kind 7) by bits 0-3
/// "+/-", "general", "day-month-year", "day-month", "month-year" or "default"; "" for the
/// kinds 5 and 6 and the special formats 5 to 14. With `everyFormat` the special formats
/// 5 to 12 are named too: "text", "hidden", "time" (7 and 8), "intl date" (9 and 10) and
/// "intl time" (11 and 12). Bit 7 plays no part.
std::string formatName(int format, bool everyFormat);

}  // namespace gridly
