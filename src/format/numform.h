#pragma once
// NUMFORM: formats a number through a picture mask ("######.##", "##,###.##", " ###.##").

#include <string>
#include <string_view>

namespace gridly {

/// The value through the mask: exactly as long as the mask when it fits, longer and
/// starting with "%" (after any leading literal) when it does not.
std::string NUMFORM(std::string_view mask, double value);

}  // namespace gridly
