#pragma once
// HostDevices: the DOS devices on a POSIX host. NUL: swallows everything; the printer ports
// LPT1:, LPT2:, LPT3: and PRN: go to the system's print spooler (`lp -o raw`, started
// directly, the bytes on its standard input, one print job per opening). Other devices do
// not exist here.

#include <string>
#include <vector>

#include "platform/devices.h"

namespace gridly {

class HostDevices final : public Devices {
 public:
  /// `spooler`: the program and arguments a printout is piped into, found on PATH.
  explicit HostDevices(std::vector<std::string> spooler = {"lp", "-o", "raw"})
      : spooler_(std::move(spooler)) {}

  /// Names compare without regard to case. A printer port whose spooler cannot be started
  /// gives "Printer not available on LPT1:", an unknown device "Device not available:
  /// COM1:". Closing a printout is false when the spooler did not take the job.
  std::unique_ptr<WritableFile> open(const std::string& name, std::string& message) override;

 private:
  std::vector<std::string> spooler_;
};

}  // namespace gridly
