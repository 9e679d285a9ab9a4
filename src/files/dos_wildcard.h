#pragma once

#include <string_view>

namespace gridly {

/// True when an 8.3 name matches a DOS wildcard pattern by the MS-DOS rules: pattern and
/// name are taken apart at their first dot into 8 name and 3 extension positions padded
/// with blanks (longer parts are cut), "*" fills the rest of its part with "?", and "?"
/// matches any character in its position, the padding included. Letters match without
/// regard to case. So "*.WK*" matches X.WKS, X.WK1 and X.WK, and "*" only names without
/// an extension.
bool matchesWildcard(std::string_view pattern, std::string_view name);

/// True when the text holds "*" or "?".
bool hasWildcard(std::string_view text);

}  // namespace gridly
