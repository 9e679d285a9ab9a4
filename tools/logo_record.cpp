#include "logo_record.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/byte_stream.h"
#include "platform/memory_file.h"
#include "startup/image_end.h"

namespace gridly {

namespace {

// 24 x 16 pixels across the three cells: a header band over a grid of cells, one of them
// filled like the cell cursor.
constexpr const char* kEmblem[16] = {
    "........................",  //
    "........................",  //
    "XXXXXXXXXXXXXXXXXXXXXXXX",  //
    "XXXXXXXXXXXXXXXXXXXXXXXX",  //
    "XXXXXXXXXXXXXXXXXXXXXXXX",  //
    "X......X.......X.......X",  //
    "X......X.......X.......X",  //
    "XXXXXXXXXXXXXXXXXXXXXXXX",  //
    "X......XXXXXXXXX.......X",  //
    "X......XXXXXXXXX.......X",  //
    "XXXXXXXXXXXXXXXXXXXXXXXX",  //
    "X......X.......X.......X",  //
    "X......X.......X.......X",  //
    "XXXXXXXXXXXXXXXXXXXXXXXX",  //
    "........................",  //
    "........................",  //
};

constexpr uint8_t kEmblemCodes[3] = {221, 222, 224};


// True when `tail` is exactly one record whose own fields account for every byte of it.
bool isSingleRecord(std::string_view tail) {
  if (tail.size() < 6) return false;
  uint32_t length = 0;
  for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<uint8_t>(tail[i]);
  const size_t textLength = static_cast<uint8_t>(tail[4]);
  const size_t glyphCount = static_cast<uint8_t>(tail[5]);
  return length == tail.size() && 6 + 17 * glyphCount + textLength == tail.size();
}

}  // namespace

std::string encodeLogoRecord(const std::vector<LogoGlyph>& glyphs, std::string_view text) {
  const uint32_t length = static_cast<uint32_t>(6 + 17 * glyphs.size() + text.size());
  std::string record;
  for (int i = 0; i < 4; ++i) record.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
  record.push_back(static_cast<char>(text.size()));
  record.push_back(static_cast<char>(glyphs.size()));
  for (const LogoGlyph& glyph : glyphs) {
    record.push_back(static_cast<char>(glyph.code));
    record.append(glyph.bitmap.begin(), glyph.bitmap.end());
  }
  record.append(text);
  return record;
}

std::vector<LogoGlyph> emblemGlyphs() {
  std::vector<LogoGlyph> glyphs;
  for (int cell = 0; cell < 3; ++cell) {
    LogoGlyph glyph;
    glyph.code = kEmblemCodes[cell];
    for (int line = 0; line < 16; ++line) {
      uint8_t bits = 0;
      for (int x = 0; x < 8; ++x) {
        if (kEmblem[line][cell * 8 + x] == 'X') bits |= static_cast<uint8_t>(0x80 >> x);
      }
      glyph.bitmap[static_cast<size_t>(line)] = bits;
    }
    glyphs.push_back(glyph);
  }
  return glyphs;
}

std::string shippedLogoRecord() {
  const std::string text = {' ', static_cast<char>(221), static_cast<char>(222),
                            static_cast<char>(224), ' '};
  return encodeLogoRecord(emblemGlyphs(), text);
}

bool appendLogoRecord(const std::string& path, std::string_view record, std::string& message) {
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      message = "Cannot open " + path;
      return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
      message = "Cannot read " + path;
      return false;
    }
  }
  MemoryFile file(bytes);
  const std::optional<int64_t> end = imageEnd(file);
  if (!end) {
    message = path + " is not an ELF or MS-DOS executable";
    return false;
  }
  if (*end > static_cast<int64_t>(bytes.size())) {
    message = path + " is shorter than its executable image";
    return false;
  }
  const std::string_view tail = std::string_view(bytes).substr(static_cast<size_t>(*end));
  if (tail == record) return true;
  if (!tail.empty() && !isSingleRecord(tail)) {
    message = path + " holds other data behind its executable image; left unchanged";
    return false;
  }
  std::error_code error;
  if (!tail.empty()) std::filesystem::resize_file(path, static_cast<uintmax_t>(*end), error);
  if (error) {
    message = "Cannot shorten " + path + ": " + error.message();
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(record.data(), static_cast<std::streamsize>(record.size()));
  out.close();
  if (!out) {
    message = "Cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace gridly
