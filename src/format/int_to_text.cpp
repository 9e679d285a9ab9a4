#include "format/int_to_text.h"

namespace gridly {

std::string intToText(long long value) { return std::to_string(value); }

}  // namespace gridly
