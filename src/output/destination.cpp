#include "output/destination.h"

#include "files/dos_files.h"
#include "platform/devices.h"

namespace gridly {

bool isDeviceName(const std::string& name) {
  return !name.empty() && name.back() == ':';
}

std::unique_ptr<WritableFile> openDestination(Devices& devices, DosFiles& files,
                                              const std::string& name, bool append,
                                              std::string& message) {
  message.clear();
  if (name.empty()) {
    message = "No file or device name to write to";
    return nullptr;
  }
  std::unique_ptr<WritableFile> output = isDeviceName(name)
                                             ? devices.open(name, message)
                                             : files.openForWriting(name, append, message);
  // The services say why; should one of them not, the user still learns what failed.
  if (output == nullptr && message.empty()) message = "Cannot write to " + name;
  return output;
}

}  // namespace gridly
