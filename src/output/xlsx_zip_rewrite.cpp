/*
 * Builds a new zip file from an old one, with one member's contents passed through a caller's
 * transform. rewriteZipMember reads the central directory into a list of Member and takes the
 * members in that order: locate finds the old data, then copyData moves the packed bytes unchanged
 * or transformData inflates, transforms and deflates them. The list is the shared state: its
 * entries start with the old offsets, sizes and CRCs and are updated as the new file grows. The
 * directory is therefore written last, from the updated entries, with the end record after it.
 */
#include "output/xlsx_zip_rewrite.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace gridly {

namespace {

constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr size_t kLocalSize = 30;
constexpr size_t kCentralSize = 46;
constexpr size_t kEndSize = 22;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// Bit 0: encrypted; bit 3: the sizes follow the data.
constexpr uint16_t kEncrypted = 1;
constexpr uint16_t kSizesAfter = 8;
constexpr size_t kChunk = 1 << 16;
constexpr uint64_t kLargest = 0xFFFFFFFFu;

uint16_t word(const unsigned char* at) {
  return static_cast<uint16_t>(at[0] | at[1] << 8);
}
// Zip fields are little-endian: the bytes 50 4B 03 04 read as 0x04034b50. Each byte is widened to
// unsigned before its shift, since a top byte of 128 or more shifted by 24 would not fit an int.
uint32_t dword(const unsigned char* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}
void putWord(unsigned char* at, uint32_t value) {
  at[0] = static_cast<unsigned char>(value);
  at[1] = static_cast<unsigned char>(value >> 8);
}
void putDword(unsigned char* at, uint32_t value) {
  putWord(at, value);
  putWord(at + 2, value >> 16);
}

// Reads exactly `count` bytes or fails; reaching the end of the file first is a failure. pread
// takes its own offset, so reads may come in any order and the descriptor's position is left
// alone.
bool readAt(int fd, void* buffer, size_t count, uint64_t offset) {
  auto* bytes = static_cast<char*>(buffer);
  while (count > 0) {
    const ssize_t got = pread(fd, bytes, count, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    count -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

// The new file, written front to back, with the one header that is filled in afterwards.
class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}
  bool write(const void* data, size_t count) {
    const auto* bytes = static_cast<const char*>(data);
    offset_ += count;
    while (count > 0) {
      const ssize_t put = ::write(fd_, bytes, count);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      bytes += put;
      count -= static_cast<size_t>(put);
    }
    return true;
  }
  // Overwrites bytes already written. pwrite moves neither the descriptor's position nor offset_,
  // so the next write() still goes on at the end of the file.
  bool writeAt(const void* data, size_t count, uint64_t offset) {
    return pwrite(fd_, data, count, static_cast<off_t>(offset)) == static_cast<ssize_t>(count);
  }
  uint64_t offset() const { return offset_; }

 private:
  int fd_;
  uint64_t offset_ = 0;
};

struct Member {
  std::vector<unsigned char> central;  // the central record, its name, extra and comment
  std::string name;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t crc = 0;
  uint64_t packed = 0;
  uint64_t size = 0;
  // Offset of the local header: in the old file until the member has been written, in the new one
  // from then on.
  uint64_t localAt = 0;
};

bool readMembers(int in, std::vector<Member>& members, std::string& message) {
  struct stat info {};
  if (fstat(in, &info) != 0 || info.st_size < static_cast<off_t>(kEndSize)) {
    message = "the workbook is not a zip file";
    return false;
  }
  const uint64_t fileSize = static_cast<uint64_t>(info.st_size);
  // The end record is the last 22 bytes, after a comment of up to 65535.
  const uint64_t tail = std::min<uint64_t>(fileSize, kEndSize + 0xFFFF);
  std::vector<unsigned char> end(tail);
  if (!readAt(in, end.data(), end.size(), fileSize - tail)) {
    message = "the workbook cannot be read";
    return false;
  }
  // One past the last place where a whole end record fits, because the loop lowers `at` before
  // using it: a 22-byte file starts at 1 and tests position 0. Going backwards finds the signature
  // nearest the end, and every candidate has its full 22 bytes in the buffer.
  size_t at = end.size() - kEndSize + 1;
  const unsigned char* record = nullptr;
  while (at-- > 0) {
    if (dword(end.data() + at) == kEndSignature) {
      record = end.data() + at;
      break;
    }
  }
  if (record == nullptr) {
    message = "the workbook is not a zip file";
    return false;
  }
  const uint16_t count = word(record + 10);
  const uint32_t directorySize = dword(record + 12);
  const uint32_t directoryAt = dword(record + 16);
  // Non-zero disk numbers mean an archive split over several disks; 0xFFFF and 0xFFFFFFFF are
  // zip64 marks. The sum is taken in 64 bits, as two 32-bit values could wrap round and pass.
  if (word(record + 4) != 0 || word(record + 6) != 0 || count == 0xFFFF ||
      directoryAt == 0xFFFFFFFF || uint64_t{directoryAt} + directorySize > fileSize) {
    message = "the workbook's zip directory cannot be read";
    return false;
  }
  std::vector<unsigned char> directory(directorySize);
  if (!readAt(in, directory.data(), directory.size(), directoryAt)) {
    message = "the workbook cannot be read";
    return false;
  }
  size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    if (directory.size() - pos < kCentralSize || dword(&directory[pos]) != kCentralSignature) {
      message = "the workbook's zip directory is damaged";
      return false;
    }
    const unsigned char* entry = &directory[pos];
    // The name, extra field and comment follow the fixed part: a 15-byte name with neither of the
    // others makes 46 + 15 = 61 bytes.
    const size_t length = kCentralSize + word(entry + 28) + word(entry + 30) + word(entry + 32);
    if (directory.size() - pos < length) {
      message = "the workbook's zip directory is damaged";
      return false;
    }
    Member member;
    member.central.assign(entry, entry + length);
    member.name.assign(reinterpret_cast<const char*>(entry + kCentralSize), word(entry + 28));
    member.flags = word(entry + 8);
    member.method = word(entry + 10);
    // The CRC and sizes are taken from the directory because the local header may hold zeros for
    // them when bit 3 is set.
    member.crc = dword(entry + 16);
    member.packed = dword(entry + 20);
    member.size = dword(entry + 24);
    member.localAt = dword(entry + 42);
    if ((member.flags & kEncrypted) != 0 ||
        (member.method != kStored && member.method != kDeflated) || member.packed == kLargest ||
        member.size == kLargest || member.localAt == kLargest) {
      message = "the workbook's zip file uses features it should not";
      return false;
    }
    members.push_back(std::move(member));
    pos += length;
  }
  return true;
}

// The local header of a member as it is to be written: from its central record, with the
// sizes in place rather than after the data.
std::vector<unsigned char> localHeader(const Member& member,
                                       const std::vector<unsigned char>& extra) {
  std::vector<unsigned char> header(kLocalSize + member.name.size() + extra.size());
  // The central record has a 2-byte field near its start that the local header lacks, so the
  // fields from the version needed to the sizes lie two bytes further on: 6 there is 4 here, 12 is
  // 10.
  const unsigned char* central = member.central.data();
  putDword(&header[0], kLocalSignature);
  std::memcpy(&header[4], central + 6, 2);  // version needed
  // Sizes that followed the old data are not copied along, so bit 3 has to go or a reader would
  // look for them there: 0x0808 becomes 0x0800.
  putWord(&header[6], member.flags & ~kSizesAfter);
  putWord(&header[8], member.method);
  std::memcpy(&header[10], central + 12, 4);  // time and date
  putDword(&header[14], member.crc);
  putDword(&header[18], static_cast<uint32_t>(member.packed));
  putDword(&header[22], static_cast<uint32_t>(member.size));
  putWord(&header[26], static_cast<uint32_t>(member.name.size()));
  putWord(&header[28], static_cast<uint32_t>(extra.size()));
  unsigned char* after = header.data() + kLocalSize;
  if (!member.name.empty()) std::memcpy(after, member.name.data(), member.name.size());
  if (!extra.empty()) std::memcpy(after + member.name.size(), extra.data(), extra.size());
  return header;
}

// Where a member's data begins, and its local extra field.
bool locate(int in, const Member& member, uint64_t& dataAt, std::vector<unsigned char>& extra) {
  unsigned char header[kLocalSize];
  if (!readAt(in, header, sizeof header, member.localAt) || dword(header) != kLocalSignature) {
    return false;
  }
  // The lengths come from the local header, not the directory, since the two extra fields may
  // differ. With the header at 100, a 15-byte name and a 20-byte extra field, the data begins at
  // 100 + 30 + 15 + 20 = 165.
  const uint16_t nameLength = word(header + 26);
  extra.resize(word(header + 28));
  if (!extra.empty() &&
      !readAt(in, extra.data(), extra.size(), member.localAt + kLocalSize + nameLength)) {
    return false;
  }
  dataAt = member.localAt + kLocalSize + nameLength + extra.size();
  return true;
}

bool copyData(int in, uint64_t from, uint64_t count, Output& out) {
  std::vector<char> buffer(kChunk);
  while (count > 0) {
    const size_t step = static_cast<size_t>(std::min<uint64_t>(count, buffer.size()));
    if (!readAt(in, buffer.data(), step, from) || !out.write(buffer.data(), step)) return false;
    from += step;
    count -= step;
  }
  return true;
}

// Streams the member's bytes through the transform into deflated data in `out`; fills in
// the member's new CRC and sizes.
bool transformData(int in, uint64_t from, Member& member, const ZipMemberTransform& transform,
                   Output& out, std::string& message) {
  z_stream inflater{};
  z_stream deflater{};
  const bool deflated = member.method == kDeflated;
  // Negative window bits select raw deflate data, without zlib's own header and checksum, which is
  // how a zip holds it. The zeroed streams make zlib use its default allocator.
  if ((deflated && inflateInit2(&inflater, -MAX_WBITS) != Z_OK) ||
      deflateInit2(&deflater, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    message = "no memory to rewrite the workbook";
    if (deflated) inflateEnd(&inflater);
    return false;
  }
  std::vector<unsigned char> packed(kChunk);
  std::vector<unsigned char> plain(kChunk);
  std::vector<unsigned char> repacked(kChunk);
  std::string transformed;
  uLong crc = crc32(0L, Z_NULL, 0);
  uint64_t size = 0;
  uint64_t written = 0;
  uint64_t left = member.packed;
  bool ok = true;
  bool inputEnded = false;
  // Deflates `transformed` (all of it; with `finish`, to the stream's end) into `out`.
  const auto deflateOut = [&](bool finish) {
    crc = crc32(crc, reinterpret_cast<const Bytef*>(transformed.data()),
                static_cast<uInt>(transformed.size()));
    size += transformed.size();
    deflater.next_in = reinterpret_cast<Bytef*>(transformed.data());
    deflater.avail_in = static_cast<uInt>(transformed.size());
    int status = Z_OK;
    do {
      // A full output buffer means deflate may hold more, so the loop runs until a call leaves
      // room; with `finish` it also goes on to Z_STREAM_END. Z_BUF_ERROR only says that there was
      // nothing to do, so Z_STREAM_ERROR alone is a failure.
      deflater.next_out = repacked.data();
      deflater.avail_out = static_cast<uInt>(repacked.size());
      status = deflate(&deflater, finish ? Z_FINISH : Z_NO_FLUSH);
      if (status == Z_STREAM_ERROR) return false;
      const size_t produced = repacked.size() - deflater.avail_out;
      if (produced > 0 && !out.write(repacked.data(), produced)) return false;
      written += produced;
    } while (deflater.avail_out == 0 || (finish && status != Z_STREAM_END));
    // Emptied because the transform appends: these bytes would otherwise be deflated again in the
    // next round.
    transformed.clear();
    return true;
  };
  while (ok && !inputEnded) {
    std::string_view bytes;
    if (deflated) {
      // More input is fetched only when the last is used up: a chunk that inflates to more than 64
      // KiB takes several rounds, and reading over `packed` before then would lose the rest of it.
      if (inflater.avail_in == 0 && left > 0) {
        const size_t step = static_cast<size_t>(std::min<uint64_t>(left, packed.size()));
        if (!readAt(in, packed.data(), step, from)) {
          message = "the workbook cannot be read";
          ok = false;
          break;
        }
        from += step;
        left -= step;
        inflater.next_in = packed.data();
        inflater.avail_in = static_cast<uInt>(step);
      }
      inflater.next_out = plain.data();
      inflater.avail_out = static_cast<uInt>(plain.size());
      const int status = inflate(&inflater, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END) {
        message = "the workbook's zip data is damaged";
        ok = false;
        break;
      }
      bytes = std::string_view(reinterpret_cast<char*>(plain.data()),
                               plain.size() - inflater.avail_out);
      inputEnded = status == Z_STREAM_END;
      if (!inputEnded && bytes.empty() && left == 0 && inflater.avail_in == 0) {
        message = "the workbook's zip data ends early";
        ok = false;
        break;
      }
    } else {
      // An empty stored member gives a step of 0: nothing is read, yet the round still runs, so
      // that the transform gets its last call and the deflate stream is finished.
      const size_t step = static_cast<size_t>(std::min<uint64_t>(left, plain.size()));
      if (step > 0 && !readAt(in, plain.data(), step, from)) {
        message = "the workbook cannot be read";
        ok = false;
        break;
      }
      from += step;
      left -= step;
      bytes = std::string_view(reinterpret_cast<char*>(plain.data()), step);
      inputEnded = left == 0;
    }
    // When all goes well, exactly one call has `last` true. It may bring bytes too, and its output
    // goes out with the end of the deflate stream.
    transform(bytes, inputEnded, transformed);
    if (!deflateOut(inputEnded)) {
      message = "the workbook could not be written";
      ok = false;
    }
  }
  if (deflated) inflateEnd(&inflater);
  deflateEnd(&deflater);
  if (!ok) return false;
  if (size > kLargest || written > kLargest) {
    message = "the workbook's sheet is too large for a zip file without zip64";
    return false;
  }
  member.method = kDeflated;
  member.crc = static_cast<uint32_t>(crc);
  member.packed = written;
  member.size = size;
  return true;
}

}  // namespace

bool rewriteZipMember(int in, int out, std::string_view name, const ZipMemberTransform& transform,
                      std::string& message) {
  std::vector<Member> members;
  if (!readMembers(in, members, message)) return false;
  if (std::none_of(members.begin(), members.end(),
                   [&](const Member& m) { return m.name == name; })) {
    message = "the workbook has no " + std::string(name);
    return false;
  }
  Output output(out);
  for (Member& member : members) {
    uint64_t dataAt = 0;
    std::vector<unsigned char> extra;
    // Takes member.localAt as an offset in the old file, so it must come before the assignment at
    // the end of this loop.
    if (!locate(in, member, dataAt, extra)) {
      message = "the workbook's zip file is damaged";
      return false;
    }
    const uint64_t headerAt = output.offset();
    if (member.name != name) {
      const std::vector<unsigned char> header = localHeader(member, extra);
      if (!output.write(header.data(), header.size()) ||
          !copyData(in, dataAt, member.packed, output)) {
        message = "the workbook could not be written";
        return false;
      }
    } else {
      // The header's sizes are known only afterwards: written now, filled in then.
      std::vector<unsigned char> header = localHeader(member, extra);
      if (!output.write(header.data(), header.size())) {
        message = "the workbook could not be written";
        return false;
      }
      if (!transformData(in, dataAt, member, transform, output, message)) return false;
      // The name and extra field are unchanged, so this header is as long as the first and covers
      // it exactly; only the method, CRC and sizes can differ.
      header = localHeader(member, extra);
      if (!output.writeAt(header.data(), header.size(), headerAt)) {
        message = "the workbook could not be written";
        return false;
      }
    }
    member.localAt = headerAt;
  }
  const uint64_t directoryAt = output.offset();
  for (Member& member : members) {
    // Only the fields that may have changed are patched; the dates, attributes, name, extra field
    // and comment go out as they were read.
    unsigned char* central = member.central.data();
    putWord(central + 8, member.flags & ~kSizesAfter);
    putWord(central + 10, member.method);
    putDword(central + 16, member.crc);
    putDword(central + 20, static_cast<uint32_t>(member.packed));
    putDword(central + 24, static_cast<uint32_t>(member.size));
    putDword(central + 42, static_cast<uint32_t>(member.localAt));
    if (!output.write(member.central.data(), member.central.size())) {
      message = "the workbook could not be written";
      return false;
    }
  }
  const uint64_t directorySize = output.offset() - directoryAt;
  // Every member's header lies before the directory, so this one test also covers the localAt
  // values cut to 32 bits above.
  if (directoryAt > kLargest) {
    message = "the workbook is too large for a zip file without zip64";
    return false;
  }
  // The fields left at zero are the disk numbers and the comment length: a comment at the end of
  // the old file is not carried over.
  unsigned char end[kEndSize] = {};
  putDword(end, kEndSignature);
  putWord(end + 8, static_cast<uint32_t>(members.size()));
  putWord(end + 10, static_cast<uint32_t>(members.size()));
  putDword(end + 12, static_cast<uint32_t>(directorySize));
  putDword(end + 16, static_cast<uint32_t>(directoryAt));
  if (!output.write(end, sizeof end)) {
    message = "the workbook could not be written";
    return false;
  }
  return true;
}

}  // namespace gridly
