/*
 * Maps a format number to its word through nested lookups: the kind in bits 4-6 settles the
 * ordinary formats, while kind 7 passes bits 0-3 on to the special names. A value without a name
 * gives an empty string.
 */
#include "format/format_name.h"

#include "format/date_time_formats.h"

namespace gridly {

namespace {

namespace sf = special_format;

constexpr int kPlusMinus = 0;
constexpr int kGeneral = 1;
constexpr int kText = 5;
constexpr int kHidden = 6;
constexpr int kDefault = 15;

// The special formats that only the full set of formats shows.
const char* fullSetName(int special) {
  switch (special) {
    case kText:
      return "text";
    case kHidden:
      return "hidden";
    case sf::kTime:
    case sf::kShortTime:
      return "time";
    case sf::kIntlDate:
    case sf::kShortIntlDate:
      return "intl date";
    case sf::kIntlTime:
    case sf::kShortIntlTime:
      return "intl time";
    default:
      return "";
  }
}

const char* specialName(int special, bool everyFormat) {
  switch (special) {
    case kPlusMinus:
      return "+/-";
    case kGeneral:
      return "general";
    case sf::kDayMonthYear:
      return "day-month-year";
    case sf::kDayMonth:
      return "day-month";
    case sf::kMonthYear:
      return "month-year";
    case kDefault:
      return "default";
    default:
      // The names above do not depend on the flag; only the rest do: 0x75 has low bits 5, so it
      // gives "text" with the flag and "" without.
      return everyFormat ? fullSetName(special) : "";
  }
}

}  // namespace

std::string formatName(int format, bool everyFormat) {
  // Masking after the shift drops bit 7: 0xF1 and 0x71 both give kind 7.
  switch ((format >> 4) & 7) {
    case 0:
      return "fixed";
    case 1:
      return "sci notation";
    case 2:
      return "currency";
    case 3:
      return "percent";
    case 4:
      return "comma";
    case 7:
      return specialName(format & 15, everyFormat);
    default:
      return "";
  }
}

}  // namespace gridly
