#include "platform/text_streams.h"

#include "platform/code_page_437.h"
#include "platform/terminal_output.h"

namespace gridly {

std::string TextStreams::plainText(std::string_view text) const {
  if (!utf8_) return std::string(text);
  std::string converted;
  converted.reserve(text.size());
  for (char ch : text) {
    const auto code = static_cast<uint8_t>(ch);
    if (code >= 0x20 && code < 0x7F) {
      converted.push_back(ch);
    } else {
      appendCp437Utf8(code, converted);
    }
  }
  return converted;
}

std::string TextStreams::messageText(std::string_view text) const {
  if (utf8_) return plainText(text);
  std::string converted(text);
  for (char& ch : converted) ch = cp437AsciiStandIn(static_cast<uint8_t>(ch));
  return converted;
}

void TextStreams::writeError(std::string_view text) {
  error_.write(messageText(text) + "\n");
}

void TextStreams::writeConsole(std::string_view text, bool lineEnd) {
  if (route_ == ConsoleRoute::Nowhere) return;
  std::string bytes = messageText(text);
  if (lineEnd) bytes.push_back('\n');
  if (bytes.empty()) return;
  if (route_ == ConsoleRoute::Error) {
    error_.write(bytes);
  } else if (!output_.write(bytes)) {
    outputRefused_ = true;
  }
}

bool TextStreams::finishOutput() {
  if (!output_.close()) outputRefused_ = true;
  return !outputRefused_;
}

bool DescriptorStream::write(std::string_view bytes) {
  if (failed_) return false;
  if (!writeAll(fd_, bytes)) failed_ = true;
  return !failed_;
}

}  // namespace gridly
