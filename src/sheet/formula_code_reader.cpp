#include "sheet/formula_code_reader.h"

#include "sheet/record_fields.h"

namespace gridly {

namespace field = record_fields;

std::optional<uint8_t> FormulaCodeReader::takeByte() {
  if (at_ >= code_.size()) return std::nullopt;
  return static_cast<uint8_t>(code_[at_++]);
}

std::optional<double> FormulaCodeReader::takeReal() {
  if (code_.size() - at_ < sizeof(double)) return std::nullopt;
  const double value = field::realAt(code_.data(), at_);
  at_ += sizeof(double);
  return value;
}

bool FormulaCodeReader::takeWords(size_t count, uint16_t* words) {
  if ((code_.size() - at_) / 2 < count) return false;
  for (size_t i = 0; i < count; ++i) {
    words[i] = field::unsignedWordAt(code_.data(), at_);
    at_ += 2;
  }
  return true;
}

std::optional<std::string_view> FormulaCodeReader::takeString() {
  const size_t end = code_.find('\0', at_);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view text = code_.substr(at_, end - at_);
  at_ = end + 1;
  return text;
}

std::optional<int> referencePlace(uint16_t word, int own, int size) {
  if (!isRelativeWord(word)) {
    if (word >= size) return std::nullopt;
    return word;
  }
  long long place = (word & 0x3FFF) + static_cast<long long>(own);
  place %= size;
  if (place < 0) place += size;
  return static_cast<int>(place);
}

}  // namespace gridly
