// Until start-up lands, the program only names itself.
#include <cstdio>

int main() {
  std::puts("GRIDLY");
  return 0;
}
