/*
 * Turns a number into the text of a date or a time of day. dateText rounds the value to a whole
 * serial, has DATER2A split it into month, day and year, and joins the parts the format asks for;
 * timeText works from the seconds splitDayTime gives. Both deal with non-finite values first. The
 * width shapes only the error words and the asterisks, never a finished date or time.
 */
#include "format/date_time_formats.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "format/dater2a.h"
#include "format/non_finite.h"
#include "format/serial_day.h"

namespace gridly {

namespace {

namespace sf = special_format;

constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

// Dates are shown with a 16-bit year.
constexpr int kLastShownYear = 32767;

std::string padLeft(std::string_view text, int w) {
  // A negative width counts as 0, as the cast would otherwise turn it into a huge size.
  const size_t width = w > 0 ? static_cast<size_t>(w) : 0;
  if (text.size() >= width) return std::string(text);
  return std::string(width - text.size(), ' ') + std::string(text);
}

// Appends a number of 0 to 99 as two digits, and a year as its digits: the parts of a
// date or time text, put straight into it.
void appendTwoDigits(int value, std::string& text) {
  text.push_back(static_cast<char>('0' + value / 10 % 10));
  text.push_back(static_cast<char>('0' + value % 10));
}
void appendYear(int year, std::string& text) {
  // A 32-bit int takes at most 11 characters with its sign, so to_chars has room; it writes no
  // terminator, hence the append up to end.ptr.
  char digits[12];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, year);
  text.append(digits, end.ptr);
}

}  // namespace

bool isDaySpecial(int special) {
  // The range test relies on the codes 2, 3 and 4 staying consecutive.
  return (special >= sf::kDayMonthYear && special <= sf::kMonthYear) || special == sf::kIntlDate ||
         special == sf::kShortIntlDate;
}

bool isTimeSpecial(int special) {
  return special == sf::kTime || special == sf::kShortTime || special == sf::kIntlTime ||
         special == sf::kShortIntlTime;
}

std::string dateText(double value, int special, int w) {
  if (!std::isfinite(value)) return padLeft(nonFiniteWord(value), w);
  const std::optional<int32_t> serial = roundedInt32(value);
  if (!serial) return std::string(w > 0 ? static_cast<size_t>(w) : 0, '*');
  const SerialDate date = DATER2A(*serial);
  if (date.year > kLastShownYear) return std::string(w > 0 ? static_cast<size_t>(w) : 0, '*');

  // Months count from 1 and each name takes three letters, so March (3) starts at offset 6.
  const std::string_view month = kMonthNames.substr(static_cast<size_t>(3 * (date.month - 1)), 3);
  std::string text;
  switch (special) {
    case sf::kDayMonthYear:
    case sf::kDayMonth:
      appendTwoDigits(date.day, text);
      text.push_back('-');
      text += month;
      if (special == sf::kDayMonth) return text;
      text.push_back('-');
      appendYear(date.year, text);
      return text;
    case sf::kIntlDate:
    case sf::kShortIntlDate:
      appendTwoDigits(date.month, text);
      text.push_back('/');
      appendTwoDigits(date.day, text);
      if (special == sf::kShortIntlDate) return text;
      text.push_back('/');
      appendYear(date.year, text);
      return text;
    // kMonthYear lands here, as does any code not named above.
    default:
      text += month;
      text.push_back('-');
      appendYear(date.year, text);
      return text;
  }
}

std::string timeText(double value, int special, int w) {
  if (!std::isfinite(value)) return padLeft(nonFiniteWord(value), w);
  const int seconds = splitDayTime(value).seconds;
  const int hour = seconds / 3600;
  const bool clock24 = special == sf::kIntlTime || special == sf::kShortIntlTime;
  const bool withSeconds = special == sf::kTime || special == sf::kIntlTime;
  std::string text;
  // Hours 0 and 12 both leave 0 from the remainder and show as 12. 0.5625 is 48600 seconds, hour
  // 13, which shows as 01 with PM.
  appendTwoDigits(clock24 ? hour : (hour % 12 == 0 ? 12 : hour % 12), text);
  text.push_back(':');
  appendTwoDigits(seconds / 60 % 60, text);
  if (withSeconds) {
    text.push_back(':');
    appendTwoDigits(seconds % 60, text);
  }
  if (!clock24) text += hour < 12 ? " AM" : " PM";
  return text;
}

}  // namespace gridly
