/*
 * Keeps the counts of hidden cells by file number and sums them into one closing line. Files that
 * hid nothing are not kept, which lets notice() take the size of the map as the number of files
 * concerned.
 */
#include "startup/hidden_data.h"

#include <cstdint>

namespace gridly {

namespace {

// "1 cell was", "2 cells were".
std::string counted(int64_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? " was" : "s were");
}

}  // namespace

void HiddenData::record(int file, int formulaCells, int cutCells) {
  if (formulaCells == 0 && cutCells == 0) {
    files_.erase(file);
    return;
  }
  files_[file] = Counts{formulaCells, cutCells};
}

std::string HiddenData::notice(bool exported) const {
  // Summed wide: a list of many large files must not wrap the counts around.
  int64_t formulaCells = 0;
  int64_t cutCells = 0;
  for (const auto& [file, counts] : files_) {
    formulaCells += counts.formulaCells;
    cutCells += counts.cutCells;
  }
  if (formulaCells == 0 && cutCells == 0) return {};
  std::string text = "gridly: ";
  if (formulaCells > 0) {
    text += counted(formulaCells, "formula cell") + (exported ? " not written" : " not shown");
  }
  if (formulaCells > 0 && cutCells > 0) text += " and ";
  if (cutCells > 0) text += counted(cutCells, "cell") + " cut";
  // Counts of 3 and 0 for file 1, then 0 and 1 for file 2, give "3 formula cells were not shown
  // and 1 cell was cut (in 2 files)".
  if (files_.size() > 1) text += " (in " + std::to_string(files_.size()) + " files)";
  return text + "; /ALL shows them (or SHOWALL=ON in ZEPH.INI)";
}

}  // namespace gridly
