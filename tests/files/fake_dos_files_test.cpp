// The in-memory file system behaves as MS-DOS does where the program's parts depend on it.

#include "support/fake_dos_files.h"

#include <gtest/gtest.h>

namespace gridly {
namespace {

std::vector<std::string> search(DosFiles& files, const std::string& spec, int attributes = 0) {
  std::vector<std::string> names;
  SearchState state;
  for (int e = files.findFirst(state, spec, attributes); e == 0; e = files.findNext(state)) {
    names.push_back(entryName(state));
  }
  return names;
}

TEST(FakeDosFilesTest, NamesAreCutToEightThreeAndCaseIsIgnored) {
  FakeDosFiles files;
  files.setCurrentDir("C:\\WORK");
  files.addFile("LongNameFile.wk1TOO", "x");
  EXPECT_EQ(search(files, "*.*"), std::vector<std::string>{"LONGNAME.WK1"});
  EXPECT_TRUE(files.fileExists("c:\\work\\longname.wk1"));
  EXPECT_TRUE(files.fileExists("C:/WORK/LONGNAMEFILE.WK1"));
  EXPECT_EQ(files.contents("LONGNAME.WK1"), "x");
}

TEST(FakeDosFilesTest, SearchOrderAndAttributes) {
  FakeDosFiles files;
  files.addFile("C:\\B.WK1");
  files.addFile("C:\\A.WK1");
  files.addFile("C:\\H.WK1", "", {}, attributes::kHidden);
  files.addFile("C:\\R.WK1", "", {}, attributes::kReadOnly);
  files.addDirectory("C:\\D.WK1");
  EXPECT_EQ(search(files, "*.WK1"), (std::vector<std::string>{"A.WK1", "B.WK1", "R.WK1"}));
  EXPECT_EQ(search(files, "*.WK1", attributes::kHidden | attributes::kDirectory),
            (std::vector<std::string>{"A.WK1", "B.WK1", "D.WK1", "H.WK1", "R.WK1"}));
  files.setCreationOrder(true);
  files.addFile("C:\\B.WK1", "replaced");  // keeps its place
  EXPECT_EQ(search(files, "*.WK1"), (std::vector<std::string>{"B.WK1", "A.WK1", "R.WK1"}));
  SearchState state;
  EXPECT_NE(files.findFirst(state, "C:\\NONE\\*.*", 0), 0);
  EXPECT_NE(files.findFirst(state, "X*.*", 0), 0);
  EXPECT_EQ(files.findFirst(state, "", 0), dos_errors::kFileNotFound);
}

TEST(FakeDosFilesTest, DrivesWithoutADiskAndMissingDrives) {
  FakeDosFiles files;
  files.addFailingDrive('A');
  files.addFile("A:\\X.WK1");
  EXPECT_FALSE(files.fileExists("A:\\X.WK1"));
  EXPECT_TRUE(search(files, "A:\\*.*").empty());
  EXPECT_EQ(files.currentDir("A"), "");
  EXPECT_TRUE(files.isDirectory("A:"));
  files.changeDrive("a");
  EXPECT_EQ(files.currentDrive(), "A");
  files.changeDrive("D");
  EXPECT_EQ(files.currentDrive(), "A");
  EXPECT_FALSE(files.isDirectory("D:\\"));
  EXPECT_EQ(files.currentDir("D"), "");
  int month = 0, day = 3, year = 4;
  files.fileDate("A:\\X.WK1", month, day, year);
  EXPECT_EQ((std::vector<int>{month, day, year}), (std::vector<int>{-1, 3, 4}));
}

TEST(FakeDosFilesTest, EachDriveKeepsItsCurrentDirectory) {
  FakeDosFiles files;
  files.addDrive('D');
  files.setCurrentDir("D:\\DATA");
  files.setCurrentDir("C:\\WORK\\SUB");
  files.addFile("D:Y.WK1");
  files.addFile("X.WK1");
  EXPECT_EQ(files.currentDir(""), "\\WORK\\SUB");
  EXPECT_EQ(files.currentDir("d"), "\\DATA");
  EXPECT_TRUE(files.fileExists("C:\\WORK\\SUB\\X.WK1"));
  EXPECT_TRUE(files.fileExists("D:\\DATA\\Y.WK1"));
  EXPECT_TRUE(files.fileExists("..\\SUB\\X.WK1"));
  EXPECT_FALSE(files.fileExists("C:\\WORK\\SUB"));
  EXPECT_TRUE(files.isDirectory("C:\\WORK"));
  EXPECT_FALSE(files.isDirectory("C:\\W*"));
}

TEST(FakeDosFilesTest, WritingAppendsOverwritesAndFailsWhenFull) {
  FakeDosFiles files;
  std::string message;
  auto out = files.openForWriting("OUT.TXT", false, message);
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->write("abc"));
  EXPECT_TRUE(out->close());
  out = files.openForWriting("out.txt", true, message);
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->write("de"));
  EXPECT_EQ(files.contents("OUT.TXT"), "abcde");
  out = files.openForWriting("OUT.TXT", false, message);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(files.contents("OUT.TXT"), "");

  files.failWritesAfter("FULL.TXT", 4);
  auto full = files.openForWriting("FULL.TXT", false, message);
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(full->write("12"));
  EXPECT_FALSE(full->write("345"));
  EXPECT_FALSE(full->close());
  EXPECT_EQ(files.contents("FULL.TXT"), "1234");

  EXPECT_EQ(files.openForWriting("C:\\NONE\\X.TXT", false, message), nullptr);
  EXPECT_EQ(message, "Cannot write to C:\\NONE\\X.TXT");
}

TEST(FakeDosFilesTest, ReadingPastTheEndGivesNothing) {
  FakeDosFiles files;
  files.addFile("A.TXT", "abc");
  auto file = files.openForReading("A.TXT");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->seek(10));
  char buffer[4];
  EXPECT_EQ(file->read(buffer, sizeof buffer), 0u);
  EXPECT_TRUE(file->seek(1));
  EXPECT_EQ(file->read(buffer, sizeof buffer), 2u);
}

}  // namespace
}  // namespace gridly
