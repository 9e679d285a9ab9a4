#pragma once
// Runs of digits in the texts of numbers. A search for digits that no cell holds would have
// to make the text of every number of a large sheet; but a text can hold eight digits in a
// row only where its number has that many, and how many it has follows from the number's
// size and its picture mask alone. So a search passes over the numbers whose text cannot
// hold the longest run of digits it looks for, without making their texts.

#include <optional>
#include <string_view>

namespace gridly {

struct PictureMask;

/// The length of the longest run of the digits 0-9 in `text`.
int longestDigitRun(std::string_view text);

/// The most digits in a row that the text formatThroughMask makes of `value` through `mask`
/// can hold: the integer digits of the value rounded to the mask's decimals (three at most
/// between thousands separators), its decimals, or the mantissa, decimals and exponent of
/// the exponent form. nullopt where that is not known without making the text: an error
/// value, a number of 10^21 or more, one that rounding may carry to another power of ten,
/// and a mask whose literals hold digits.
std::optional<int> digitRunBound(const PictureMask& mask, double value);

}  // namespace gridly
