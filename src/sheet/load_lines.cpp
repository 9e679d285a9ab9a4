#include "sheet/load_lines.h"

#include "platform/text_screen.h"

namespace gridly {

void LoadLines::print(std::string_view line) {
  screen_.writeText(line, true);
  screen_.flush();
}

}  // namespace gridly
