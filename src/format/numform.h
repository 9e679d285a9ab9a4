#pragma once
// NUMFORM: formats a number through a picture mask ("######.##", "##,###.##", " ###.##").
//
// The field is filled right-aligned, with a leading zero when there is room and the number
// is below 1. A number that needs 1 to 4 positions more than the field has comes out
// longer, starting with "%"; one that needs more (or more than 64 digits) comes out in an
// exponential form such as "% 12345.68D+06". Rounding is half up on the shortest decimal
// form of the double, so 2.675 to two places gives 2.68 and 1.005 gives 1.01.

#include <string>
#include <string_view>

namespace gridly {

/// The longest numeric field (integer positions, point and decimals) NUMFORM accepts.
inline constexpr int kMaxFieldPositions = 24;

/// Whether NUMFORM accepts the mask: its field has at most kMaxFieldPositions positions.
bool isValidMask(std::string_view mask);

/// The value through the mask: exactly as long as the mask when it fits, longer and
/// starting with "%" (after any leading literal) when it does not. The error values give
/// "ERR" (+infinity) and "NA" (-infinity), any NaN "NaN", right-aligned in the field
/// ("%" and the word when the field is narrower). A mask that is not valid gives a text of
/// '*' as long as the mask.
std::string NUMFORM(std::string_view mask, double value);

/// The same rules as NUMFORM without the limit on the field's length, for callers whose
/// masks may be wider than NUMFORM accepts, for the value times 10^tenPower: the point of
/// its shortest decimal form is moved, so scaling loses no digit (0.01005 as a percent is
/// 1.005 and rounds to 1.01, where 0.01005 * 100 would round to 1.00).
std::string formatThroughMask(std::string_view mask, double value, int tenPower = 0);

}  // namespace gridly
