#pragma once

#include <string>

namespace gridly {

/// The decimal text of a whole number: "-" before a negative one, no leading blank.
std::string intToText(long long value);

}  // namespace gridly
