#pragma once
// Helpers shared by the fuzz targets: taking typed pieces off the front of the fuzzer's
// bytes, and stopping the run loudly when a result breaks a rule the program keeps.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace gridly::fuzz {

/// Stops the run when `ok` is false, naming the rule that broke. The fuzzer keeps the input
/// that did it as a crash artifact.
inline void require(bool ok, const char* rule) {
  if (ok) return;
  std::fprintf(stderr, "broken rule: %s\n", rule);
  std::abort();
}

/// The fuzzer's bytes, taken from the front. Past the end every piece reads as zero, so a
/// short input is still a whole case.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}

  uint8_t byte() {
    if (bytes_.empty()) return 0;
    const uint8_t value = static_cast<uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return value;
  }

  int16_t int16() {
    const uint16_t low = byte();
    const uint16_t high = byte();
    return static_cast<int16_t>(low | (high << 8));
  }

  double real() {
    unsigned char raw[sizeof(double)] = {};
    for (unsigned char& b : raw) b = byte();
    double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
  }

  /// Up to `count` bytes.
  std::string text(size_t count) {
    const std::string_view piece = bytes_.substr(0, count);
    bytes_.remove_prefix(piece.size());
    return std::string(piece);
  }

  /// The bytes up to the next `separator` (dropped) or to the end.
  std::string until(char separator) {
    const size_t at = bytes_.find(separator);
    const std::string piece(bytes_.substr(0, at));
    bytes_.remove_prefix(at == std::string_view::npos ? bytes_.size() : at + 1);
    return piece;
  }

  std::string rest() { return text(bytes_.size()); }
  bool empty() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

}  // namespace gridly::fuzz
