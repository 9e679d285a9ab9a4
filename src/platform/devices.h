#pragma once
// Devices: the DOS devices a name ending in ":" stands for (LPT1:, PRN:, NUL: ...).
// Abstract so that tests see the bytes a printout sends; the real one is HostDevices.

#include <memory>
#include <string>

#include "platform/byte_stream.h"

namespace gridly {

class Devices {
 public:
  virtual ~Devices() = default;
  /// Opens the device for raw output. Returns null, with a message for the user in
  /// `message`, when the device does not exist or cannot be used.
  virtual std::unique_ptr<WritableFile> open(const std::string& name, std::string& message) = 0;
};

}  // namespace gridly
