#pragma once
// DATER2A: serial day numbers of the worksheet calendar (1 = 1 January 1900, with the
// format's 29 February 1900) to calendar dates.

#include <cstdint>

namespace gridly {

struct SerialDate {
  int month = 1;
  int day = 1;
  int year = 1900;  ///< the full year; past 32767 for serials beyond 31 December 32767
};

/// The date of a serial day number: 60 is 29 February 1900, 61 is 1 March 1900, and every
/// serial of 0 or below gives 31 December 1899. Every 32-bit serial gives its true date in
/// this calendar, the largest one in the year 5,881,510; the year is not cut to 16 bits,
/// callers that show dates decide what to do past 32767. Fast for any serial: the year is
/// counted from the days, not stepped to.
SerialDate DATER2A(int32_t serial);

}  // namespace gridly
