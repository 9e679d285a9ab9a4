#pragma once
// The text of a workbook's cells: label bytes as the screen decodes them, in UTF-8.

#include <string>
#include <string_view>

namespace gridly {

/// The UTF-8 text of label bytes (without their alignment prefix) of a file of BOF version
/// `version`, each byte the character the screen shows for it. Every character it gives is
/// one XML can carry.
std::string labelUtf8(std::string_view bytes, int version);

}  // namespace gridly
