#pragma once
// The default switches stored in the program file. They sit in one run of 26 bytes,
// ">>>>" + 18 characters + "<<<<", so that a tool (gridly_tweak) can find the run in an
// installed copy of the program by its markers and rewrite the 18 characters in place; the
// program reads them at run time and treats their words as if typed in front of the user's.

#include <string>

namespace gridly {

/// Length of the switches between the markers; it never changes.
constexpr int kDefaultSwitchesLength = 18;

/// The 18 characters between the markers as they stand in this copy of the program file.
std::string defaultSwitches();

}  // namespace gridly
