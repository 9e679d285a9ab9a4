// GRIDLY's entry point: the real platform and file system, the program object on them,
// and start-up on the command line's words.

#include <cstdio>
#include <memory>
#include <string>

#include "files/host_dos_files.h"
#include "platform/host_platform.h"
#include "startup/command_line.h"
#include "startup/program.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
  std::string message;
  std::unique_ptr<gridly::HostPlatform> platform = gridly::HostPlatform::start(message);
  if (!platform) {
    std::fprintf(stderr, "gridly: %s\n", message.c_str());
    return 1;
  }
  gridly::HostDosFiles files;
  gridly::Program program(gridly::Services{platform->screen(), platform->mouse(),
                                           platform->keyboard(), platform->clock(), files,
                                           platform->devices(), platform->shell()});

  // On MS-DOS the program read its command tail; here the shell has split it into words.
  const int exitCode = gridly::runGridly(program, gridly::commandTailOf(argc, argv));
  platform->finish();
  if (!platform->warning().empty()) std::fprintf(stderr, "gridly: %s\n", platform->warning().c_str());
  return exitCode;
}
