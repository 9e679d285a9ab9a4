#pragma once
// The two texts of screen row 1: the key bar, whose bracketed fields are buttons for the
// mouse, and the hint line shown when there is no mouse.

#include <string>

namespace gridly {

/// The TopLine shown when a mouse is in use; its bracketed fields are click targets.
std::string keyBarTopLine();
/// The TopLine shown without a mouse.
std::string hintTopLine();

/// A TopLine on a screen `columns` wide: cut there, or on a screen wider than its 80
/// characters with its "=" filler going on to the right edge (the fields stay where they
/// are, and so do their click targets).
std::string topLineToWidth(std::string line, int columns);

}  // namespace gridly
