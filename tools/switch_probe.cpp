// gridly_switch_probe: a small program that carries the default switches field and the logo
// record exactly as GRIDLY does, so that the tests can rewrite and read a real executable
// without touching the program itself. It prints the switches it sees between brackets.

#include <cstdio>

#include "startup/default_switches.h"

int main() {
  std::printf("[%s]\n", gridly::defaultSwitches().c_str());
  return 0;
}
