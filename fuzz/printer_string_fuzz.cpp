// decodePrinterString over any text: it only ever shortens the text, leaves a text without
// a slash alone, and turns each code it takes into one byte.
//
// Input: the text.

#include <algorithm>
#include <string>

#include "fuzz_input.h"
#include "startup/printer_string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  const std::string original(reinterpret_cast<const char*>(data), size);
  std::string text = original;
  decodePrinterString(text);

  bool none = original.size() == 6;
  for (size_t i = 0; none && i < 6; ++i) {
    char ch = original[i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    none = ch == "(NONE)"[i];
  }
  if (none) {
    require(text.empty(), "(NONE) in any case gives nothing");
    return 0;
  }
  require(text.size() <= original.size(), "decoding never makes a text longer");
  const size_t firstSlash = std::min(original.find('/'), original.size());
  require(text.compare(0, firstSlash, original, 0, firstSlash) == 0,
          "the text before the first slash stays as it is");
  if (firstSlash == original.size()) {
    require(text == original, "a text without a slash stays as it is");
  }
  // Each code is a slash and at most three digits: at most four bytes become one.
  const size_t slashes = static_cast<size_t>(std::count(original.begin(), original.end(), '/'));
  require(original.size() - text.size() <= 3 * slashes, "a code takes at most three digits");
  return 0;
}
