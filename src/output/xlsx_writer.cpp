#include "output/xlsx_writer.h"

#include <xlsxwriter.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "output/xlsx_cell.h"
#include "output/xlsx_defined_name.h"
#include "output/xlsx_layout.h"
#include "output/xlsx_mending.h"
#include "output/xlsx_number_format.h"
#include "output/xlsx_sheet_cells.h"
#include "output/xlsx_zip_rewrite.h"
#include "platform/staged_file.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

constexpr char kSheetPart[] = "xl/worksheets/sheet1.xml";
constexpr int kAlignments = 5;
// Format bytes 0-127, and "no number format" (text, error values).
constexpr int kShownFormats = 129;

uint8_t lxwAlign(XlsxAlign align) {
  switch (align) {
    case XlsxAlign::Left:
      return LXW_ALIGN_LEFT;
    case XlsxAlign::Right:
      return LXW_ALIGN_RIGHT;
    case XlsxAlign::Centre:
      return LXW_ALIGN_CENTER;
    case XlsxAlign::Fill:
      return LXW_ALIGN_FILL;
    case XlsxAlign::General:
      break;
  }
  return LXW_ALIGN_NONE;
}

// The workbook's formats, each made once: one for each shown format byte and alignment, one
// for each literal text. The workbook owns them.
class Formats {
 public:
  explicit Formats(lxw_workbook* book) : book_(book) { byFormat_.fill(nullptr); }

  lxw_format* of(const XlsxCell& cell) {
    if (!cell.literal.empty()) {
      auto [at, made] = literals_.try_emplace({cell.literal, cell.align}, nullptr);
      if (made) at->second = make(cell.literal, cell.align);
      return at->second;
    }
    const int shown = cell.shown >= 0 && cell.shown < 128 ? cell.shown : 128;
    const size_t slot = static_cast<size_t>(shown) * kAlignments + static_cast<size_t>(cell.align);
    if (byFormat_[slot] == nullptr) {
      const std::string code = shown < 128 ? excelFormatCode(shown) : std::string();
      if (code.empty() && cell.align == XlsxAlign::General) return nullptr;
      byFormat_[slot] = make(code, cell.align);
    }
    return byFormat_[slot];
  }

 private:
  lxw_format* make(const std::string& code, XlsxAlign align) {
    lxw_format* format = workbook_add_format(book_);
    if (format == nullptr) return nullptr;
    if (!code.empty() && code != "General") format_set_num_format(format, code.c_str());
    if (align != XlsxAlign::General) format_set_align(format, lxwAlign(align));
    return format;
  }

  lxw_workbook* book_;
  std::array<lxw_format*, kShownFormats * kAlignments> byFormat_;
  std::map<std::pair<std::string, XlsxAlign>, lxw_format*> literals_;
};

// Writes one cell; false when libxlsxwriter refused it. `mend` is set when the cell needs
// the mending that libxlsxwriter cannot do.
lxw_error writeCell(lxw_worksheet* sheet, int row, int col, const XlsxCell& cell,
                    lxw_format* format, bool& mend) {
  const auto r = static_cast<lxw_row_t>(row);
  const auto c = static_cast<lxw_col_t>(col);
  const char* formula = cell.formula.c_str();
  const bool hasFormula = !cell.formula.empty();
  switch (cell.kind) {
    case XlsxCell::Kind::Blank:
      return LXW_NO_ERROR;
    case XlsxCell::Kind::Number:
      if (!survivesSixteenDigits(cell.number)) mend = true;
      return hasFormula ? worksheet_write_formula_num(sheet, r, c, formula, format, cell.number)
                        : worksheet_write_number(sheet, r, c, cell.number, format);
    case XlsxCell::Kind::Text:
      if (hasFormula)
        return worksheet_write_formula_str(sheet, r, c, formula, format, cell.text.c_str());
      // An empty label is an empty cell with its alignment, as the file has it.
      if (cell.text.empty())
        return format ? worksheet_write_blank(sheet, r, c, format) : LXW_NO_ERROR;
      return worksheet_write_string(sheet, r, c, cell.text.c_str(), format);
    case XlsxCell::Kind::Error:
      // libxlsxwriter has no error values: the error's name as a string formula stands in
      // until the mending makes it the error itself.
      mend = true;
      return worksheet_write_formula_str(sheet, r, c, hasFormula ? formula : cell.text.c_str(),
                                         format, cell.text.c_str());
  }
  return LXW_NO_ERROR;
}

// The view's top-left cell where it is not A1, which the mending gives the view.
std::string viewCorner(const XlsxView& view) {
  const XlsxPlace corner = xlsxTopLeftOf(view);
  if (corner.row == 0 && corner.col == 0) return {};
  return columnNameFor(corner.col) + std::to_string(corner.row + 1);
}

// The window and the names, which libxlsxwriter keeps apart from the rows.
lxw_error setView(lxw_workbook* book, lxw_worksheet* sheet, const XlsxLayout& layout) {
  const XlsxView& view = layout.view;
  if (view.titleRows > 0 || view.titleCols > 0) {
    worksheet_freeze_panes_opt(
        sheet, static_cast<lxw_row_t>(view.titleRows), static_cast<lxw_col_t>(view.titleCols),
        static_cast<lxw_row_t>(view.topRow), static_cast<lxw_col_t>(view.leftCol), 0);
  }
  if (view.cursorRow != 0 || view.cursorCol != 0) {
    const auto row = static_cast<lxw_row_t>(view.cursorRow);
    const auto col = static_cast<lxw_col_t>(view.cursorCol);
    worksheet_set_selection(sheet, row, col, row, col);
  }
  for (const XlsxName& name : layout.names) {
    const lxw_error error = workbook_define_name(
        book, name.name.c_str(), excelNameFormula(layout.sheetName, name.area).c_str());
    if (error != LXW_NO_ERROR) return error;
  }
  return LXW_NO_ERROR;
}

std::string failure(lxw_error error) {
  return std::string("the workbook could not be written (") + lxw_strerror(error) + ")";
}

}  // namespace

std::unique_ptr<StagedFile> writeXlsx(const Worksheet& sheet, const XlsxLayout& layout,
                                      const XlsxStage& stage, std::string& message) {
  std::unique_ptr<StagedFile> written = stage(message);
  if (!written) return nullptr;
  // libxlsxwriter's own temporary files go beside the workbook rather than into /tmp,
  // which is often memory: the limit sheet's rows take more than a hundred megabytes there.
  std::string folder = written->folder();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = folder.data();
  options.use_zip64 = LXW_FALSE;
  lxw_workbook* book = workbook_new_opt(written->name().c_str(), &options);
  if (book == nullptr) {
    message = "the workbook could not be started (no memory)";
    return nullptr;
  }
  lxw_worksheet* out = workbook_add_worksheet(book, layout.sheetName.c_str());
  if (out == nullptr) out = workbook_add_worksheet(book, nullptr);
  lxw_error error = out == nullptr ? LXW_ERROR_MEMORY_MALLOC_FAILED : LXW_NO_ERROR;

  for (const XlsxColumnRun& run : layout.columns) {
    if (error != LXW_NO_ERROR) break;
    lxw_row_col_options hidden{};
    hidden.hidden = run.hidden ? LXW_TRUE : LXW_FALSE;
    error = worksheet_set_column_opt(out, static_cast<lxw_col_t>(run.firstCol),
                                     static_cast<lxw_col_t>(run.lastCol), run.width, nullptr,
                                     run.hidden ? &hidden : nullptr);
  }

  if (error == LXW_NO_ERROR) error = setView(book, out, layout);

  Formats formats(book);
  SheetCells cells(sheet);
  const std::string corner = viewCorner(layout.view);
  bool mend = !corner.empty();
  const SheetBounds& b = sheet.bounds;
  for (int row = b.firstRow; row <= b.lastRow && error == LXW_NO_ERROR; ++row) {
    for (int col = b.firstCol; col <= b.lastCol && error == LXW_NO_ERROR; ++col) {
      const XlsxCell cell = xlsxCellAt(sheet, row, col, cells);
      if (cell.kind == XlsxCell::Kind::Blank) continue;
      error = writeCell(out, row, col, cell, formats.of(cell), mend);
    }
  }
  // The workbook is closed (and freed) whatever happened before.
  const lxw_error closed = workbook_close(book);
  if (error == LXW_NO_ERROR) error = closed;
  if (error != LXW_NO_ERROR) {
    message = failure(error);
    return nullptr;
  }
  if (!mend) return written;

  std::unique_ptr<StagedFile> mended = stage(message);
  if (!mended) return nullptr;
  SheetXmlMender mender(sheet, corner);
  const ZipMemberTransform transform = [&mender](std::string_view bytes, bool last,
                                                 std::string& result) {
    mender.feed(bytes, result);
    if (last) mender.finish(result);
  };
  if (!rewriteZipMember(written->descriptor(), mended->descriptor(), kSheetPart, transform,
                        message)) {
    return nullptr;
  }
  return mended;
}

}  // namespace gridly
