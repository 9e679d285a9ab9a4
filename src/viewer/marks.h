#pragma once
// The mark commands: the block of cells the user marks for a copy or a printout. Each of
// the three marking keys alternates between starting and ending its own mark; the flags
// are independent, so a row mark can end inside the columns of a block begun since. Every
// mark command changes the picture (the block is painted), so the screen is redrawn whole.

namespace gridly {

struct MarkRange;
struct SheetBounds;
struct ViewState;

void markRow(MarkRange& marks, const ViewState& view, const SheetBounds& bounds);     ///< Alt-L
void markColumn(MarkRange& marks, const ViewState& view, const SheetBounds& bounds);  ///< Alt-C
void markBlock(MarkRange& marks, const ViewState& view);                              ///< Alt-B
void unmarkAll(MarkRange& marks);                                                     ///< Alt-U

}  // namespace gridly
