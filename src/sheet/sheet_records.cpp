/*
 * Turns record bodies into values that own their data, so nothing returned points back into the
 * body. Each decoder checks the body's length before it reads, because the byte and word readers
 * check no offsets themselves. Both window decoders share one routine and differ only in where the
 * fields begin. Coordinates are passed on as signed words, neither clamped nor put in order.
 */
#include "sheet/sheet_records.h"

#include "sheet/record_fields.h"

namespace gridly {

namespace {

namespace field = record_fields;

constexpr size_t kHiddenColumnsSize = 32;
constexpr size_t kNameSize = 24;
constexpr size_t kNameField = 16;
// The window fields of WINDOW1 from its byte 0, of Symphony's WINDOW from byte 16.
constexpr size_t kWindowFieldsSize = 24;
constexpr size_t kSymphonyFieldsAt = 16;

// The offsets below count from `at`, so a WINDOW1 body needs 24 bytes and a Symphony one 16 + 24 =
// 40.
std::optional<AuthorWindow> windowAt(std::string_view body, size_t at) {
  if (body.size() < at + kWindowFieldsSize) return std::nullopt;
  const char* fields = body.data() + at;
  AuthorWindow window;
  window.cursorCol = field::wordAt(fields, 0);
  window.cursorRow = field::wordAt(fields, 2);
  window.leftCol = field::wordAt(fields, 12);
  window.topRow = field::wordAt(fields, 14);
  window.titleCols = field::wordAt(fields, 16);
  window.titleRows = field::wordAt(fields, 18);
  window.titleLeftCol = field::wordAt(fields, 20);
  window.titleTopRow = field::wordAt(fields, 22);
  return window;
}

}  // namespace

std::optional<std::bitset<Worksheet::kLastWholeCol + 1>> hiddenColumnsOf(std::string_view body) {
  if (body.size() < kHiddenColumnsSize) return std::nullopt;
  std::bitset<Worksheet::kLastWholeCol + 1> hidden;
  for (size_t col = 0; col < hidden.size(); ++col) {
    hidden[col] = (field::byteAt(body.data(), col / 8) >> (col % 8) & 1) != 0;
  }
  return hidden;
}

std::optional<AuthorWindow> window1Of(std::string_view body) {
  return windowAt(body, 0);
}

std::optional<AuthorWindow> symphonyWindowOf(std::string_view body) {
  return windowAt(body, kSymphonyFieldsAt);
}

std::optional<RangeName> rangeNameOf(std::string_view body) {
  if (body.size() < kNameSize) return std::nullopt;
  RangeName name;
  // A name that fills all 16 bytes has no NUL: find() then gives npos, and substr() takes the
  // whole field without running on into the corners.
  const std::string_view field = body.substr(0, kNameField);
  name.name = std::string(field.substr(0, field.find('\0')));
  const char* corners = body.data() + kNameField;
  name.range.firstCol = field::wordAt(corners, 0);
  name.range.firstRow = field::wordAt(corners, 2);
  name.range.lastCol = field::wordAt(corners, 4);
  name.range.lastRow = field::wordAt(corners, 6);
  return name;
}

}  // namespace gridly
