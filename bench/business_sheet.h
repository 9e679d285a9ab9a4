#pragma once
#include <cstddef>

// A sheet like an ordinary business one, filled the same way on every run: names, fixed
// amounts, comma totals, general numbers, whole counts, dates, default-format figures,
// notes, currency and percentages, with a heading row and a rule under it.

namespace gridly {

class Worksheet;

/// Sizes the sheet to `rows` x `cols` from A1 and fills every cell (rows * cols at most
/// 2500, the most a sheet holds).
void fillBusinessSheet(Worksheet& sheet, int rows, int cols);

/// Makes the text of every cell of the sheet's bounds, as drawing and copying them all
/// does; returns their length in all.
size_t formatWholeSheet(const Worksheet& sheet);

}  // namespace gridly
