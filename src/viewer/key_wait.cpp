#include "viewer/key_wait.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/mouse_driver.h"
#include "viewer/viewer_io.h"

namespace gridly {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// A wait of 0 tenths stands for 100 minutes.
constexpr double kLongestWaitSeconds = 6000.0;

}  // namespace

std::string waitForKey(ViewerIo& io, int tenths) {
  while (!io.readKey().empty()) {
  }
  Clock& clock = io.clock();
  const double start = clock.secondsSinceMidnight();
  const double limit = tenths == 0 ? kLongestWaitSeconds : tenths / 10.0;
  for (;;) {
    std::string key = io.readKey();
    if (key.empty() && io.mouseFound()) {
      int left = 0;
      int right = 0;
      io.mouse().readMousePresses(left, right);
      if (left + right > 0) return "X";
    }
    if (!key.empty()) return key;
    double elapsed = clock.secondsSinceMidnight() - start;
    // A wait that runs over midnight still ends on time.
    if (elapsed < 0) elapsed += kSecondsPerDay;
    const double remaining = limit - elapsed;
    if (remaining <= 0) return {};
    io.waitForInput(static_cast<int>(std::ceil(remaining * 1000.0)));
  }
}

}  // namespace gridly
