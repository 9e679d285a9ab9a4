#include "startup/image_end.h"

#include <array>

#include "platform/byte_stream.h"

namespace gridly {

namespace {

constexpr int64_t kPageSize = 512;

template <size_t N>
bool readAt(ReadableFile& file, int64_t position, std::array<uint8_t, N>& bytes) {
  return file.seek(position) && file.read(bytes.data(), N) == N;
}

uint64_t littleEndian(const uint8_t* bytes, int count) {
  uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

std::optional<int64_t> msDosImageEnd(const std::array<uint8_t, 6>& header) {
  const int64_t lastPageBytes = static_cast<int64_t>(littleEndian(&header[2], 2));
  const int64_t pages = static_cast<int64_t>(littleEndian(&header[4], 2));
  if (pages == 0) return std::nullopt;
  return lastPageBytes == 0 ? pages * kPageSize : (pages - 1) * kPageSize + lastPageBytes;
}

std::optional<int64_t> elfImageEnd(ReadableFile& file, bool wide) {
  // Offsets of e_shoff, e_shentsize and e_shnum, and the width of e_shoff.
  const int64_t shoffAt = wide ? 0x28 : 0x20;
  const int shoffSize = wide ? 8 : 4;
  const int64_t shentsizeAt = wide ? 0x3A : 0x2E;
  std::array<uint8_t, 0x40> header{};
  const size_t headerSize = wide ? 0x40 : 0x34;
  if (!file.seek(0) || file.read(header.data(), headerSize) != headerSize) return std::nullopt;
  const uint64_t shoff = littleEndian(&header[shoffAt], shoffSize);
  const uint64_t shentsize = littleEndian(&header[shentsizeAt], 2);
  uint64_t shnum = littleEndian(&header[shentsizeAt + 2], 2);
  if (shoff == 0 || shentsize == 0) return std::nullopt;
  if (shnum == 0) {
    // More sections than the 16-bit count holds: the count is the sh_size of section 0.
    std::array<uint8_t, 8> size{};
    const int64_t sizeAt = static_cast<int64_t>(shoff) + (wide ? 0x20 : 0x14);
    if (shoff > (uint64_t{1} << 48) || !file.seek(sizeAt) ||
        file.read(size.data(), static_cast<size_t>(wide ? 8 : 4)) != (wide ? 8u : 4u)) {
      return std::nullopt;
    }
    shnum = littleEndian(size.data(), wide ? 8 : 4);
    if (shnum == 0) return std::nullopt;
  }
  // Keep the sum well inside int64_t; no real file comes near these sizes.
  if (shoff > (uint64_t{1} << 48) || shnum > (uint64_t{1} << 32)) return std::nullopt;
  return static_cast<int64_t>(shoff + shnum * shentsize);
}

}  // namespace

std::optional<int64_t> imageEnd(ReadableFile& file) {
  std::array<uint8_t, 6> start{};
  if (!readAt(file, 0, start)) return std::nullopt;
  if ((start[0] == 'M' && start[1] == 'Z') || (start[0] == 'Z' && start[1] == 'M')) {
    return msDosImageEnd(start);
  }
  if (start[0] == 0x7F && start[1] == 'E' && start[2] == 'L' && start[3] == 'F') {
    const uint8_t elfClass = start[4];
    const uint8_t encoding = start[5];
    if (encoding != 1) return std::nullopt;  // only little-endian
    if (elfClass == 1) return elfImageEnd(file, false);
    if (elfClass == 2) return elfImageEnd(file, true);
  }
  return std::nullopt;
}

}  // namespace gridly
