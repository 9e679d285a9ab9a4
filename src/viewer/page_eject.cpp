#include "viewer/page_eject.h"

#include <memory>

#include "output/destination.h"
#include "platform/byte_stream.h"

namespace gridly {

namespace {

// Form feed, then a line end so that the printer starts the new page at its left edge.
constexpr std::string_view kEjectBytes = "\f\r\n";

}  // namespace

std::optional<std::string> ejectPage(const std::string& port, Devices& devices, DosFiles& files) {
  std::string message;
  // A file named as the port collects every printout sent to it, so the eject goes after
  // them; replacing the file would throw the earlier printouts away.
  std::unique_ptr<WritableFile> output = openDestination(devices, files, port, true, message);
  if (output == nullptr) return message;
  bool sent = output->write(kEjectBytes);
  sent = output->close() && sent;
  if (!sent) return "Error writing to " + port;
  return std::nullopt;
}

}  // namespace gridly
