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

TEST(FakeDosFilesTest, ServicesReadNamesAsDosDoes) {
  FakeDosFiles files;
  files.setCurrentDir("C:\\WORK");
  files.addFile("N", "n");
  files.addFile("KEEP.TXT", "keep");
  files.addDirectory("C:\\WORK\\SUB");
  for (const std::string name : {"n.", "N ", "  n", "KEEP.TXT.", " keep.txt", "KEEP.TXT  ",
                                 "SUB.\\..\\KEEP.TXT", "c:\\work\\n."}) {
    EXPECT_TRUE(files.fileExists(name)) << name;
    EXPECT_TRUE(files.writeTargetExists(name)) << name;
    std::string message;
    ASSERT_NE(files.openForWriting(name, true, message), nullptr) << name;
  }
  EXPECT_EQ(search(files, "*.*"), (std::vector<std::string>{"KEEP.TXT", "N"}));
  // The helpers of the tests take a name as written.
  EXPECT_EQ(files.contents("N."), std::nullopt);
  EXPECT_EQ(files.contents("N"), "n");
  // A file that cannot be read is still one that a write would replace; a folder is none.
  files.makeUnreadable("N");
  EXPECT_FALSE(files.fileExists("N"));
  EXPECT_TRUE(files.writeTargetExists("n."));
  EXPECT_FALSE(files.writeTargetExists("SUB"));
  EXPECT_FALSE(files.writeTargetExists("NEW.TXT"));
  EXPECT_FALSE(files.writeTargetExists(""));
}

TEST(FakeDosFilesTest, OnlyTheHostNamesATestGivesAreFound) {
  FakeDosFiles files;
  files.setCurrentDir("C:\\WORK");
  files.addFile("REPORT20.WK1", "r", {1999, 12, 31, 23, 58, 0});
  files.addDirectory("C:\\WORK\\SHEETS");
  EXPECT_FALSE(files.findByHostName("REPORT20.WK1"));  // a DOS name is no host name
  files.addHostName("report.2024.wk1", "REPORT20.WK1");
  files.addHostName("My Sheets", "C:\\WORK\\SHEETS");
  const std::optional<NamedEntry> file = files.findByHostName("REPORT.2024.WK1");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->path, "C:\\WORK\\REPORT20.WK1");
  EXPECT_EQ(file->entry.hostName, "report.2024.wk1");
  SearchState state;
  storeEntry(state, file->entry);
  EXPECT_EQ(entryDate(state), "12-31-1999");
  EXPECT_EQ(entryTime(state), "23:58:00");
  const std::optional<NamedEntry> folder = files.findByHostName("my sheets");
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->entry.attributes, attributes::kDirectory);
  EXPECT_FALSE(files.findByHostName("report.*"));
  EXPECT_EQ(files.fileListLimit(), 100);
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
