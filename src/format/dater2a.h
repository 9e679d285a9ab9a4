#pragma once
// DATER2A: serial day numbers of the worksheet calendar (1 = 1 January 1900, with the
// format's 29 February 1900) to calendar dates.

#include <cstdint>

namespace gridly {

struct SerialDate {
  int month = 1;
  int day = 1;
  int year = 1900;
};

SerialDate DATER2A(int32_t serial);

}  // namespace gridly
