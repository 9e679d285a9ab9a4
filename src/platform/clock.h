#pragma once
// Clock: the time of day and today's date. Abstract so that tests control time; the real
// one is SystemClock.

namespace gridly {

struct CalendarDate {
  int year = 1980;
  int month = 1;
  int day = 1;
};

class Clock {
 public:
  virtual ~Clock() = default;
  /// Local time of day in seconds since midnight, hundredths included.
  virtual double secondsSinceMidnight() = 0;
  /// Today's local date.
  virtual CalendarDate today() = 0;
};

class SystemClock final : public Clock {
 public:
  double secondsSinceMidnight() override;
  CalendarDate today() override;
};

}  // namespace gridly
