#include <gtest/gtest.h>

#include "files/dos_files.h"
#include "files/text_lines.h"
#include "support/fake_dos_files.h"

namespace gridly {
namespace {

TEST(SearchStateTest, EntryTextsComeFromTheDirectoryForm) {
  SearchState state;
  // 17 May 1993, 09:05:30
  storeEntry(state, {"SALES.WK1", (13 << 9) | (5 << 5) | 17, (9 << 11) | (5 << 5) | 15, 0, 1234, {}, false, true});
  EXPECT_EQ(entryName(state), "SALES.WK1");
  EXPECT_EQ(entryDate(state), "05-17-1993");
  EXPECT_EQ(entryTime(state), "09:05:30");
  EXPECT_EQ(state.dta[26] | (state.dta[27] << 8), 1234);
}

TEST(TextLinesTest, SplitsOnEveryLineEndAndStopsAtCtrlZ) {
  FakeDosFiles files;
  files.addFile("C:\\LIST.TXT", "one\r\ntwo\nthree\r\r\n  four  \x1Aignored");
  auto file = files.openForReading("C:\\LIST.TXT");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(readTextLines(*file),
            (std::vector<std::string>{"one", "two", "three", "", "  four  "}));
}

TEST(TextLinesTest, LastLineWithoutLineEndCounts) {
  FakeDosFiles files;
  files.addFile("C:\\A.TXT", "PORT=LPT2:");
  auto file = files.openForReading("A.TXT");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(readTextLines(*file), std::vector<std::string>{"PORT=LPT2:"});
}

}  // namespace
}  // namespace gridly
