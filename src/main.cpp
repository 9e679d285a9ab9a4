// GRIDLY's entry point: the real platform and file system, the program object on them,
// and start-up on the command line's words.

#include <cstdio>
#include <memory>
#include <string>

#include "files/host_dos_files.h"
#include "platform/host_platform.h"
#include "startup/command_line.h"
#include "startup/default_switches.h"
#include "startup/program.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
  // On MS-DOS the program read its command tail; here the shell has split it into words.
  const std::string commandTail = gridly::commandTailOf(argc, argv);
  gridly::HostDosFiles files;
  // A run that writes its files out as text or CSV needs no terminal, even where there is
  // one: its lines go to standard output as they are. So do --version, --help and an
  // unknown option, which are printed where the shell's cursor is, as every command prints
  // them, without the screen being cleared for them.
  const gridly::CommandLineReading reading =
      gridly::readCommandLine(files, gridly::defaultSwitches(), commandTail);
  const bool plainText = reading.options.exportFormat != gridly::ExportFormat::None ||
                         gridly::answeredWithoutScreen(reading.request);

  std::string message;
  std::unique_ptr<gridly::HostPlatform> platform = gridly::HostPlatform::start(
      message, plainText ? gridly::PlatformMode::PlainText : gridly::PlatformMode::Terminal);
  if (!platform) {
    std::fprintf(stderr, "gridly: %s\n", message.c_str());
    return 1;
  }
  gridly::Program program(gridly::Services{
      platform->screen(), platform->mouse(), platform->keyboard(), platform->clock(), files,
      platform->devices(), platform->shell(), &platform->streams()});
  const int exitCode = gridly::runGridly(program, commandTail);
  platform->finish();
  if (!platform->warning().empty())
    std::fprintf(stderr, "gridly: %s\n", platform->warning().c_str());
  // Below the last screen, on the restored terminal, where it stays for the user to read.
  const std::string notice = gridly::closingNotice(program);
  if (!notice.empty()) std::fprintf(stderr, "%s\n", notice.c_str());
  return exitCode;
}
