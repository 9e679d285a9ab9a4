#pragma once
// The date and time formats: the day a value's serial gives (DD-MMM-YYYY and its parts, or
// the international MM/DD/YYYY and MM/DD), and the clock time its fraction gives, with AM
// and PM or in 24 hours. The texts show whole, however narrow their column; "ERR", "NA"
// and "NaN" show right-aligned in the column, and a day that is no 32-bit serial or lies
// past the year 32767 shows a column of '*', as spreadsheets show a number too large for
// its column.

#include <string>

namespace gridly {

/// The special formats (format type 7) that show dates and times, by their digits.
namespace special_format {
constexpr int kDayMonthYear = 2;    ///< 14-Mar-1986
constexpr int kDayMonth = 3;        ///< 14-Mar
constexpr int kMonthYear = 4;       ///< Mar-1986
constexpr int kTime = 7;            ///< 01:30:00 PM
constexpr int kShortTime = 8;       ///< 01:30 PM
constexpr int kIntlDate = 9;        ///< 03/14/1986
constexpr int kShortIntlDate = 10;  ///< 03/14
constexpr int kIntlTime = 11;       ///< 13:30:00
constexpr int kShortIntlTime = 12;  ///< 13:30
}  // namespace special_format

/// Whether `special` is one of the day formats (2, 3, 4, 9, 10) or the time formats (7,
/// 8, 11, 12).
bool isDaySpecial(int special);
bool isTimeSpecial(int special);

/// The day of a value in a day format: its serial is the value rounded to the nearest
/// whole number, halves to the even one. 61 gives [01-Mar-1900], [01-Mar], [Mar-1900],
/// [03/01/1900] and [03/01]; every serial of 0 or below gives 31 December 1899.
std::string dateText(double value, int special, int w);

/// The time of day of a value in a time format: its fraction to the nearest second, as
/// "HH:MM:SS AM" (12 for the hour after midnight and after noon), "HH:MM AM", "HH:MM:SS"
/// and "HH:MM". 0.5625 gives [01:30:00 PM], [01:30 PM], [13:30:00] and [13:30]; 0
/// [12:00:00 AM]; a fraction that rounds to a whole day is the next midnight.
std::string timeText(double value, int special, int w);

}  // namespace gridly
