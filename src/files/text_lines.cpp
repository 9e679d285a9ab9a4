#include "files/text_lines.h"

#include "platform/byte_stream.h"

namespace gridly {

std::vector<std::string> readTextLines(ReadableFile& file) {
  std::vector<std::string> lines;
  std::string line;
  bool pending = false;  // a line has begun (or a line end is owed for a lone CR)
  bool afterCr = false;
  char buffer[4096];
  for (size_t got; (got = file.read(buffer, sizeof buffer)) > 0;) {
    for (size_t i = 0; i < got; ++i) {
      const char ch = buffer[i];
      if (ch == '\x1A') {
        if (pending) lines.push_back(line);
        return lines;
      }
      if (ch == '\n') {
        if (!afterCr) lines.push_back(line);
        line.clear();
        pending = afterCr = false;
      } else if (ch == '\r') {
        lines.push_back(line);
        line.clear();
        pending = false;
        afterCr = true;
      } else {
        line.push_back(ch);
        pending = true;
        afterCr = false;
      }
    }
  }
  if (pending) lines.push_back(line);
  return lines;
}

}  // namespace gridly
