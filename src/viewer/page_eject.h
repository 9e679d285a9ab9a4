#pragma once
// Ctrl-F and Ctrl-P: a page eject sent to the printer port.

#include <optional>
#include <string>

namespace gridly {

class Devices;
class DosFiles;

/// Sends a form feed and a line end to `port` (a device, or a file that collects the
/// printouts). Returns why it failed, for the prompt row, or nothing when it was sent.
std::optional<std::string> ejectPage(const std::string& port, Devices& devices, DosFiles& files);

}  // namespace gridly
