#pragma once
// Reading a decimal number at the start of a text, the way the command line's row switch and
// the COLOR line of ZEPH.INI read theirs: the number ends at the first character that cannot
// continue it, and whatever follows is left alone.

#include <optional>
#include <string_view>

namespace gridly {

/// The decimal number at the very start of `text`: an optional sign, digits with an optional
/// decimal point and fraction (at least one digit in all), and an optional exponent ("E",
/// optional sign, digits; without digits the "E" is not part of the number). Nothing is
/// skipped in front of it. nullopt when the text does not start with a number. Numbers too
/// large for a double give an infinity of their sign. The decimal point is always ".",
/// whatever the locale says.
std::optional<double> readLeadingNumber(std::string_view text);

/// `value` rounded to the nearest whole number (halves away from zero) and kept within
/// `low` to `high`.
int roundWithin(double value, int low, int high);

}  // namespace gridly
