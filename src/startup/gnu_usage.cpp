/*
 * Builds the --help text as a list of lines: a fixed head, two tables made from constant arrays,
 * and a fixed tail. The accessors hand out the same arrays, so one entry serves both the printed
 * line and a check of the words against the command line. The order of the entries in an array is
 * their order in the text.
 */
#include "startup/gnu_usage.h"

#include <algorithm>

namespace gridly {

namespace {

// An entry that leaves out the last field gets taken = true. Only the examples are divided by "|";
// the words are printed as they stand.
constexpr UsageWord kOptions[] = {
    {"--text", "write each file's sheet to standard output as plain text", "--text a.wk1"},
    {"--csv", "write one file's cells to standard output as CSV", "--csv a.wk1"},
    {"--xlsx", "write one file's sheet as an XLSX workbook", "--xlsx a.wk1"},
    {"-o, --output FILE", "write the export to FILE instead of standard output",
     "--xlsx a.wk1 --output a.xlsx|--xlsx a.wk1 -o a.xlsx|--csv a.wk1 --output=a.csv"},
    {"--output-dir DIR", "write each file to an output of its own in DIR",
     "--xlsx --output-dir out|--text --output-dir=out *.wk1"},
    {"--force", "replace an output file that is there", "--xlsx a.wk1 --force"},
    {"--find TEXT", "print the cells that hold TEXT, as FILE:CELL:TEXT",
     "--find total|--find=total"},
    {"-h, --help", "print this help and end", "--help|-h"},
    {"--version", "print the version and end", "--version"},
    {"--", "end the options: what follows is the file specification", "-- -a.wk1"},
};

constexpr UsageWord kSwitches[] = {
    {"/row", "open every file at that row, as /20 (the default is /1)", "/20"},
    {"/Pport", "print to that port (the default is LPT1:)", "/PLPT2:"},
    {"/-I", "do not read ZEPH.INI", "/-I"},
    {"/MONO, /-COLOR", "the monochrome colours", "/MONO|/-COLOR"},
    {"/-MONO, /COLOR", "the colours (the default)", "/-MONO|/COLOR"},
    {"/ALL", "show everything the file holds: formulas, the whole sheet", "/ALL"},
    {"/FIT", "take the whole terminal window, at any size from 80 x 25", "/FIT"},
    {"/?, /HELP, HELP", "print the DOS usage text", "/?|/HELP|HELP"},
};

// Where the lines of help begin, after the words.
constexpr size_t kHelpColumn = 20;

void addTable(std::vector<std::string>& lines, std::span<const UsageWord> words) {
  for (const UsageWord& word : words) {
    // Left out of the text only: the accessors below still hand such an entry out.
    if (!word.taken) continue;
    std::string line = "  " + std::string(word.words);
    // The + 1 keeps a space before the help when the words outgrow the column. "-o, --output FILE"
    // makes 2 + 17 = 19 characters, so max(20, 20) still lines up; one character more would push
    // its help to 21.
    line.resize(std::max(kHelpColumn, line.size() + 1), ' ');
    lines.push_back(line + std::string(word.help));
  }
}

}  // namespace

// The span views a constant array that lasts as long as the program, so a caller may keep it.
std::span<const UsageWord> gnuOptionWords() {
  return kOptions;
}

std::span<const UsageWord> dosSwitchWords() {
  return kSwitches;
}

std::vector<std::string> gnuUsageLines() {
  std::vector<std::string> lines = {
      "Usage: gridly [OPTION]... [FILESPEC | @LISTFILE] [SWITCH]...",
      "Show 1-2-3 worksheets (WKS, WK1, Symphony) full-screen and read-only, or write",
      "them to standard output.",
      "",
      "FILESPEC is a file, a wildcard (quoted: '*.WK1') or a folder; without one, every",
      ".WKS and .WK1 file of the current folder. @LISTFILE names a file of file names,",
      "one a line.",
      "",
      "Options:",
  };
  addTable(lines, kOptions);
  lines.push_back("");
  lines.push_back("Switches (also with - for /, in any letter case):");
  addTable(lines, kSwitches);
  // The codes are written out by hand: 4 is kExitOutputFailed of output_failure.h, and the two
  // must change together.
  const std::vector<std::string> end = {
      "",
      "Exit status: 0 for every ordinary end, 1 for a word the program does not take",
      "or when --find found nothing, 2 when no file was found, 3 when an export or",
      "--find could not read or write a file, 4 when standard output could not be",
      "written.",
      "In the viewer F1 shows the keys. The manual page gridly(1) tells more.",
  };
  lines.insert(lines.end(), end.begin(), end.end());
  return lines;
}

}  // namespace gridly
