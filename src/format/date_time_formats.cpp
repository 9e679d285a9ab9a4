#include "format/date_time_formats.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "format/dater2a.h"
#include "format/int_to_text.h"
#include "format/non_finite.h"
#include "format/serial_day.h"

namespace gridly {

namespace {

namespace sf = special_format;

constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

// Dates are shown with a 16-bit year.
constexpr int kLastShownYear = 32767;

std::string padLeft(std::string_view text, int w) {
  const size_t width = w > 0 ? static_cast<size_t>(w) : 0;
  if (text.size() >= width) return std::string(text);
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string twoDigits(int value) {
  std::string text = intToText(value);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

}  // namespace

bool isDaySpecial(int special) {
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

  const std::string day = twoDigits(date.day);
  const std::string month(kMonthNames.substr(static_cast<size_t>(3 * (date.month - 1)), 3));
  const std::string year = intToText(date.year);
  switch (special) {
    case sf::kDayMonthYear:
      return day + "-" + month + "-" + year;
    case sf::kDayMonth:
      return day + "-" + month;
    case sf::kIntlDate:
      return twoDigits(date.month) + "/" + day + "/" + year;
    case sf::kShortIntlDate:
      return twoDigits(date.month) + "/" + day;
    default:
      return month + "-" + year;
  }
}

std::string timeText(double value, int special, int w) {
  if (!std::isfinite(value)) return padLeft(nonFiniteWord(value), w);
  const int seconds = splitDayTime(value).seconds;
  const int hour = seconds / 3600;
  const bool clock24 = special == sf::kIntlTime || special == sf::kShortIntlTime;
  const bool withSeconds = special == sf::kTime || special == sf::kIntlTime;
  std::string text = twoDigits(clock24 ? hour : (hour % 12 == 0 ? 12 : hour % 12));
  text += ":" + twoDigits(seconds / 60 % 60);
  if (withSeconds) text += ":" + twoDigits(seconds % 60);
  if (!clock24) text += hour < 12 ? " AM" : " PM";
  return text;
}

}  // namespace gridly
