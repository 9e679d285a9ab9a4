// A whole worksheet file, any bytes, written out by the program as a script runs it:
// `--csv FILE`, `--text FILE` and `--xlsx FILE` without a terminal. Either the file is
// written (exit code 0) or it is refused with a message (exit code 3) and nothing is
// written. CSV comes out well formed, every record as wide as the first, with no control
// character but the line ends; text lines have no trailing blank; a workbook is a whole zip
// file, from its first local header to its end record; messages are lines beginning
// "gridly: ".
//
// Input: the file.

#include <string>

#include "fuzz_input.h"
#include "startup/startup.h"
#include "support/plain_program.h"

namespace gridly::fuzz {
namespace {

const char kPath[] = "C:\\DATA\\FUZZ.WK1";

// The number of fields of each record, or an empty list when the text is no CSV.
std::vector<size_t> fieldCounts(const std::string& csv, bool& wellFormed) {
  std::vector<size_t> counts;
  size_t fields = 1;
  bool quoted = false;
  wellFormed = true;
  for (size_t at = 0; at < csv.size(); ++at) {
    const char ch = csv[at];
    if (quoted) {
      if (ch == '"') {
        if (at + 1 < csv.size() && csv[at + 1] == '"') {
          ++at;
        } else {
          quoted = false;
        }
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      ++fields;
    } else if (ch == '\n') {
      counts.push_back(fields);
      fields = 1;
    }
  }
  if (quoted || (!csv.empty() && csv.back() != '\n')) wellFormed = false;
  return counts;
}

void checkMessages(const std::string& errors) {
  size_t start = 0;
  while (start < errors.size()) {
    const size_t end = errors.find('\n', start);
    require(end != std::string::npos, "every message ends its line");
    require(errors.compare(start, 8, "gridly: ") == 0, "a message names the program");
    start = end + 1;
  }
}

void checkNoControls(const std::string& text) {
  for (char ch : text) {
    require(static_cast<uint8_t>(ch) >= 0x20 || ch == '\n', "no control character is written");
  }
}

// Whether the records, walked by their lengths from the start, hold a version record of
// Symphony 1.0 (0405h).
bool holdsSymphonyVersion(const std::string& bytes) {
  size_t at = 0;
  while (at + 4 <= bytes.size()) {
    const int type = static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
    const size_t length = static_cast<uint8_t>(bytes[at + 2]) | static_cast<uint8_t>(bytes[at + 3])
                                                                    << 8;
    if (type == 0 && length == 2 && at + 6 <= bytes.size() &&
        bytes.compare(at + 4, 2, "\x05\x04") == 0) {
      return true;
    }
    at += 4 + length;
  }
  return false;
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  PlainProgram csvRun;
  csvRun.files.addFile(kPath, bytes);
  const int csvExit = runGridly(csvRun.program, std::string("--csv ") + kPath);
  require(csvExit == 0 || csvExit == 3, "a file is written or refused");
  checkMessages(csvRun.errors());
  if (csvExit == 3) {
    require(csvRun.output().empty(), "a refused file writes nothing");
    require(!csvRun.errors().empty(), "a refused file says why");
  } else {
    bool wellFormed = true;
    const std::vector<size_t> counts = fieldCounts(csvRun.output(), wellFormed);
    require(wellFormed, "the CSV is well formed");
    for (size_t count : counts) require(count == counts.front(), "every record is as wide");
    checkNoControls(csvRun.output());
  }

  PlainProgram textRun;
  textRun.files.addFile(kPath, bytes);
  const int textExit = runGridly(textRun.program, std::string("--text ") + kPath);
  // CSV reads everything the file holds, Symphony 1.0 files too; text, in the default mode,
  // refuses those. Any other file the two take or refuse alike.
  require(textExit == csvExit || (csvExit == 0 && textExit == 3 && holdsSymphonyVersion(bytes)),
          "text and CSV take the same files");
  checkMessages(textRun.errors());
  const std::string& text = textRun.output();
  require(text.empty() || text.back() == '\n', "every line ends");
  require(text.find(" \n") == std::string::npos, "no line ends in a blank");
  checkNoControls(text);

  PlainProgram xlsxRun;
  xlsxRun.files.addFile(kPath, bytes);
  const int xlsxExit = runGridly(xlsxRun.program, std::string("--xlsx ") + kPath);
  require(xlsxExit == csvExit, "a workbook takes the files CSV takes");
  checkMessages(xlsxRun.errors());
  const std::string& book = xlsxRun.output();
  if (xlsxExit == 3) {
    require(book.empty(), "a refused file writes no workbook");
  } else {
    require(book.compare(0, 4, "PK\x03\x04") == 0, "a workbook begins with a zip member");
    require(book.size() >= 22 && book.compare(book.size() - 22, 4, "PK\x05\x06") == 0,
            "a workbook ends with the zip's end record");
  }
  return 0;
}
