#pragma once
// Where the executable image of a program file ends, so that data appended behind it (the
// logo records) can be found again. Two formats are known: the MS-DOS executable, whose
// header gives the image size in 512-byte pages, and little-endian ELF (32- and 64-bit),
// whose last part written by the linker is the section header table.

#include <cstdint>
#include <optional>

namespace gridly {

class ReadableFile;

/// The offset just behind the image, or nullopt when the file is of neither format, is too
/// short for its header, or the header gives no sensible end (no pages, no section header
/// table). The end is not checked against the file's length. The file position moves.
std::optional<int64_t> imageEnd(ReadableFile& file);

}  // namespace gridly
