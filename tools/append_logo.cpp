// gridly_append_logo: puts the logo record behind the executable image of a freshly linked
// program file. The build runs it after every link of the program; running it again on the
// same file changes nothing.

#include <cstdio>
#include <string>

#include "logo_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: gridly_append_logo PROGRAM\n");
    return 2;
  }
  std::string message;
  if (!gridly::appendLogoRecord(argv[1], gridly::shippedLogoRecord(), message)) {
    std::fprintf(stderr, "gridly_append_logo: %s\n", message.c_str());
    return 1;
  }
  return 0;
}
