/*
 * Turns a sheet's hidden-column bits and optional author window into the FileView that the viewer
 * starts from.
 */
#include "startup/file_view.h"

#include "sheet/worksheet.h"

namespace gridly {

FileView fileViewOf(const Worksheet& sheet, bool rowAskedFor) {
  FileView file;
  file.rowAskedFor = rowAskedFor;
  if (const std::optional<AuthorWindow>& window = sheet.authorWindow) {
    file.window = FileView::Window{
        window->cursorRow, window->cursorCol, window->topRow, window->leftCol,
        Titles{window->titleTopRow, window->titleRows, window->titleLeftCol, window->titleCols}};
  }
  // Ascending order, numbered from 0: bits 2 and 5 set give {2, 5}; none set leaves nothing added.
  for (size_t col = 0; col < sheet.hiddenColumns.size(); ++col) {
    if (sheet.hiddenColumns.test(col)) file.hiddenColumns.push_back(static_cast<int>(col));
  }
  return file;
}

}  // namespace gridly
