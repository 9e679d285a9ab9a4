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

/// A field as the reader escaped it: \\, \t, \n and \r stand for themselves.
inline std::string unescaped(const std::string& field) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      text.push_back(field[i]);
      continue;
    }
    const char next = field[++i];
    text.push_back(next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next);
  }
  return text;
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

/// Reads the workbooks at `paths` (host paths without a quote in them) with openpyxl, in
/// one run of the reader; each comes back under its path. When the reader fails, every
/// workbook says so in its error.
inline std::map<std::string, ReadWorkbook> readXlsxFiles(const std::vector<std::string>& paths) {
  std::map<std::string, ReadWorkbook> books;
  std::string command = std::string(kXlsxReaderPython) + " '" + GRIDLY_XLSX_READER + "'";
  for (const std::string& path : paths) command += " '" + path + "'";
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  int status = -1;
  if (pipe != nullptr) {
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    status = pclose(pipe);
  }
  if (status != 0) {
    for (const std::string& path : paths) books[path].error = "the reader failed:\n" + output;
    return books;
  }
  ReadWorkbook* book = nullptr;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> f = tabFields(line);
    if (f[0] == "file" && f.size() == 2) {
      book = &books[f[1]];
      book->ok = true;
      continue;
    }
    if (book == nullptr || !book->ok) continue;
    if (f[0] == "sheet" && f.size() == 2) {
      book->sheet = f[1];
    } else if (f[0] == "cell" && f.size() == 8) {
      book->cells[f[1]] = ReadCell{f[2], unescaped(f[3]), f[4], f[5], f[6], unescaped(f[7])};
    } else if (f[0] == "column" && f.size() == 4) {
      book->columns[f[1]] = ReadColumn{std::stod(f[2]), f[3] == "1"};
    } else if (f[0] == "pane" && f.size() == 2) {
      book->frozenAt = f[1];
    } else if (f[0] == "view" && f.size() == 3) {
      book->activeCell = f[1];
      book->topLeftCell = f[2];
    } else if (f[0] == "name" && f.size() == 3) {
      book->names[f[1]] = f[2];
    } else {
      book->error = "the reader printed an unknown line: " + line;
      book->ok = false;
    }
  }
  return books;
}

/// Reads one workbook with openpyxl.
inline ReadWorkbook readXlsx(const std::string& path) {
  std::map<std::string, ReadWorkbook> books = readXlsxFiles({path});
  ReadWorkbook& book = books[path];
  if (!book.ok && book.error.empty()) book.error = "the reader said nothing of " + path;
  return book;
}

/// Skips the test when openpyxl is not installed.
#define GRIDLY_NEED_XLSX_READER()                                                   \
  do {                                                                              \
    if (!::gridly::xlsxReaderPresent()) {                                           \
      GTEST_SKIP() << "openpyxl is not installed for /usr/bin/python3 "             \
                   << "(Debian's python3-openpyxl): no independent reader of XLSX"; \
    }                                                                               \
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
