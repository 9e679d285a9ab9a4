#pragma once
// Byte streams on host files. Only plain files are opened: a folder, a device, a FIFO or a
// socket that a name happens to reach is refused before anything is read or written, so a
// name never blocks the program or sends bytes anywhere but into a file.

#include <memory>
#include <string>

#include "platform/byte_stream.h"

namespace gridly {

/// Opens a plain file (a link to one is followed) for reading; null when it is not one or
/// cannot be opened.
std::unique_ptr<ReadableFile> openHostFileForReading(const std::string& path);

/// Opens a plain file for writing: `create` makes a new one and fails when the name is
/// taken; otherwise the existing file is emptied unless `append`, and must not be a link.
/// With `append` the bytes go after its end. Null on failure, with the reason in `reason`.
/// Writes report short writes and errors (a full disk); `close` reports what reached the
/// disk only then.
std::unique_ptr<WritableFile> openHostFileForWriting(const std::string& path, bool create,
                                                     bool append, std::string& reason);

}  // namespace gridly
