#pragma once
// The two texts of screen row 1: the key bar, whose bracketed fields are buttons for the
// mouse, and the hint line shown when there is no mouse.

#include <string>

namespace gridly {

/// The TopLine shown when a mouse is in use; its bracketed fields are click targets.
std::string keyBarTopLine();
/// The TopLine shown without a mouse.
std::string hintTopLine();

}  // namespace gridly
