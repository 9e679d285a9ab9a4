#pragma once
// The real worksheet files made by other programs, read in place from their folder, and a
// small record walker of the tests' own, so that what the program shows can be checked
// against the bytes of the file rather than against the program's own reading of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/host_file.h"

namespace gridly {

namespace realdata {

inline const std::filesystem::path& folder() {
  static const std::filesystem::path path =
      std::filesystem::weakly_canonical(std::filesystem::path(GRIDLY_REALDATA_DIR));
  return path;
}

/// Why a test that needs the real files does not run without them.
inline constexpr const char* kMissingFolder =
    "the real-file tests need ../shared/realdata beside the checkout (none at " GRIDLY_REALDATA_DIR
    "; configure with -DGRIDLY_REALDATA_DIR=<folder> for another)";

inline bool folderPresent() {
  return std::filesystem::is_directory(folder());
}

/// The worksheet files of the folder (its notes left out), in name order.
inline std::vector<std::string> worksheetNames() {
  std::vector<std::string> names;
  if (!folderPresent()) return names;
  for (const auto& item : std::filesystem::directory_iterator(folder())) {
    const std::string name = item.path().filename().string();
    if (name == "INVENTORY.txt" || item.path().extension() == ".md") continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// A host path in the form the program takes it: drive C: is the host root.
inline std::string dosPath(const std::filesystem::path& host) {
  std::string text = "C:" + host.string();
  for (char& ch : text) {
    if (ch == '/') ch = '\\';
  }
  return text;
}

/// The letters of column c: A-Z, then AA, AB ... IV.
inline std::string columnLetters(int col) {
  if (col < 26) return std::string(1, static_cast<char>('A' + col));
  return {static_cast<char>('A' + col / 26 - 1), static_cast<char>('A' + col % 26)};
}

/// A cell's name as a row and column, 0-based: "AB12" is row 11, column 27.
inline void parseAddress(const std::string& address, int& row, int& col) {
  size_t i = 0;
  col = 0;
  while (i < address.size() && address[i] >= 'A' && address[i] <= 'Z') {
    col = col * 26 + (address[i] - 'A' + 1);
    ++i;
  }
  col -= 1;
  row = std::stoi(address.substr(i)) - 1;
}

/// A file's name as a test's name: every character but letters and digits a '_'.
inline std::string testNameOf(std::string name) {
  for (char& ch : name) {
    const bool keep =
        (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    if (!keep) ch = '_';
  }
  return name;
}

/// One cell record of a file as its bytes say.
struct FileCell {
  int type = 0;  ///< 13 integer, 14 number, 15 label
  int format = 0;
  int col = 0;
  int row = 0;
  double value = 0;   ///< integer or number
  std::string label;  ///< label text with its prefix, without the NUL
};

/// The records of one file up to its EOF record, walked by their own lengths.
struct RealFile {
  struct Record {
    int type = 0;
    std::string body;
  };
  std::vector<Record> records;
  bool hasRange = false;
  int rangeFirstCol = 0, rangeFirstRow = 0, rangeLastCol = 0, rangeLastRow = 0;
  std::map<int, int> widths;  ///< column -> width byte of its COLW1 record
  std::vector<FileCell> cells;

  int width(int col) const {
    const auto found = widths.find(col);
    return found == widths.end() ? 8 : found->second;
  }
  /// The cell record that a row and column ends up with (the last one wins); null if none.
  const FileCell* cellAt(int row, int col) const {
    const FileCell* found = nullptr;
    for (const FileCell& cell : cells) {
      if (cell.row == row && cell.col == col) found = &cell;
    }
    return found;
  }
};

inline int wordOf(const std::string& body, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(body[at]) | static_cast<uint8_t>(body[at + 1])
                                                                   << 8);
}

inline double realOf(const std::string& body, size_t at) {
  double value = 0;
  std::memcpy(&value, body.data() + at, sizeof value);  // the host is little-endian
  return value;
}

inline RealFile readRealFile(const std::string& name) {
  const std::string bytes = hostFileBytes(folder() / name);
  RealFile file;
  size_t at = 0;
  while (at + 4 <= bytes.size()) {
    RealFile::Record record;
    record.type = static_cast<uint16_t>(wordOf(bytes, at));
    const size_t length = static_cast<uint16_t>(wordOf(bytes, at + 2));
    if (at + 4 + length > bytes.size()) break;
    record.body = bytes.substr(at + 4, length);
    at += 4 + length;
    const std::string& body = record.body;
    if (record.type == 6 && body.size() >= 8 && !file.hasRange) {
      file.hasRange = true;
      file.rangeFirstCol = wordOf(body, 0);
      file.rangeFirstRow = wordOf(body, 2);
      file.rangeLastCol = wordOf(body, 4);
      file.rangeLastRow = wordOf(body, 6);
    } else if (record.type == 8 && body.size() >= 3) {
      file.widths[wordOf(body, 0)] = static_cast<uint8_t>(body[2]);
    } else if ((record.type == 13 && body.size() >= 7) ||
               (record.type == 14 && body.size() >= 13) ||
               (record.type == 15 && body.size() >= 6)) {
      FileCell cell;
      cell.type = record.type;
      cell.format = static_cast<uint8_t>(body[0]);
      cell.col = wordOf(body, 1);
      cell.row = wordOf(body, 3);
      if (record.type == 13) cell.value = wordOf(body, 5);
      if (record.type == 14) cell.value = realOf(body, 5);
      if (record.type == 15) cell.label = body.substr(5, body.size() - 6);
      file.cells.push_back(cell);
    }
    const bool end = record.type == 1;
    file.records.push_back(std::move(record));
    if (end) break;
  }
  return file;
}

}  // namespace realdata

/// Skips the test when the folder of real files is not there.
#define GRIDLY_NEED_REAL_FILES()                          \
  do {                                                    \
    if (!::gridly::realdata::folderPresent()) {           \
      GTEST_SKIP() << ::gridly::realdata::kMissingFolder; \
    }                                                     \
  } while (false)

}  // namespace gridly
