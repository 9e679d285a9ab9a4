// The file list from any list file or any file specification, over a drive of files with odd
// names and dates; and the date and time templates with any values. The list holds at
// most 100 entries, each a file that is there with a stamp "mm/dd/yy hh:mm"; an empty
// list ends with the help hint; the templates never grow or shrink.
//
// Input: a flags byte (bit 0: a list file, else a file specification), the list file's name or
// the file specification up to a newline, a date and time for the template check, then the
// list file's contents.

#include <string>

#include "files/file_list.h"
#include "fuzz_input.h"
#include "support/fake_clock.h"
#include "support/fake_dos_files.h"

namespace gridly::fuzz {
namespace {

bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

bool isStamp(const std::string& stamp) {
  if (stamp.size() != 14) return false;
  for (size_t i = 0; i < stamp.size(); ++i) {
    const char expected = i == 2 || i == 5 ? '/' : i == 8 ? ' ' : i == 11 ? ':' : 0;
    if (expected != 0 ? stamp[i] != expected : !isDigit(stamp[i])) return false;
  }
  return true;
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  FuzzInput input(data, size);
  const uint8_t flags = input.byte();
  const std::string name = input.until('\n');
  const int month = input.int16(), day = input.int16(), year = input.int16();
  const int hour = input.int16(), minute = input.int16(), second = input.int16();
  const std::string contents = input.rest();
  if (name.size() > 1024) return 0;

  FakeDosFiles files;
  FakeClock clock;
  files.setCurrentDir("C:\\WORK");
  files.addFile("C:\\WORK\\SALES.WK1", "x", DosStamp{1993, 5, 17, 10, 22, 0});
  files.addFile("C:\\WORK\\OLD.WKS", "x", DosStamp{1980, 1, 1, 0, 0, 0});
  files.addFile("C:\\WORK\\NEW.WK1", "x", DosStamp{2107, 12, 31, 23, 59, 58});
  files.addFile("C:\\WORK\\NOTES.TXT", "x");
  files.addFile("C:\\WORK\\SUB\\DEEP.WK1", "x");
  files.addDirectory("C:\\WORK\\EMPTY");
  for (int i = 0; i < 105 && (flags & 2); ++i)
    files.addFile("C:\\MANY\\F" + std::to_string(i) + ".WK1", "x");
  files.addFile("C:\\WORK\\LIST.TXT", contents);

  FileQuery query;
  if (flags & 1) {
    query.listFile = name.empty() ? "LIST.TXT" : name;
  } else {
    query.fileSpecGiven = !name.empty();
    query.fileSpec = name.empty() ? "*.WK*" : name;
  }

  const FileListResult built = buildFileList(files, clock, query);
  const FileList& list = built.list;
  require(list.fileCount() <= FileList::kCapacity, "at most 100 files");
  for (const FileEntry& entry : list.entries) {
    require(isStamp(entry.stamp), "a stamp reads mm/dd/yy hh:mm");
    if (flags & 1) require(files.fileExists(entry.path), "a listed file is there");
  }
  if (list.entries.empty()) {
    require(!built.messages.empty() && built.messages.back() == kHelpHint,
            "an empty list says how to get help");
  }
  const int exitCode = built.exitCode;
  require(exitCode == 0 || (exitCode == 2 && query.fileSpecGiven && list.entries.empty()),
          "exit code 2 only when the user's own file specification found nothing");

  for (size_t length = 0; length <= 10; length += 3) {
    std::string date(length, 'x'), time(length, 'x');
    fillDate(month, day, year, date, clock);
    fillTime(hour, minute, second, time);
    require(date.size() == length && time.size() == length, "a template keeps its length");
  }
  return 0;
}
