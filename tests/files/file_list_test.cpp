#include "files/file_list.h"

#include <gtest/gtest.h>

#include "files/host_dos_files.h"
#include "platform/ascii_text.h"
#include "support/fake_clock.h"
#include "support/fake_dos_files.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

const char kHint[] = "Say \"GRIDLY /?\" to get help.";

// A query for a file specification, or for the default "*.WK*" when `given` is false.
FileQuery specQuery(const std::string& fileSpec, bool given) {
  FileQuery query;
  query.fileSpec = fileSpec;
  query.fileSpecGiven = given;
  return query;
}

FileQuery listQuery(const std::string& listFile) {
  FileQuery query;
  query.listFile = listFile;
  return query;
}

std::vector<std::string> paths(const FileList& list) {
  std::vector<std::string> all;
  for (const FileEntry& entry : list.entries) all.push_back(entry.path);
  return all;
}

struct SearchCase {
  const char* label;
  std::vector<std::string> files;  // in C:\WORK, in the order they were made
  std::string fileSpec;
  bool given;
  std::vector<std::string> paths;
  std::vector<std::string> lines;
  int exitCode;
};

TEST(FileListTest, DirectorySearch) {
  const std::vector<std::string> sheets = {"D.WKQ", "B.WK1", "A.WKS", "C.WK3", "README"};
  const SearchCase cases[] = {
      {"default", sheets, "*.WK*", false, {"C:\\WORK\\B.WK1", "C:\\WORK\\A.WKS"}, {}, 0},
      {"given *.WK3", sheets, "*.WK3", true, {"C:\\WORK\\C.WK3"}, {}, 0},
      {"given *.*",
       sheets,
       "*.*",
       true,
       {"C:\\WORK\\D.WKQ", "C:\\WORK\\B.WK1", "C:\\WORK\\A.WKS", "C:\\WORK\\C.WK3",
        "C:\\WORK\\README"},
       {},
       0},
      {"a folder",
       {"DATA\\Z.WK1", "DATA\\Y.TXT"},
       "DATA",
       true,
       {"C:\\WORK\\DATA\\Z.WK1", "C:\\WORK\\DATA\\Y.TXT"},
       {},
       0},
      {"the root", {"\\R.WK1"}, "\\", true, {"C:\\R.WK1"}, {}, 0},
      {"*.*\\ trimmed", {"A.WK1"}, "*.*\\", true, {"C:\\WORK\\A.WK1"}, {}, 0},
      {"default, nothing there",
       {},
       "*.WK*",
       false,
       {},
       {"Since no file specification made, looked for *.WK* without success", kHint},
       0},
      {"default, only other names",
       {"X.WK3", "NOTES"},
       "*.WK*",
       false,
       {},
       {"Since no file specification made, looked for *.WK* without success", kHint},
       0},
      {"given, no match",
       sheets,
       "X.WK1",
       true,
       {},
       {"No files found matching C:\\WORK\\X.WK1 file specification.", kHint},
       2},
      {"given, invalid",
       sheets,
       "A|B",
       true,
       {},
       {"No files found matching  file specification.", kHint},
       2},
      {"given, missing drive",
       sheets,
       "D:*.*",
       true,
       {},
       {"No files found matching D:\\*.* file specification.", kHint},
       2},
  };
  for (const SearchCase& c : cases) {
    FakeDosFiles files;
    FakeClock clock;
    files.setCreationOrder(true);
    files.setCurrentDir("C:\\WORK");
    for (const std::string& name : c.files) files.addFile(name);
    const FileListResult built = buildFileList(files, clock, specQuery(c.fileSpec, c.given));
    EXPECT_EQ(paths(built.list), c.paths) << c.label;
    EXPECT_EQ(built.messages, c.lines) << c.label;
    EXPECT_EQ(built.exitCode, c.exitCode) << c.label;
  }
}

TEST(FileListTest, StampsComeFromEitherSource) {
  FakeDosFiles files;
  FakeClock clock;
  clock.setToday({2026, 12, 20});
  files.setCurrentDir("C:\\WORK");
  files.addFile("SALES.WK1", "", {1993, 5, 17, 9, 5, 30});
  files.addFile("NEW.WK1", "", {2004, 11, 2, 23, 59, 58});
  files.addFile("NODATE.WK1", "", {1993, 0, 17, 9, 5, 30});
  files.addFile("LIST.TXT", "SALES.WK1\r\nNEW.WK1\r\nNODATE.WK1\r\n");

  const FileListResult fromSearch = buildFileList(files, clock, specQuery("*.WK1", true));
  const FileList& searched = fromSearch.list;
  ASSERT_EQ(searched.fileCount(), 3);
  EXPECT_EQ(searched.entries[0].stamp, "11/02/04 23:59");
  EXPECT_EQ(searched.entries[1].stamp, "00/17/93 09:05");  // a search keeps month 0
  EXPECT_EQ(searched.entries[2].stamp, "05/17/93 09:05");

  const FileListResult fromList = buildFileList(files, clock, listQuery("LIST.TXT"));
  const FileList& listed = fromList.list;
  ASSERT_EQ(listed.fileCount(), 3);
  EXPECT_EQ(listed.entries[0].stamp, "05/17/93 09:05");
  EXPECT_EQ(listed.entries[1].stamp, "11/02/04 23:59");
  EXPECT_EQ(listed.entries[2].stamp, "12/20/26 09:05");  // month 0: today
  EXPECT_TRUE(fromSearch.messages.empty());
  EXPECT_TRUE(fromList.messages.empty());
}

TEST(FileListTest, ListFile) {
  const struct {
    const char* label;
    std::string listFile;
    std::string contents;  // of C:\WORK\LIST.TXT
    std::vector<std::string> paths;
    std::vector<std::string> lines;
  } cases[] = {
      {"blank lines, leading blanks, missing files",
       "LIST.TXT",
       "\r\n   B.WK1\r\nMISSING.WK1\r\n\r\n  \r\n..\\OTHER\\O.WKS \r\nc:\\work\\a.wk1",
       {"B.WK1", "..\\OTHER\\O.WKS ", "c:\\work\\a.wk1"},
       {}},
      {"the same file twice", "C:\\WORK\\LIST.TXT", "A.WK1\nA.WK1\n", {"A.WK1", "A.WK1"}, {}},
      {"no line names a file",
       "LIST.TXT",
       "\r\nNONE.WK1\r\nSUB\r\n",
       {},
       {"Could not find any files specified in LIST.TXT", kHint}},
      {"missing list file", "NOLIST.TXT", "A.WK1", {}, {"Could not find NOLIST.TXT", kHint}},
      {"a folder is no list file", "SUB", "A.WK1", {}, {"Could not find SUB", kHint}},
  };
  for (const auto& c : cases) {
    FakeDosFiles files;
    FakeClock clock;
    files.setCurrentDir("C:\\WORK");
    files.addFile("A.WK1");
    files.addFile("B.WK1");
    files.addFile("C:\\OTHER\\O.WKS");
    files.addDirectory("C:\\WORK\\SUB");
    files.addFile("LIST.TXT", c.contents);
    const FileListResult built = buildFileList(files, clock, listQuery(c.listFile));
    EXPECT_EQ(paths(built.list), c.paths) << c.label;
    EXPECT_EQ(built.messages, c.lines) << c.label;
    EXPECT_EQ(built.exitCode, 0) << c.label;
  }
}

TEST(FileListTest, StopsAtTheHundredthFile) {
  for (const bool fromList : {false, true}) {
    FakeDosFiles files;
    FakeClock clock;
    files.setCurrentDir("C:\\WORK");
    std::string names;
    for (int i = 0; i < 105; ++i) {
      const std::string name = "F" + std::to_string(1000 + i) + ".WK1";
      files.addFile(name);
      names += name + "\r\n";
    }
    files.addFile("LIST.TXT", names);
    const FileListResult built =
        buildFileList(files, clock, fromList ? listQuery("LIST.TXT") : specQuery("*.WK*", false));
    const FileList& list = built.list;
    ASSERT_EQ(list.fileCount(), 100) << fromList;
    EXPECT_EQ(list.entries.back().path, fromList ? "F1099.WK1" : "C:\\WORK\\F1099.WK1");
    EXPECT_EQ(built.messages,
              std::vector<std::string>{"More than 100 files found; only the first 100 are listed"})
        << fromList;
    EXPECT_EQ(built.exitCode, 0) << fromList;
  }
  FakeDosFiles exact;
  FakeClock clock;
  for (int i = 0; i < 100; ++i) exact.addFile("F" + std::to_string(1000 + i) + ".WK1");
  const FileListResult built = buildFileList(exact, clock, specQuery("*.WK*", false));
  EXPECT_EQ(built.list.fileCount(), 100);
  EXPECT_TRUE(built.messages.empty());
}

TEST(FileListTest, FillDateWritesIntoItsTemplate) {
  FakeClock clock;
  clock.setToday({2026, 3, 4});
  const struct {
    int month, day, year;
    const char* before;
    const char* after;
  } cases[] = {
      {5, 17, 1993, "xx/xx/xx", "05/17/93"},
      {5, 17, 93, "xx/xx/xx", "05/17/93"},
      {12, 1, 5, "xx/xx/xx", "12/01/05"},
      {1, 2, 79, "xx-xx-xxxx", "01-02-2079"},
      {1, 2, 80, "xx-xx-xxxx", "01-02-1980"},
      {1, 2, 100, "xx.xx.xxxx", "01.02.2000"},
      {5, 17, 1993, "xx/xx/xxxxyy", "05/17/1993yy"},
      {5, 17, 1993, "xx/xx/xxx", "05/17/93x"},
      {0, 9, 1999, "xx/xx/xx", "03/04/26"},
      {0, 9, 1999, "xx/xx/xxxx", "03/04/2026"},
      {5, 17, 1993, "xx/xx/x", "xx/xx/x"},
      {5, 17, 1993, "", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.before;
    fillDate(c.month, c.day, c.year, text, clock);
    EXPECT_EQ(text, c.after) << c.month << "/" << c.day << "/" << c.year << " " << c.before;
  }
}

TEST(FileListTest, FillTimeWritesIntoItsTemplate) {
  const struct {
    int hour, minute, second;
    const char* before;
    const char* after;
  } cases[] = {
      {9, 5, 30, "xx:xx", "09:05"},
      {23, 59, 58, "xx:xx:xx", "23:59:58"},
      {7, 8, 9, "abcdefghij", "07:08:09ij"},
      {7, 8, 9, "a", "0"},
      {7, 8, 9, "", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.before;
    fillTime(c.hour, c.minute, c.second, text);
    EXPECT_EQ(text, c.after) << c.before;
  }
}

// The same search on the host file system: mixed-case names are found by their 8.3 forms.
TEST(HostFileListTest, FindsMixedCaseSheetsByTheDefaultFileSpecification) {
  TempFolder folder;
  folder.write("sales.wk1", "1");
  folder.write("Budget.WKS", "2");
  folder.write("quarterly report.wk1", "3");
  folder.write("notes.txt", "4");
  folder.write(".hidden.wk1", "5");
  folder.makeFolder("Archive.wk1");
  folder.setModified("sales.wk1", 1993, 5, 17, 9, 5, 0);
  WorkingDirectory inside(folder.path());
  HostDosFiles host;
  FakeClock clock;
  const FileList list = buildFileList(host, clock, specQuery("*.WK*", false)).list;
  const std::string prefix = "C:\\TMP\\" + asciiUpper(folder.name()) + "\\";
  EXPECT_EQ(paths(list), (std::vector<std::string>{prefix + "BUDGET.WKS", prefix + "QUARTERL.WK1",
                                                   prefix + "SALES.WK1"}));
  ASSERT_EQ(list.fileCount(), 3);
  EXPECT_EQ(list.entries[2].stamp, "05/17/93 09:05");
  for (const FileEntry& entry : list.entries)
    EXPECT_TRUE(host.fileExists(entry.path)) << entry.path;

  EXPECT_EQ(paths(buildFileList(host, clock, specQuery("sales.wk1", true)).list),
            std::vector<std::string>{prefix + "SALES.WK1"});

  folder.write("list.txt", "  sales.wk1\nQUARTERLY REPORT.WK1\nmissing.wk1\n");
  const FileListResult built = buildFileList(host, clock, listQuery("LIST.TXT"));
  const FileList& listed = built.list;
  EXPECT_EQ(paths(listed), (std::vector<std::string>{"sales.wk1", "QUARTERLY REPORT.WK1"}));
  ASSERT_EQ(listed.fileCount(), 2);
  EXPECT_EQ(listed.entries[0].stamp, "05/17/93 09:05");
  EXPECT_TRUE(built.messages.empty());
}

TEST(HostFileListTest, FilesSharingAShortFormAreEachListedByTheirOwnName) {
  TempFolder folder;
  folder.write("pcmag_allpr.wk1", "allpr");
  folder.write("pcmag_allpr2.wk1", "allpr2");
  folder.write("pcmag_altadd.wk1", "altadd");
  folder.write("sales.wk1", "sales");
  WorkingDirectory inside(folder.path());
  HostDosFiles host;
  FakeClock clock;
  const FileList list = buildFileList(host, clock, specQuery("*.WK*", false)).list;
  const std::string prefix = "C:\\TMP\\" + asciiUpper(folder.name()) + "\\";
  // All three share PCMAG_AL.WK1, which reaches only one of them.
  EXPECT_EQ(paths(list),
            (std::vector<std::string>{prefix + "PCMAG_ALLPR.WK1", prefix + "PCMAG_ALLPR2.WK1",
                                      prefix + "PCMAG_ALTADD.WK1", prefix + "SALES.WK1"}));
  const char* const contents[] = {"allpr", "allpr2", "altadd", "sales"};
  for (size_t i = 0; i < list.entries.size() && i < 4; ++i) {
    std::unique_ptr<ReadableFile> file = host.openForReading(list.entries[i].path);
    ASSERT_NE(file, nullptr) << list.entries[i].path;
    std::string bytes(16, '\0');
    bytes.resize(file->read(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, contents[i]) << list.entries[i].path;
  }

  // A long name given alone is that one file, not the three its short form finds.
  EXPECT_EQ(paths(buildFileList(host, clock, specQuery("pcmag_allpr2.wk1", true)).list),
            std::vector<std::string>{prefix + "PCMAG_ALLPR2.WK1"});
  // The short form itself is the file it reaches, shown by its own name.
  EXPECT_EQ(paths(buildFileList(host, clock, specQuery("pcmag_al.wk1", true)).list),
            std::vector<std::string>{prefix + "PCMAG_ALLPR.WK1"});
}

TEST(HostFileListTest, DeepWorkingFolder) {
  TempFolder folder;
  std::string deep = "deep";
  std::string dosDeep;
  for (int i = 0; i < 10; ++i) {
    deep += "/level number " + std::to_string(i) + " of the tree";
    dosDeep += "\\LEVELNUM";
  }
  folder.write(deep + "/Sheet.wk1", "x");
  WorkingDirectory inside(folder.file(deep));
  HostDosFiles host;
  FakeClock clock;
  const FileList list = buildFileList(host, clock, specQuery("*.WK*", false)).list;
  ASSERT_EQ(list.fileCount(), 1);
  EXPECT_EQ(list.entries[0].path,
            "C:\\TMP\\" + asciiUpper(folder.name()) + "\\DEEP" + dosDeep + "\\SHEET.WK1");
  EXPECT_GT(list.entries[0].path.size(), 100u);
  EXPECT_TRUE(host.fileExists(list.entries[0].path));
}

}  // namespace
}  // namespace gridly
