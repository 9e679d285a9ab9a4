// The terminal input decoder over any bytes, whole and in pieces. Each step takes bytes
// when it decodes or drops something and takes none only to wait for more, which it never
// does once told that nothing more is coming; keys are one character or NUL and a scan
// code; mouse reports name a cell. Fed in pieces, with a read between them, the bytes give
// the same keys and clicks as fed at once, and never more events than bytes; what is held
// back is at most one sequence, and a flush leaves nothing.
//
// Input: a byte of piece lengths (two 4-bit lengths, repeated), then the terminal's bytes.

#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "platform/key_decoder.h"

namespace gridly::fuzz {
namespace {

void checkEvent(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::Key) {
    require(event.key.size() == 1 || (event.key.size() == 2 && event.key[0] == '\0'),
            "a key is one character or NUL and a scan code");
  } else {
    require(event.mouse.row >= 1 && event.mouse.col >= 1, "a mouse report names a cell");
  }
}

void checkStep(std::string_view bytes, bool more) {
  const DecodeStep step = decodeInput(bytes, more);
  require(step.consumed <= bytes.size(), "a step takes only the bytes there are");
  if (step.status == DecodeStep::Status::Partial) {
    require(more, "with nothing more to come, nothing waits");
    require(step.consumed == 0, "waiting takes nothing");
    // An Alt-prefixed key (ESC and the key's own sequence) may have one byte more.
    require(bytes.size() <= kMaxKeySequence, "no key's sequence is that long");
  } else {
    require(step.consumed >= 1, "a step that does not wait takes a byte");
  }
  if (step.status == DecodeStep::Status::Event) checkEvent(step.event);
}

bool sameEvent(const InputEvent& a, const InputEvent& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == InputEvent::Kind::Key) return a.key == b.key;
  return a.mouse.action == b.mouse.action && a.mouse.button == b.mouse.button &&
         a.mouse.row == b.mouse.row && a.mouse.col == b.mouse.col;
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  FuzzInput input(data, size);
  const uint8_t pieces = input.byte();
  const std::string bytes = input.rest();
  if (bytes.empty()) return 0;

  checkStep(bytes, true);
  checkStep(bytes, false);

  KeyDecoder whole;
  whole.feed(bytes);
  std::vector<InputEvent> expected = whole.take(false);
  require(whole.pendingBytes() <= kMaxKeySequence, "at most a sequence is held back");
  for (InputEvent& event : whole.take(true)) expected.push_back(std::move(event));
  require(!whole.pending(), "a flush leaves nothing pending");
  require(expected.size() <= bytes.size(), "never more events than bytes");

  KeyDecoder split;
  std::vector<InputEvent> events;
  size_t at = 0;
  for (int turn = 0; at < bytes.size(); ++turn) {
    const size_t length = 1 + ((turn % 2 == 0 ? pieces : pieces >> 4) & 0x0F);
    split.feed(std::string_view(bytes).substr(at, length));
    at += length;
    for (InputEvent& event : split.take(false)) events.push_back(std::move(event));
    require(split.pendingBytes() <= kMaxKeySequence, "at most a sequence is held back");
  }
  for (InputEvent& event : split.take(true)) events.push_back(std::move(event));
  require(!split.pending(), "a flush leaves nothing pending");

  require(events.size() == expected.size(), "pieces give as many events as the whole");
  for (size_t i = 0; i < events.size(); ++i) {
    checkEvent(events[i]);
    require(sameEvent(events[i], expected[i]), "pieces give the same events as the whole");
  }
  return 0;
}
