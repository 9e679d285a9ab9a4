#pragma once
// Trying a bash completion script for gridly the two ways bash uses it: its function run on
// a command line split into words as bash splits it, which gives every word it offers, and
// Tab pressed in an interactive bash in tmux, which gives the line the user then reads.

#include <string>
#include <vector>

namespace gridly {

struct OfferedWords {
  int status = -1;                 ///< 0 when bash read the script and ran its function
  std::string registration;        ///< what `complete -p gridly` prints, without its newline
  std::vector<std::string> words;  ///< what the function offers, sorted
  std::string errors;              ///< what bash wrote to standard error
};

/// Reads `setup` (shell commands that load the completion: `source FILE`, or bash-completion's
/// own loader) in a bash started without start-up files in `folder`, then runs the function
/// that gridly's completion names on `words`: COMP_WORDS, the last one being completed, of
/// the command line `line` (bash's COMP_LINE, the cursor at its end).
OfferedWords offeredWords(const std::string& setup, const std::string& folder,
                          const std::string& line, const std::vector<std::string>& words);

/// The command line in an interactive bash in `folder`, after `setup` was run, `typed` was
/// typed and Tab pressed once; a mark typed after the Tab ends it, so that the blank that a
/// completion adds shows. Empty, with a message in `error`, when the line did not appear.
std::string lineAfterTab(const std::string& setup, const std::string& folder,
                         const std::string& typed, std::string& error);

/// What lineAfterTab puts after the line, so that its end shows.
constexpr const char* kLineEnd = "#END";

}  // namespace gridly
