#pragma once
// FakeClock: time that passes only when a test (or the scripted input) says so.

#include "platform/clock.h"

namespace gridly {

class FakeClock final : public Clock {
 public:
  double secondsSinceMidnight() override { return seconds_; }
  CalendarDate today() override { return today_; }

  void advance(double seconds) { seconds_ += seconds; }
  void set(double seconds) { seconds_ = seconds; }
  void setToday(CalendarDate date) { today_ = date; }

 private:
  double seconds_ = 36000.0;  // 10:00
  CalendarDate today_{2026, 12, 20};
};

}  // namespace gridly
