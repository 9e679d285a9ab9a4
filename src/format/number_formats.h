#pragma once
// The number formats that show a number in a form of their own: scientific notation,
// currency, percent and the +/- bar. Each takes its decimal places and its field from the
// masks of the column's width, so a narrow column shows fewer places as the fixed format
// does, a wide one puts the number where a fixed number stands, and a number that does not
// fit comes out longer and starting with "%", as there.
// The error values show "ERR" and "NA" (any other value that is no number "NaN"),
// right-aligned, or after a "%" in a column too narrow for the word.
//
// Every text is for a column w >= 1 wide; what a column of width 0 keeps is the caller's.

#include <string>

namespace gridly {

/// Scientific notation with `digits` (0-15) decimal places, right-aligned in the field of
/// the fixed mask: 1234.5 with 2 at width 9 is [ 1.23E+03], -0.000123 [-1.23E-04], 0
/// [ 0.00E+00]; the exponent has two digits, three from 100 on ([1.00E+300] at 9, and "%"
/// and the text in a narrower field).
std::string scientificText(double value, int digits, int w);

/// Currency: a "$" before the digits, thousands grouped by commas, the minus sign in front
/// of a negative amount: 12.5 with 2 at width 9 is [   $12.50], -12.5 [  -$12.50], 1234.5
/// [$1,234.50]; the digits go through the comma mask of the width less the "$", so the text
/// is one longer than that mask.
std::string currencyText(double value, int digits, int w);

/// Percent: the value times 100 with a "%" after it, no grouping: 0.125 with 2 at width 9
/// is [   12.50%], -0.5 [  -50.00%], 0.5 with 0 [      50%]. The scaling is decimal, so
/// no digit is lost to binary arithmetic.
std::string percentText(double value, int digits, int w);

/// The +/- bar: one "+" for each whole unit of a positive value, one "-" for each of a
/// negative one, "." for a value between -1 and 1, left-aligned and filled with blanks to
/// w: 3 at width 9 is [+++      ], -2 [--       ], 0.4 [.        ]. A bar longer than its
/// column shows as "%" and as much of it as fills the column ([%++++++++] for 20 at 9).
std::string plusMinusText(double value, int w);

}  // namespace gridly
