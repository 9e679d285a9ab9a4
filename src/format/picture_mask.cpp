#include "format/picture_mask.h"

namespace gridly {

namespace {
bool isIntegerPosition(char c) {
  return c == '#' || c == ',';
}
}  // namespace

PictureMask parsePictureMask(std::string_view mask) {
  PictureMask parsed;
  size_t i = 0;
  while (i < mask.size() && !isIntegerPosition(mask[i]) && mask[i] != '.') ++i;
  parsed.before = mask.substr(0, i);
  for (; i < mask.size() && isIntegerPosition(mask[i]); ++i) {
    ++parsed.integerPositions;
    if (mask[i] == ',') parsed.grouping = true;
  }
  if (i < mask.size() && mask[i] == '.') {
    parsed.point = true;
    for (++i; i < mask.size() && mask[i] == '#'; ++i) ++parsed.decimalPositions;
  }
  parsed.after = mask.substr(i);
  return parsed;
}

}  // namespace gridly
