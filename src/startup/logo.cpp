#include "startup/logo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "files/dos_files.h"
#include "platform/byte_stream.h"
#include "platform/text_screen.h"
#include "startup/image_end.h"
#include "startup/program.h"

namespace gridly {

namespace {

constexpr int64_t kGlyphEntrySize = 17;
constexpr int64_t kRecordHeaderSize = 6;

struct LogoRecord {
  std::vector<std::pair<uint8_t, GlyphBitmap>> glyphs;
  std::string text;
};

std::optional<int32_t> readBlockLength(ReadableFile& file, int64_t position) {
  std::array<uint8_t, 4> bytes{};
  if (!file.seek(position) || file.read(bytes.data(), bytes.size()) != bytes.size()) {
    return std::nullopt;
  }
  const uint32_t value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                         (static_cast<uint32_t>(bytes[2]) << 16) |
                         (static_cast<uint32_t>(bytes[3]) << 24);
  return static_cast<int32_t>(value);
}

// The record at `position`, read only when the whole of it lies inside the file.
std::optional<LogoRecord> readRecord(ReadableFile& file, int64_t position) {
  const int64_t size = file.size();
  if (position < 0 || position + kRecordHeaderSize > size) return std::nullopt;
  const std::optional<int32_t> blockLength = readBlockLength(file, position);
  std::array<uint8_t, 2> counts{};
  if (!blockLength || *blockLength <= 0 || file.read(counts.data(), 2) != 2) return std::nullopt;
  const int textLength = counts[0];
  const int glyphCount = counts[1];
  if (glyphCount > kMaxLogoGlyphs) return std::nullopt;
  if (position + kRecordHeaderSize + kGlyphEntrySize * glyphCount + textLength > size) {
    return std::nullopt;
  }
  LogoRecord record;
  for (int i = 0; i < glyphCount; ++i) {
    uint8_t code = 0;
    GlyphBitmap bitmap{};
    if (file.read(&code, 1) != 1 || file.read(bitmap.data(), bitmap.size()) != bitmap.size()) {
      return std::nullopt;
    }
    record.glyphs.emplace_back(code, bitmap);
  }
  record.text.resize(static_cast<size_t>(textLength));
  if (file.read(record.text.data(), record.text.size()) != record.text.size()) return std::nullopt;
  return record;
}

// The start of block `blockNumber` of the chain behind the image, or nullopt when the
// chain cannot be followed that far. Every step must move forward, so a broken chain can
// neither loop nor go back into the image.
std::optional<int64_t> blockStart(ReadableFile& file, int blockNumber) {
  std::optional<int64_t> position = imageEnd(file);
  if (!position) return std::nullopt;
  const int64_t size = file.size();
  for (int block = 1; block < blockNumber; ++block) {
    if (*position < 0 || *position >= size) return std::nullopt;
    const std::optional<int32_t> length = readBlockLength(file, *position);
    if (!length || *length <= 0) return std::nullopt;
    *position += *length;
  }
  return position;
}

bool runsInDevelopmentHost(const std::string& programPath) {
  const size_t slash = programPath.rfind('\\');
  if (slash == std::string::npos) return false;
  const std::string_view name = std::string_view(programPath).substr(slash + 1);
  for (std::string_view host : kDevelopmentHosts) {
    if (name == host) return true;
  }
  return false;
}

}  // namespace

void loadLogo(Program& program, std::string_view sideFileName, int blockNumber,
              std::string& logoText) {
  logoText.clear();
  if (!program.screen.hasVga()) return;
  int major = 0;
  int minor = 0;
  program.files.dosVersion(major, minor);
  if (major < 3) return;
  const std::string path = program.files.programPath();
  if (path.empty()) return;

  std::optional<LogoRecord> record;
  if (runsInDevelopmentHost(path)) {
    std::unique_ptr<ReadableFile> file = program.files.openForReading(std::string(sideFileName));
    if (file) record = readRecord(*file, 0);
  } else {
    if (blockNumber < 1) return;
    std::unique_ptr<ReadableFile> file = program.files.openForReading(path);
    if (!file) return;
    if (const std::optional<int64_t> start = blockStart(*file, blockNumber)) {
      record = readRecord(*file, *start);
    }
  }
  // Glyphs without a text would stay loaded unseen, and the end of the run restores the
  // font only while there is a logo text, so such a record counts as unusable.
  if (!record || (record->text.empty() && !record->glyphs.empty())) return;

  for (const auto& [code, bitmap] : record->glyphs) program.screen.loadGlyph(code, bitmap);
  logoText = record->text;
}

}  // namespace gridly
