#pragma once
// Checks a copy of a whole sheet (lines of 200 characters and CR LF) against the cells of
// the file it was made from, read by the tests' own record walker: each label must start
// where its column starts with as much of its text as its column holds, and each number
// that fits its column must read back as the file's value rounded to the places shown.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "realdata/real_files.h"

namespace gridly {

namespace realdata {

struct CopyCheck {
  int labels = 0;   ///< labels compared
  int numbers = 0;  ///< numbers compared
  std::vector<std::string> faults;
};

constexpr size_t kCopyLine = 202;  ///< 200 characters and CR LF
constexpr int kCopyWidth = 200;

inline std::string cellName(int row, int col) {
  return columnLetters(col) + std::to_string(row + 1);
}

// What a label shows in its own column of width w (the next cell may cut in after it).
inline bool labelInColumn(const std::string& label, int w, std::string& shown) {
  const std::string text = label.substr(1);
  const size_t width = static_cast<size_t>(w);
  switch (label[0]) {
    case '\'':
      shown = text.substr(0, width);
      return true;
    case '"': {
      // Right-aligned: the last w characters of blanks and the text.
      const std::string line = std::string(width, ' ') + text;
      shown = line.substr(line.size() - width);
      return true;
    }
    case '\\':
      shown.clear();
      for (size_t i = 0; !text.empty() && i < width; ++i) shown += text[i % text.size()];
      return true;
    default:
      return false;
  }
}

// The most decimal places a number cell may show, or -1 for a format whose text is not a
// plain number (dates, the special formats, the default format of a sheet without one).
inline int placesShown(const FileCell& cell, int defaultDigits) {
  const int type = (cell.format / 16) % 8;
  const int digits = cell.format % 16;
  if (type <= 4) return digits;
  if (type != 7) return -1;
  if (digits == 1) return cell.type == 13 ? 0 : 1;
  if (digits == 15) return defaultDigits < 0 ? -1 : std::min(defaultDigits, 12);
  return -1;
}

// The number a column's text stands for, and how many decimal places it shows; false when
// the text is not a plain number filling the column.
inline bool readShownNumber(const std::string& text, double& value, int& places) {
  std::string digits;
  for (char ch : text) {
    if (ch != ' ' && ch != ',') digits += ch;
  }
  if (digits.empty()) return false;
  char* end = nullptr;
  value = std::strtod(digits.c_str(), &end);
  if (*end != '\0') return false;
  const size_t point = digits.find('.');
  places = point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
  return true;
}

/// `copy` holds the rows firstRow..lastRow, columns firstCol..lastCol, of the sheet made
/// from `file`, with the widths the file gives.
inline CopyCheck checkCopy(const RealFile& file, const std::string& copy, int firstRow, int lastRow,
                           int firstCol, int lastCol) {
  CopyCheck check;
  int defaultDigits = -1;
  for (const RealFile::Record& record : file.records) {
    if (record.type == 7 && record.body.size() >= 5) defaultDigits = record.body[4] & 0x0F;
  }
  for (int row = firstRow; row <= lastRow; ++row) {
    const size_t lineAt = static_cast<size_t>(row - firstRow) * kCopyLine;
    if (lineAt + kCopyLine > copy.size()) {
      check.faults.push_back("the copy has no line for row " + std::to_string(row + 1));
      break;
    }
    const std::string line = copy.substr(lineAt, static_cast<size_t>(kCopyWidth));
    int at = 0;
    for (int col = firstCol; col <= lastCol; at += file.width(col), ++col) {
      const FileCell* cell = file.cellAt(row, col);
      const int w = file.width(col);
      if (cell == nullptr || w == 0 || at + w > kCopyWidth) continue;
      const std::string span = line.substr(static_cast<size_t>(at), static_cast<size_t>(w));
      if (cell->type == 15) {
        std::string shown;
        if (cell->label.empty() || !labelInColumn(cell->label, w, shown)) continue;
        ++check.labels;
        if (span.substr(0, shown.size()) != shown) {
          check.faults.push_back(cellName(row, col) + " shows [" + span + "] for the label " +
                                 cell->label);
        }
        continue;
      }
      const int places = placesShown(*cell, defaultDigits);
      if (places < 0 || span.find('%') != std::string::npos) continue;
      ++check.numbers;
      if (!std::isfinite(cell->value)) {
        const std::string word = std::isnan(cell->value) ? "NaN" : cell->value < 0 ? "NA" : "ERR";
        std::string trimmed = span;
        trimmed.erase(0, trimmed.find_first_not_of(' '));
        trimmed.erase(trimmed.find_last_not_of(' ') + 1);
        if (trimmed != word) {
          check.faults.push_back(cellName(row, col) + " shows [" + span + "] for " + word);
        }
        continue;
      }
      double shown = 0;
      int shownPlaces = 0;
      const bool read = readShownNumber(span, shown, shownPlaces);
      const double tolerance =
          0.5 * std::pow(10.0, -shownPlaces) * (1 + 1e-9) + 1e-12 * std::fabs(cell->value);
      if (!read || shownPlaces > places || std::fabs(shown - cell->value) > tolerance) {
        check.faults.push_back(cellName(row, col) + " shows [" + span + "] for the number " +
                               std::to_string(cell->value));
      }
    }
  }
  return check;
}

}  // namespace realdata

}  // namespace gridly
