#include "viewer/help_text.h"

#include "format/int_to_text.h"
#include "sheet/worksheet.h"
#include "viewer/view_state.h"

namespace gridly {

namespace {

// The logo characters stand between the two halves of the notice.
constexpr const char* kNoticeStart = "GRIDLY worksheet viewer   Copyright (C) 2026 ";
constexpr const char* kNoticeEnd = " The GRIDLY developers";

constexpr const char* kKeyLines[] = {
    "Available keys:",
    "  Up        move up one row                Alt-L  mark current row/line",
    "  Down      move down one row              Alt-C  mark current column",
    "  Home/End  move to top/bottom scr cell    Alt-B  mark block",
    "  PgUp/PgDn move up/down screen's worth    Alt-U  unmark all cells",
    "  +/-/G/#   go to given row number         Alt-D  copy (dupe) marked/all cells",
    "  Right     move right one cell            Alt-P  print marked/all cells",
    "  Left      move left one cell             Ctrl-F printer page eject",
    "  Tab       move screen to the right       F1     get this help screen",
    "  Shift-Tab move screen to the left        Alt-E  shift to 43/50 lines (EGA/VGA)",
    "  F1        get this help screen           Alt-G or Alt-J  jump to DOS",
    // The right halves of these rows had nothing; the keys added since stand there, so
    // that the screen keeps its rows and every older line reads as it did.
    "  Ctrl-Left/Ctrl-Right shrink/grow col     / or Alt-F find text, n/N next/prev",
    "  Alt-O     restore original column widths F5     go to cell or range name",
};

// The keys that only everything the file holds gives meaning.
constexpr const char* kShowAllKeyLines[] = {
    "  Alt-H     show the columns the file hides",
};

constexpr const char* kLastKeyLines[] = {
    "  C-PgUp/C-PgDn prev/next file in list     C-Home/C-End  first/last cell",
    "  Esc       leave program                  q      leave program",
    "",
};

// Alt-E's line, where the screen has the window's height and Alt-E no work to do.
constexpr size_t kScreenHeightLine = 9;
constexpr const char* kScreenHeightLineFitted =
    "  Shift-Tab move screen to the left        Alt-E  does nothing with /FIT";
static_assert(std::string_view(kKeyLines[kScreenHeightLine]).find("Alt-E") !=
              std::string_view::npos);

constexpr const char* kMouseLines[] = {
    "  Right mouse = Escape     Left mouse = goto cell",
    "Use left mouse button on top line for those functions",
};

std::string blockLine(const MarkRange& marks, const Worksheet& sheet) {
  if (marks.firstCol == -1 && marks.firstRow == -1) return "No block currently defined";
  return "Current block: " + sheet.columnName(marks.firstCol) + intToText(marks.firstRow + 1) +
         ":" + sheet.columnName(marks.lastCol) + intToText(marks.lastRow + 1);
}

}  // namespace

std::vector<std::string> helpLines(std::string_view logoText, bool mouseFound,
                                   const MarkRange& marks, const Worksheet& sheet, HelpMode mode) {
  std::vector<std::string> lines;
  lines.push_back(std::string(kNoticeStart) + std::string(logoText) + kNoticeEnd);
  lines.insert(lines.end(), std::begin(kKeyLines), std::end(kKeyLines));
  if (mode.fitsWindow) lines[1 + kScreenHeightLine] = kScreenHeightLineFitted;
  if (mode.showAll) {
    lines.insert(lines.end(), std::begin(kShowAllKeyLines), std::end(kShowAllKeyLines));
  }
  lines.insert(lines.end(), std::begin(kLastKeyLines), std::end(kLastKeyLines));
  if (mouseFound) lines.insert(lines.end(), std::begin(kMouseLines), std::end(kMouseLines));
  lines.push_back(blockLine(marks, sheet));
  return lines;
}

}  // namespace gridly
