#pragma once
// Destination: where a copy or a printout goes. A name ending in ":" is a device (the
// printer port, NUL: ...), opened raw; any other name is a file of the DOS file services.
// The name is never handed to a shell, whatever characters it holds.

#include <memory>
#include <string>

namespace gridly {

class Devices;
class DosFiles;
class WritableFile;

/// True when the name stands for a device: its last character is ":".
bool isDeviceName(const std::string& name);

/// Opens `name` for writing. A device ignores `append` and gets the bytes unchanged; a
/// file is emptied (or created) unless `append`, else written after its last byte. Returns
/// null, with a message for the user in `message`, when it cannot be opened.
std::unique_ptr<WritableFile> openDestination(Devices& devices, DosFiles& files,
                                              const std::string& name, bool append,
                                              std::string& message);

}  // namespace gridly
