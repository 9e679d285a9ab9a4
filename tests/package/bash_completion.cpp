#include "bash_completion.h"

#include <algorithm>

#include "support/command_run.h"
#include "tmux_session.h"

namespace gridly {

namespace {

// $1 the setup, $2 the line, the rest the words. The function is the one that the script
// registered, not a name the test assumes.
constexpr const char* kRunCompletion = R"(
eval "$1" || exit 3
registration=$(complete -p gridly) || exit 4
printf '%s\n' "$registration"
function=${registration#*-F }
function=${function%% *}
COMP_LINE=$2
COMP_POINT=${#COMP_LINE}
shift 2
COMP_WORDS=("$@")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMPREPLY=()
"$function" gridly "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" || exit 5
printf '%s\0' "${COMPREPLY[@]}"
)";

}  // namespace

OfferedWords offeredWords(const std::string& setup, const std::string& folder,
                          const std::string& line, const std::vector<std::string>& words) {
  std::vector<std::string> argv = {"bash",         "--norc", "--noprofile", "-c",
                                   kRunCompletion, "bash",   setup,         line};
  argv.insert(argv.end(), words.begin(), words.end());
  const CommandResult run = runCommand(argv, folder);
  OfferedWords offered;
  offered.status = run.status;
  offered.errors = run.errors;
  const size_t newline = run.output.find('\n');
  if (newline == std::string::npos) return offered;
  offered.registration = run.output.substr(0, newline);
  std::string rest = run.output.substr(newline + 1);
  for (size_t start = 0; start < rest.size();) {
    size_t end = rest.find('\0', start);
    if (end == std::string::npos) end = rest.size();
    // printf of an empty array still writes one empty word.
    if (end > start) offered.words.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  std::sort(offered.words.begin(), offered.words.end());
  return offered;
}

std::string lineAfterTab(const std::string& setup, const std::string& folder,
                         const std::string& typed, std::string& error) {
  // No start-up files and no inputrc, so that the user's settings change nothing; the
  // prompt is one that no completion offers.
  TmuxSession bash("cd " + shellQuoted(folder) +
                       " && exec env INPUTRC=/dev/null HISTFILE=/dev/null bash --norc "
                       "--noprofile -i",
                   100, 10, {{"PS1", "READY> "}});
  if (!bash.started()) {
    error = bash.error();
    return {};
  }
  if (!bash.waitFor("READY>")) {
    error = "bash did not show its prompt";
    return {};
  }
  bash.sendText(setup + " && clear");
  bash.sendKeys({"Enter"});
  if (!bash.waitForRow(1, "READY>")) {
    error = "bash did not run the setup: " + bash.capture().front();
    return {};
  }
  bash.sendText(typed);
  bash.sendKeys({"Tab"});
  bash.sendText(kLineEnd);
  if (!bash.waitFor(kLineEnd)) {
    error = "the typed line did not come back";
    return {};
  }
  for (const std::string& row : bash.capture()) {
    if (row.find(kLineEnd) != std::string::npos) return row.substr(row.find("READY> ") + 7);
  }
  return {};
}

}  // namespace gridly
