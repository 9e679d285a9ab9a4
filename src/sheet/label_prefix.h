#pragma once
// A label's alignment prefix: the first byte the spreadsheet stores with every label it
// writes (' left, " right, ^ centred, \ repeated, | a row left out of printouts). Files
// written by other programs may hold labels without one; such a label's whole text is its
// text.

#include <string_view>

namespace gridly {

/// Whether the label begins with one of the spreadsheet's prefix characters.
inline bool hasLabelPrefix(std::string_view label) {
  if (label.empty()) return false;
  switch (label[0]) {
    case '\'':
    case '"':
    case '^':
    case '\\':
    case '|':
      return true;
    default:
      return false;
  }
}

/// The label's text: without its prefix, or all of it when it has none.
inline std::string_view labelBody(std::string_view label) {
  return hasLabelPrefix(label) ? label.substr(1) : label;
}

}  // namespace gridly
