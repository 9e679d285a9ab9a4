#pragma once
// LoadedSheet: a worksheet read from a file's bytes as the program reads it, in the default
// mode or with everything shown, with a screen of its own for the lines a load prints.

#include <string>

#include "platform/headless_display.h"
#include "platform/memory_file.h"
#include "platform/text_screen.h"
#include "sheet/worksheet.h"
#include "sheet/worksheet_reader.h"

namespace gridly {

class LoadedSheet {
 public:
  LoadedSheet(bool showAll, const std::string& bytes, const std::string& name = "SHEET.WK1")
      : screen_(display_) {
    MemoryFile file(bytes);
    sheet.everyFormat = showAll;
    readWorksheetFile(file, name, sheet, screen_, showAll);
  }

  Worksheet sheet;

 private:
  HeadlessDisplay display_;
  TextScreen screen_;
};

}  // namespace gridly
