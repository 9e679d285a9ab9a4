#pragma once
// On the host "/" starts both the program's switches and an absolute path. A command-line
// word is taken for a path when its first part after the "/" names an existing folder of
// the root (/home/..., /pub/...), whatever the case of its letters; the command line asks
// this before it tries the switches.

#include <string_view>

namespace gridly {

class DosFiles;

/// True when `word` begins with "/" and the text after it, up to the next "/" or "\" (or
/// the end), names an existing folder in the root of the current drive. "/" alone, ".",
/// ".." and wildcards name no folder.
bool namesHostRootFolder(DosFiles& files, std::string_view word);

}  // namespace gridly
