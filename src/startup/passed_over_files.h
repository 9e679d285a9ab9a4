#pragma once
// Files of the list that are not worksheets, when everything the files hold is shown: such
// a file is passed over on the way to the next file the user asked for, and the sheet shown
// instead says which were passed over. (By default the first of them ends the program.)

#include <string>
#include <vector>

namespace gridly {

/// The 1-based files of a list of `fileCount` that a move to `target` tries, in order:
/// `target` and on in `direction` (1 or -1) to the end of the list, then back from the
/// file before `target` to the other end; each once. Empty when `target` is not in the
/// list.
std::vector<int> filesToTry(int target, int direction, int fileCount);

/// The line that says which files were passed over (their paths in the list, in the order
/// tried), at most `width` characters: their names without the folders, or, when those
/// do not fit, how many they were. Empty when none was.
std::string passedOverNotice(const std::vector<std::string>& paths, int width);

}  // namespace gridly
