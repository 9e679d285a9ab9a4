#pragma once
// The key wait: until a key or a click, or a time limit, with the screen shown.

#include <string>

namespace gridly {

class ViewerIo;

/// Waits for a key or a click, at most `tenths` tenths of a second (0: 6000 seconds); keys
/// already waiting are dropped first. Returns the key's text, "X" for a click, or "" when
/// the time passed.
std::string waitForKey(ViewerIo& io, int tenths);

}  // namespace gridly
