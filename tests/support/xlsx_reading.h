#pragma once
// A workbook as an independent reader sees it: Debian's python3-openpyxl, run on the file
// by read_xlsx.py, which prints what it found a fact a line. The tests compare that with
// the sheet the workbook was made of, so that GRIDLY's own reading of its own output never
// stands in for the check.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace gridly {

struct ReadCell {
  std::string type;    ///< openpyxl's: n number, s string, f formula, e error
  std::string value;   ///< a formula's text ("=SUM(A1:A3)"), a number as Python's repr
  std::string format;  ///< the number format code
  std::string align;   ///< the horizontal alignment; empty for none
  std::string cachedType;
  std::string cached;  ///< the value stored with a formula (and the value of any other cell)
};

struct ReadColumn {
  double width = 0;
  bool hidden = false;
};

struct ReadWorkbook {
  bool ok = false;
  std::string error;  ///< why it could not be read
  std::string sheet;
  std::map<std::string, ReadCell> cells;
  std::map<std::string, ReadColumn> columns;
  std::string frozenAt;  ///< the top-left cell of the frozen pane; empty when none
  std::string activeCell;
  std::string topLeftCell;
  std::map<std::string, std::string> names;

  const ReadCell* cell(const std::string& address) const {
    const auto found = cells.find(address);
    return found == cells.end() ? nullptr : &found->second;
  }
};

/// The reader: Debian's python with openpyxl (the python first on the PATH may lack it).
inline const char* kXlsxReaderPython = "/usr/bin/python3";

/// Whether openpyxl can be run here.
inline bool xlsxReaderPresent() {
  static const bool present = std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0;
  return present;
}

inline std::vector<std::string> tabFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (char ch : line) {
    if (ch == '\t') {
      fields.push_back(field);
      field.clear();
    } else {
      field.push_back(ch);
    }
  }
  fields.push_back(field);
  return fields;
}

/// Reads the workbook at `path` with openpyxl.
inline ReadWorkbook readXlsx(const std::string& path) {
  ReadWorkbook book;
  const std::string command = std::string(kXlsxReaderPython) + " '" + GRIDLY_XLSX_READER +
                              "' '" + path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    book.error = "the reader could not be started";
    return book;
  }
  std::string output;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = pclose(pipe);
  if (status != 0) {
    book.error = "the reader failed:\n" + output;
    return book;
  }
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> f = tabFields(line);
    if (f[0] == "sheet" && f.size() == 2) {
      book.sheet = f[1];
    } else if (f[0] == "cell" && f.size() == 8) {
      book.cells[f[1]] = ReadCell{f[2], f[3], f[4], f[5], f[6], f[7]};
    } else if (f[0] == "column" && f.size() == 4) {
      book.columns[f[1]] = ReadColumn{std::stod(f[2]), f[3] == "1"};
    } else if (f[0] == "pane" && f.size() == 2) {
      book.frozenAt = f[1];
    } else if (f[0] == "view" && f.size() == 3) {
      book.activeCell = f[1];
      book.topLeftCell = f[2];
    } else if (f[0] == "name" && f.size() == 3) {
      book.names[f[1]] = f[2];
    } else {
      book.error = "the reader printed an unknown line: " + line;
      return book;
    }
  }
  book.ok = true;
  return book;
}

/// Skips the test when openpyxl is not installed.
#define GRIDLY_NEED_XLSX_READER()                                                     \
  do {                                                                                \
    if (!::gridly::xlsxReaderPresent()) {                                             \
      GTEST_SKIP() << "openpyxl is not installed for /usr/bin/python3 "               \
                   << "(Debian's python3-openpyxl): no independent reader of XLSX";   \
    }                                                                                 \
  } while (false)

/// The width openpyxl reports for a column `characters` wide, as the Office Open XML
/// standard says a width is stored (ECMA-376 part 1, 18.3.1.13): the characters' pixels and
/// the cell's padding of 5, in units of the default font's 7-pixel digit, cut to 1/256.
inline double excelStoredWidth(int characters) {
  if (characters == 0) return 0;
  const int pixels = characters * 7 + 5;
  return static_cast<int>(static_cast<double>(pixels) / 7 * 256) / 256.0;
}

}  // namespace gridly
