#include <memory>
#include <string>

#include "output/destination.h"
#include "platform/byte_stream.h"
#include "startup/program.h"
#include "viewer/prompt_row.h"
#include "viewer/viewer_commands.h"

namespace gridly {

namespace {

// Form feed, then a line end so that the printer starts the new page at its left edge.
constexpr std::string_view kEjectBytes = "\f\r\n";

}  // namespace

void ejectPage(Program& program) {
  const std::string& port = program.printer.port;
  std::string message;
  // A file named as the port collects every printout sent to it, so the eject goes after
  // them; replacing the file would throw the earlier printouts away.
  std::unique_ptr<WritableFile> output =
      openDestination(program.devices, program.files, port, true, message);
  if (output == nullptr) {
    reportOnPromptRow(program, message);
    return;
  }
  bool sent = output->write(kEjectBytes);
  sent = output->close() && sent;
  if (!sent) reportOnPromptRow(program, "Error writing to " + port);
}

}  // namespace gridly
