#include "startup/default_switches.h"

namespace gridly {

namespace {

// `used` keeps the bytes in the executable whatever the optimiser thinks of them, and
// `volatile` makes every read fetch them from there instead of using the text the compiler
// knows: after a rewrite of the file the program must see the new characters. It also keeps
// the text out of the debugging information, which would otherwise hold a second copy that
// a tool looking for the field could not tell from the real one.
[[gnu::used]] const volatile char kDefaultSwitchField[] = ">>>>/-MONO /PLPT1: ***<<<<";

static_assert(sizeof kDefaultSwitchField == 4 + kDefaultSwitchesLength + 4 + 1);

}  // namespace

std::string defaultSwitches() {
  std::string switches;
  for (int i = 0; i < kDefaultSwitchesLength; ++i) switches.push_back(kDefaultSwitchField[4 + i]);
  return switches;
}

}  // namespace gridly
