#pragma once
// EndedInput: the input of a run without a terminal to read keys from. Every read answers
// Esc at once, as a terminal that has gone away does, so that whatever waits for a key (the
// pause after a bad ZEPH.INI line) ends at once instead of waiting for nobody.

#include <vector>

#include "platform/input_source.h"

namespace gridly {

class EndedInput final : public InputSource {
 public:
  std::vector<InputEvent> read(int) override { return {makeKeyEvent("\x1B")}; }
};

}  // namespace gridly
