#pragma once
// KeyDecoder: turns the bytes a terminal sends into what a PC keyboard and mouse driver
// would have given: key texts (one character, or NUL and the scan code) and mouse reports.
// The decoding is one pure function over the front of the pending bytes, driven by tables
// of the sequences terminals send (xterm, tmux, the Linux console, rxvt). A sequence that
// has only begun is "partial": the caller waits for more bytes, and when none come within a
// short pause it asks again with `more` false, which is how a lone ESC becomes the Esc key
// while ESC followed at once by a letter is Alt and that letter.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_source.h"

namespace gridly {

/// The result of decoding the front of the pending bytes.
struct DecodeStep {
  enum class Status {
    Event,     ///< `event` was decoded from the first `consumed` bytes
    Ignored,   ///< the first `consumed` bytes mean nothing to the program
    Partial,   ///< a sequence has begun; wait for more bytes (nothing consumed)
    Overlong,  ///< a control sequence longer than any key's; `consumed` bytes dropped,
               ///< and the rest of it must be dropped up to its final byte
  };
  Status status = Status::Ignored;
  size_t consumed = 0;
  InputEvent event;
};

/// No key's sequence is longer; a longer one is garbage and is dropped.
constexpr size_t kMaxKeySequence = 64;

/// Decodes the first key or mouse report at the front of `bytes` (not empty). `more`: more
/// bytes may still arrive, so an incomplete sequence is Partial; false: nothing followed in
/// time, so an incomplete sequence is settled now (ESC alone is Esc, ESC [ alone Alt-[,
/// ESC O alone Alt-O, anything else incomplete is dropped).
DecodeStep decodeInput(std::string_view bytes, bool more);

/// The pending bytes between reads, and the decoding of them.
class KeyDecoder {
 public:
  void feed(std::string_view bytes) { buffer_.append(bytes); }

  /// Everything decodable so far. With `flush`, what is left incomplete is settled too
  /// (see decodeInput with `more` false), so nothing stays pending.
  std::vector<InputEvent> take(bool flush);

  /// Bytes are waiting for the rest of their sequence (or the end of an over-long one).
  bool pending() const { return !buffer_.empty() || skipping_; }
  /// How many bytes are held back; never more than one sequence's worth after take().
  size_t pendingBytes() const { return buffer_.size(); }

 private:
  std::string buffer_;     ///< after take(): empty or one partial sequence, < kMaxKeySequence
  bool skipping_ = false;  ///< inside an over-long control sequence, dropping its bytes
};

}  // namespace gridly
