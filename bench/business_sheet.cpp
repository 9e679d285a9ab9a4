#include "business_sheet.h"

#include <cstdint>
#include <string>

#include "format/cell_formatter.h"
#include "sheet/worksheet.h"

namespace gridly {

namespace {

// A small deterministic generator, so every run sees the same sheet.
class Numbers {
 public:
  double next(double range) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * range;
  }

 private:
  uint64_t state_ = 12345;
};

CellRecord number(int format, double value) {
  return {CellKind::Number, static_cast<int16_t>(format), value};
}

CellRecord label(Worksheet& sheet, const std::string& text) {
  return {CellKind::Label, 0, static_cast<double>(sheet.labels.addLabel(text))};
}

}  // namespace

// Column kinds by column number mod 10, in the order of the heading comment.
void fillBusinessSheet(Worksheet& sheet, int rows, int cols) {
  sheet.sizeWorksheet({0, static_cast<int16_t>(rows - 1), 0, static_cast<int16_t>(cols - 1)});
  sheet.labels.clearLabels();
  sheet.defaultMask = "############.##";
  Numbers numbers;
  const char* names[] = {"'Apples", "'Pears", "'Office rent", "'Travel", "'Salaries"};
  for (int col = 0; col < cols; ++col) {
    sheet.column(col)->width = (col % 10 == 0 || col % 10 == 7) ? 14 : (col % 4 == 0 ? 12 : 9);
    for (int row = 0; row < rows; ++row) {
      CellRecord cell;
      if (row == 0) {
        cell = label(sheet, "^Q" + std::to_string(col + 1));
      } else if (row == 1) {
        cell = label(sheet, "\\-");
      } else {
        switch (col % 10) {
          case 0:
            cell = label(sheet, names[row % 5]);
            break;
          case 1:
            cell = number(0x02, numbers.next(20000) - 5000);
            break;
          case 2:
            cell = number(0x40, numbers.next(5e7));
            break;
          case 3:
            cell = number(0x71, numbers.next(1000));
            break;
          case 4:
            cell = {CellKind::Integer, 0x71, static_cast<double>(row * 37 - 400)};
            break;
          case 5:
            cell = number(0x72, 33000 + numbers.next(3000));
            break;
          case 6:
            cell = number(0x7F, numbers.next(1e6));
            break;
          case 7:
            cell = label(sheet, row % 2 ? "\"checked" : "'see note 4");
            break;
          case 8:
            cell = number(0x22, numbers.next(1e9));
            break;
          default:
            cell = number(0x31, numbers.next(1));
            break;
        }
      }
      sheet.setCell(row, col, cell);
    }
  }
}

size_t formatWholeSheet(const Worksheet& sheet) {
  size_t length = 0;
  for (int row = sheet.bounds.firstRow; row <= sheet.bounds.lastRow; ++row) {
    for (int col = sheet.bounds.firstCol; col <= sheet.bounds.lastCol; ++col) {
      length += cellText(sheet, row, col).size();
    }
  }
  return length;
}

}  // namespace gridly
