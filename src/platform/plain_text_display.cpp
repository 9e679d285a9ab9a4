#include "platform/plain_text_display.h"

#include "platform/text_streams.h"

namespace gridly {

void PlainTextDisplay::writeConsoleText(std::string_view text, bool lineEnd) {
  streams_.writeConsole(text, lineEnd);
}

}  // namespace gridly
