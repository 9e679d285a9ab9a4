// Host names as the host writes them: names with several dots, blanks, letters outside
// ASCII, names that differ in letter case only, links; the spellings DOS takes for one
// name; and the file list over such a folder, without the DOS limit of 100 files.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "files/file_list.h"
#include "files/host_dos_files.h"
#include "files/host_letter_case.h"
#include "files/host_text.h"
#include "files/short_name.h"
#include "platform/ascii_text.h"
#include "support/fake_clock.h"
#include "support/fake_dos_files.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

std::string readAll(DosFiles& files, const std::string& name) {
  std::unique_ptr<ReadableFile> file = files.openForReading(name);
  if (!file) return "<cannot open>";
  std::string text(256, '\0');
  text.resize(file->read(text.data(), text.size()));
  return text;
}

std::set<std::string> entriesOf(const std::string& path) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    names.insert(entry.path().filename());
  }
  return names;
}

const char kCafe[] = "caf\xC3\xA9.wk1";                // UTF-8 e acute
const char kNihon[] = "\xE6\x97\xA5\xE6\x9C\xAC.wk1";  // two letters the code page lacks

class HostNamesTest : public testing::Test {
 protected:
  HostNamesTest() {
    folder.write("report.2024.wk1", "dots");
    folder.write("my.sheet.v2.wks", "more dots");
    folder.write("my sheet.wks", "blank");
    folder.write("Budget.WK1", "mixed case");
    folder.write("BUDGET.wk1", "upper case");
    folder.write(kCafe, "accent");
    folder.write(kNihon, "no glyph");
    folder.write("quarterly report.wk1", "long");
    folder.write(".hidden.wk1", "hidden");
    folder.write("Sub Folder/inner.v1.wk1", "inner");
    std::filesystem::create_symlink("report.2024.wk1", folder.file("link.wk1"));
    std::filesystem::create_symlink("nowhere.wk1", folder.file("dangling.wk1"));
    std::filesystem::create_symlink("Sub Folder", folder.file("folder link"));
    cwd = std::make_unique<WorkingDirectory>(folder.path());
  }

  // The folder's DOS form, as the program shows it.
  std::string dos() const { return "C:\\TMP\\" + asciiUpper(folder.name()); }

  TempFolder folder;
  std::unique_ptr<WorkingDirectory> cwd;
  HostDosFiles files;
};

TEST_F(HostNamesTest, ANameAsTheHostWritesItReachesThatFile) {
  const struct {
    std::string name;
    std::string contents;
    std::string shown;
  } cases[] = {
      {"report.2024.wk1", "dots", "\\REPORT.2024.WK1"},
      {"REPORT.2024.WK1", "dots", "\\REPORT.2024.WK1"},
      {"my.sheet.v2.wks", "more dots", "\\MY.SHEET.V2.WKS"},
      {"my sheet.wks", "blank", "\\MY SHEET.WKS"},
      // Names that differ in letter case only: each its own file, shown alike.
      {"Budget.WK1", "mixed case", "\\BUDGET.WK1"},
      {"BUDGET.wk1", "upper case", "\\BUDGET.WK1"},
      {"budget.wk1", "upper case", "\\BUDGET.WK1"},  // neither: the first in byte order
      // A letter outside ASCII, given in UTF-8 or typed into the program in code page 437.
      {kCafe, "accent", "\\CAF\x82.WK1"},
      {"CAF\x82.WK1", "accent", "\\CAF\x82.WK1"},
      {kNihon, "no glyph", "\\??.WK1"},
      {"link.wk1", "dots", "\\LINK.WK1"},
      {"Sub Folder/inner.v1.wk1", "inner", "\\SUBFOLDE\\INNER.V1.WK1"},
      {"folder link/inner.v1.wk1", "inner", "\\FOLDERLI\\INNER.V1.WK1"},
      {"sub folder\\INNER.v1.WK1", "inner", "\\SUBFOLDE\\INNER.V1.WK1"},
      {"./report.2024.wk1", "dots", "\\REPORT.2024.WK1"},
      {"Sub Folder/../report.2024.wk1", "dots", "\\REPORT.2024.WK1"},
      {folder.file("report.2024.wk1"), "dots", "\\REPORT.2024.WK1"},
      {"C:" + dos().substr(2) + "\\Report.2024.wk1", "dots", "\\REPORT.2024.WK1"},
      {".hidden.wk1", "hidden", "\\.HIDDEN.WK1"},
  };
  for (const auto& c : cases) {
    const std::optional<NamedEntry> named = files.findByHostName(c.name);
    ASSERT_TRUE(named) << c.name;
    EXPECT_EQ(named->shown, dos() + c.shown) << c.name;
    EXPECT_EQ(readAll(files, named->path), c.contents) << c.name;
    EXPECT_EQ(named->entry.attributes & attributes::kDirectory, 0) << c.name;
  }
}

TEST_F(HostNamesTest, ANameReachingNoFileAsWrittenIsLeftToTheDosForms) {
  for (const std::string name : {"quarterl.wk1", "QUARTERL.WK1", "report.202", "dangling.wk1",
                                 "missing.wk1", "report.*", "*.wk1", "", "report.2024.wk1/x",
                                 "D:report.2024.wk1", "report.2024.wk1.", " report.2024.wk1"}) {
    EXPECT_FALSE(files.findByHostName(name)) << name;
  }
}

TEST_F(HostNamesTest, AFolderNamedAsWrittenIsShownByItsDosForm) {
  const struct {
    std::string name;
    std::string form;
  } cases[] = {
      {"Sub Folder", dos() + "\\SUBFOLDE"},
      {"folder link", dos() + "\\FOLDERLI"},
      {".", dos()},
      {"/", "C:\\"},
  };
  for (const auto& c : cases) {
    const std::optional<NamedEntry> named = files.findByHostName(c.name);
    ASSERT_TRUE(named) << c.name;
    EXPECT_NE(named->entry.attributes & attributes::kDirectory, 0) << c.name;
    EXPECT_EQ(named->path, c.form) << c.name;
    EXPECT_EQ(named->shown, c.form) << c.name;
    EXPECT_TRUE(files.isDirectory(named->path)) << c.name;
  }
}

// A folder named with a letter the code page lacks, beside one whose name is its 8.3 form:
// the "?" the screen shows for the letter would be a wildcard, so the form that leads back
// to it is its own name.
TEST_F(HostNamesTest, AFormThatLeadsBackHoldsNoWildcard) {
  folder.write("\xC3\xB8/in.wk1", "in o slash");  // ø
  folder.write("_/in.wk1", "in underscore");
  const std::optional<NamedEntry> named = files.findByHostName("\xC3\xB8/in.wk1");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->path, dos() + "\\\xC3\xB8\\in.wk1");
  EXPECT_EQ(readAll(files, named->path), "in o slash");
  const std::optional<NamedEntry> folderNamed = files.findByHostName("\xC3\xB8");
  ASSERT_TRUE(folderNamed);
  EXPECT_TRUE(files.isDirectory(folderNamed->path)) << folderNamed->path;
  EXPECT_EQ(readAll(files, folderNamed->path + "\\IN.WK1"), "in o slash");
}

TEST_F(HostNamesTest, SearchesReportCodePageFormsThatLeadBack) {
  SearchState state;
  std::vector<std::pair<std::string, std::string>> found;
  for (int e = files.findFirst(state, "*.WK1", 0); e == 0; e = files.findNext(state)) {
    found.emplace_back(entryName(state), currentEntry(state)->hostName);
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"BUDGET.WK1", "BUDGET.wk1"},
      {"BUDGET.WK1", "Budget.WK1"},
      {"CAF\x82.WK1", kCafe},
      {"LINK.WK1", "link.wk1"},
      {"QUARTERL.WK1", "quarterly report.wk1"},
      {"REPORT20.WK1", "report.2024.wk1"},
      {"__.WK1", kNihon},
  };
  EXPECT_EQ(found, expected);
  // The DOS form of a folder with a letter outside ASCII is in code page glyphs too, and
  // leads back into it.
  folder.write(
      "Donn\xC3\xA9"
      "es/x.wk1",
      "x");
  WorkingDirectory inside(
      folder.file("Donn\xC3\xA9"
                  "es"));
  EXPECT_EQ(files.currentDir(""), dos().substr(2) +
                                      "\\DONN\x82"
                                      "ES");
  EXPECT_EQ(readAll(files, "C:" + files.currentDir("") + "\\X.WK1"), "x");
}

// The spellings that DOS takes for one name reach one file, for the existence test of a
// copy and for the write alike; a file that exists is never written as a second one.
TEST_F(HostNamesTest, EverySpellingOfAnExistingFileIsThatFile) {
  folder.write("keep.txt", "PRECIOUS\r\n");
  folder.write("N", "n\r\n");
  const struct {
    std::string spelling;
    const char* file;
  } cases[] = {
      {"keep.txt", "keep.txt"},
      {" keep.txt", "keep.txt"},
      {"   keep.txt", "keep.txt"},
      {"KEEP.TXT", "keep.txt"},
      {"Keep.Txt", "keep.txt"},
      {"keep.txt.", "keep.txt"},
      {"keep.txt ", "keep.txt"},
      {"./keep.txt", "keep.txt"},
      {".\\KEEP.TXT", "keep.txt"},
      {"Sub Folder/../keep.txt", "keep.txt"},
      {"SUBFOLDE\\..\\keep.txt", "keep.txt"},
      {"C:keep.txt", "keep.txt"},
      {folder.file("keep.txt"), "keep.txt"},
      {" " + folder.file("KEEP.TXT"), "keep.txt"},
      {"n.", "N"},
      {"N.", "N"},
      {"n", "N"},
      {"n. ", "N"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(files.writeTargetExists(c.spelling)) << "[" << c.spelling << "]";
    const std::string before = folder.read(c.file).value_or("");
    std::string message;
    std::unique_ptr<WritableFile> out = files.openForWriting(c.spelling, true, message);
    ASSERT_NE(out, nullptr) << "[" << c.spelling << "] " << message;
    EXPECT_TRUE(out->write("+"));
    EXPECT_TRUE(out->close());
    EXPECT_EQ(folder.read(c.file), before + "+") << "[" << c.spelling << "]";
  }
  EXPECT_EQ(entriesOf(folder.path()).count("n."), 0u);
  EXPECT_EQ(entriesOf(folder.path()).count(" keep.txt"), 0u);
  EXPECT_EQ(entriesOf(folder.path()).count("keep.txt "), 0u);
}

TEST_F(HostNamesTest, ANewFileTakesItsNameAsDosReadsIt) {
  const struct {
    std::string typed;
    bool exists;  // before the write
    std::string created;
  } cases[] = {
      {"new.txt", false, "new.txt"},
      {" spaced.txt", false, "spaced.txt"},
      {"dotted.", false, "dotted"},
      {"trailing. . ", false, "trailing"},
      {"Caf\x82 copy.txt", false, "Caf\xC3\xA9 copy.txt"},  // typed in code page 437
      {"Sub Folder/Out.Txt", false, "Sub Folder/Out.Txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(files.writeTargetExists(c.typed), c.exists) << c.typed;
    std::string message;
    std::unique_ptr<WritableFile> out = files.openForWriting(c.typed, false, message);
    ASSERT_NE(out, nullptr) << c.typed << ": " << message;
    EXPECT_TRUE(out->write("new"));
    EXPECT_TRUE(out->close());
    EXPECT_EQ(folder.read(c.created), "new") << c.typed;
    EXPECT_TRUE(files.writeTargetExists(c.typed)) << c.typed;
  }
  // The file typed in code page 437 is reached again by its UTF-8 name and its 8.3 form.
  EXPECT_EQ(readAll(files, "caf\xC3\xA9 copy.txt"), "new");
  EXPECT_EQ(readAll(files,
                    "CAF\x82"
                    "COPY.TXT"),
            "new");
  // Nothing is left of these to name a file.
  for (const std::string typed : {"   ", ". .", "..."}) {
    EXPECT_FALSE(files.writeTargetExists(typed)) << typed;
    std::string message;
    EXPECT_EQ(files.openForWriting(typed, false, message), nullptr) << typed;
  }
}

TEST_F(HostNamesTest, WhatIsNoFileToReplaceAsksNothing) {
  for (const std::string name : {"Sub Folder", "SUBFOLDE", "folder link", "missing.txt", "",
                                 "nowhere/x.txt", "*.wk1", "D:keep.txt"}) {
    EXPECT_FALSE(files.writeTargetExists(name)) << name;
  }
  // A link the write would refuse is still there: the question comes before the refusal.
  EXPECT_TRUE(files.writeTargetExists("dangling.wk1"));
  EXPECT_TRUE(files.writeTargetExists("LINK.WK1"));
}

// A letter outside ASCII that the code page holds in both cases is found in either case:
// by the command line, by a line of a list file, and by the existence test and the write of
// a copy, which is typed in code page glyphs. The very name still wins over a twin in
// another case, and a letter without both cases in the code page is found only as it is.
TEST(HostNamesCaseTest, LettersOutsideAsciiAreFoundInEitherCase) {
  const struct {
    std::vector<std::string> files;  // each holding its own name
    std::string name;                // as the host gives it
    const char* reached;             // nullptr: none
  } cases[] = {
      {{"café.wk1"}, "CAFÉ.WK1", "café.wk1"},
      {{"CAFÉ.WK1"}, "café.wk1", "CAFÉ.WK1"},
      {{"CAFÉ.WK1"}, "Café.Wk1", "CAFÉ.WK1"},
      {{"über.wk1"}, "ÜBER.WK1", "über.wk1"},
      {{"ÅRSBOK ÆØ.WK1"}, "årsbok æø.wk1", nullptr},  // the code page lacks o stroke
      {{"ÅRSBOK Æ.WK1"}, "årsbok æ.wk1", "ÅRSBOK Æ.WK1"},
      {{"niño ç.wks"}, "NIÑO Ç.WKS", "niño ç.wks"},
      {{"café.wk1"}, "CAFé.WK1", "café.wk1"},  // a-z only, as ever
      {{"café.wk1", "CAFÉ.wk1"}, "café.wk1", "café.wk1"},
      {{"café.wk1", "CAFÉ.wk1"}, "CAFÉ.wk1", "CAFÉ.wk1"},
      {{"x€y.wk1"}, "x€y.wk1", "x€y.wk1"},
      {{"x€y.wk1"}, "X€Y.WK1", "x€y.wk1"},
      {{"àla.wk1"}, "ÀLA.WK1", nullptr},  // the code page has no A grave
      {{"Données/x.wk1"}, "DONNÉES/X.WK1", "Données/x.wk1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    for (const std::string& file : c.files) folder.write(file, file);
    WorkingDirectory inside(folder.path());
    HostDosFiles files;
    const std::string reached = c.reached == nullptr ? "<cannot open>" : c.reached;

    const std::optional<NamedEntry> named = files.findByHostName(c.name);
    EXPECT_EQ(named ? readAll(files, named->path) : "<cannot open>", reached);

    EXPECT_EQ(files.fileExists(c.name), c.reached != nullptr);
    EXPECT_EQ(readAll(files, c.name), reached);

    // Every letter of these has a glyph, so the copy prompt takes the name too.
    const std::string typed = shownHostText(c.name);
    if (typed.find('?') != std::string::npos) continue;
    EXPECT_EQ(files.writeTargetExists(typed), c.reached != nullptr);
    if (c.reached == nullptr) continue;
    std::string message;
    std::unique_ptr<WritableFile> out = files.openForWriting(typed, true, message);
    ASSERT_NE(out, nullptr) << message;
    EXPECT_TRUE(out->write("+"));
    EXPECT_TRUE(out->close());
    EXPECT_EQ(folder.read(c.reached), std::string(c.reached) + "+");
  }
}

// Names whose 8.3 forms differ only in the case of a letter outside ASCII answer to each
// other's forms, as names whose forms are the same do: a search lists each, and each opens
// as itself, whichever of them the pattern finds.
TEST(HostNamesCaseTest, FormsThatDifferInCaseOnlyAreOpenedByTheirHostNames) {
  TempFolder folder;
  const std::vector<std::string> names = {"café.wk1",     "CAFÉ.WK1", "café au lait.wk1",
                                          "CAFÉAULA.WK1", "über.wk1", "ÜBER.WK1",
                                          "ü-ber.wk1",    "Ü-BER.wk1"};
  for (const std::string& name : names) folder.write(name, name);
  WorkingDirectory inside(folder.path());
  HostDosFiles files;
  FakeClock clock;
  const std::string patterns[] = {"*.WK1",       "CAF\x82*.WK1",    "CAF\x90*.WK1",
                                  "CAF\x82.WK1", "CAF\x82?ULA.WK1", "\x81-BER.WK1"};
  for (const std::string& pattern : patterns) {
    SCOPED_TRACE(pattern);
    FileQuery query;
    query.fileSpec = pattern;
    query.fileSpecGiven = true;
    const FileList list = buildFileList(files, clock, query).list;
    std::set<std::string> opened;
    for (const FileEntry& entry : list.entries) {
      const std::string contents = readAll(files, entry.openedPath());
      EXPECT_TRUE(opened.insert(contents).second) << contents << " twice";
      // The InfoLine names each file by its own name or by its own 8.3 form, in upper case.
      EXPECT_TRUE(entry.path.ends_with("\\" + cp437TextInUpperCase(shownHostText(contents))) ||
                  entry.path.ends_with("\\" + cp437TextInUpperCase(shortName(contents))))
          << entry.path << " for " << contents;
    }
    EXPECT_FALSE(opened.empty());
    if (pattern == "*.WK1") {
      EXPECT_EQ(opened, std::set<std::string>(names.begin(), names.end()));
    }
  }
}

// A file that its owner may write but not read exists for a copy, though it cannot be shown.
TEST_F(HostNamesTest, AFileThatCannotBeReadExistsForACopy) {
  ::chmod(folder.path().c_str(), 0777);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root reads everything, so the check runs as an ordinary user.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    const std::string path = folder.file("locked.txt");
    std::FILE* made = std::fopen(path.c_str(), "w");
    if (made == nullptr) ::_exit(98);
    std::fputs("PRECIOUS\r\n", made);
    std::fclose(made);
    ::chmod(path.c_str(), 0200);
    HostDosFiles own;
    std::string message;
    std::unique_ptr<WritableFile> out = own.openForWriting(" locked.txt", true, message);
    const bool wrote = out && out->write("more") && out->close();
    const int faults = (own.fileExists("LOCKED.TXT") ? 1 : 0) |
                       (own.writeTargetExists("LOCKED.TXT") ? 0 : 2) |
                       (own.writeTargetExists(" locked.txt.") ? 0 : 4) | (wrote ? 0 : 8);
    ::_exit(faults);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(entriesOf(folder.path()).count("locked.txt"), 1u);
  if (::geteuid() == 0) {
    EXPECT_EQ(folder.read("locked.txt"), "PRECIOUS\r\nmore");
  }
}

// The file list over such a folder, as the command line hands it the file specification.
class HostNamesFileListTest : public HostNamesTest {
 protected:
  // The file specification as the command line gives it: in upper case and code page 437, and
  // as the host gave it. `built` keeps what else the list said.
  FileList listOf(const std::string& dosWord, const std::string& hostWord) {
    FileQuery query;
    query.fileSpec = dosWord;
    query.hostFileSpec = hostWord;
    query.fileSpecGiven = true;
    built = buildFileList(files, clock, query);
    return built.list;
  }
  FileList listOf(const FileQuery& query) {
    built = buildFileList(files, clock, query);
    return built.list;
  }

  FakeClock clock;
  FileListResult built;
};

TEST_F(HostNamesFileListTest, ANamedFileIsListedAsItself) {
  const struct {
    std::string dosWord, hostWord;
    std::string path;  // as shown
    std::string contents;
  } cases[] = {
      {"REPORT.2024.WK1", "report.2024.wk1", "\\REPORT.2024.WK1", "dots"},
      {"MY.SHEET.V2.WKS", "my.sheet.v2.wks", "\\MY.SHEET.V2.WKS", "more dots"},
      {"MYSHEET.WKS", "my sheet.wks", "\\MY SHEET.WKS", "blank"},
      {"BUDGET.WK1", "Budget.WK1", "\\BUDGET.WK1", "mixed case"},
      {"BUDGET.WK1", "BUDGET.wk1", "\\BUDGET.WK1", "upper case"},
      // Shown in upper case, e acute too; E acute reaches e acute.
      {"CAF\x82.WK1", kCafe, "\\CAF\x90.WK1", "accent"},
      {"CAF\x90.WK1", "CAF\xC3\x89.WK1", "\\CAF\x90.WK1", "accent"},
      {"__.WK1", kNihon, "\\??.WK1", "no glyph"},
      {"LINK.WK1", "link.wk1", "\\LINK.WK1", "dots"},
      {"SUB FOLDER/INNER.V1.WK1", "Sub Folder/inner.v1.wk1", "\\SUBFOLDE\\INNER.V1.WK1", "inner"},
      // Forms that only DOS completion reaches keep working.
      {"QUARTERL.WK1", "quarterl.wk1", "\\QUARTERL.WK1", "long"},
      {"REPORT20.WK1", "report20.wk1", "\\REPORT20.WK1", "dots"},
  };
  for (const auto& c : cases) {
    const FileList list = listOf(c.dosWord, c.hostWord);
    ASSERT_EQ(list.fileCount(), 1) << c.hostWord;
    EXPECT_EQ(list.entries[0].path, dos() + c.path) << c.hostWord;
    EXPECT_EQ(readAll(files, list.entries[0].openedPath()), c.contents) << c.hostWord;
    EXPECT_EQ(list.entries[0].stamp.size(), 14u) << c.hostWord;
    EXPECT_TRUE(built.messages.empty()) << c.hostWord;
    EXPECT_EQ(built.exitCode, 0) << c.hostWord;
  }
}

TEST_F(HostNamesFileListTest, NamesThatDifferInCaseOnlyAreEachListedAndOpened) {
  folder.setModified("Budget.WK1", 1993, 5, 17, 9, 5, 0);
  folder.setModified("BUDGET.wk1", 2004, 11, 2, 23, 59, 0);
  const FileList list = listOf("BUDGET.WK1", "budget.wk1.");  // as written: neither
  ASSERT_EQ(list.fileCount(), 2);
  for (const FileEntry& entry : list.entries) EXPECT_EQ(entry.path, dos() + "\\BUDGET.WK1");
  EXPECT_EQ(readAll(files, list.entries[0].openedPath()), "upper case");
  EXPECT_EQ(list.entries[0].stamp, "11/02/04 23:59");
  EXPECT_EQ(readAll(files, list.entries[1].openedPath()), "mixed case");
  EXPECT_EQ(list.entries[1].stamp, "05/17/93 09:05");

  const FileList all = listOf("*.WK1", "*.wk1");
  std::vector<std::string> shown, contents;
  for (const FileEntry& entry : all.entries) {
    shown.push_back(entry.path.substr(dos().size()));
    contents.push_back(readAll(files, entry.openedPath()));
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"\\BUDGET.WK1", "\\BUDGET.WK1", "\\CAF\x90.WK1", "\\LINK.WK1",
                                      "\\QUARTERL.WK1", "\\REPORT20.WK1", "\\__.WK1"}));
  EXPECT_EQ(contents, (std::vector<std::string>{"upper case", "mixed case", "accent", "dots",
                                                "long", "dots", "no glyph"}));
}

TEST_F(HostNamesFileListTest, ANamedFolderListsItsFiles) {
  const FileList list = listOf("SUB FOLDER", "Sub Folder");
  ASSERT_EQ(list.fileCount(), 1);
  EXPECT_EQ(list.entries[0].path, dos() + "\\SUBFOLDE\\INNERV1.WK1");
  EXPECT_EQ(readAll(files, list.entries[0].openedPath()), "inner");
  folder.makeFolder("empty.dir.v2");
  EXPECT_TRUE(listOf("EMPTY.DIR.V2", "empty.dir.v2").entries.empty());
  EXPECT_EQ(built.exitCode, 2);
  ASSERT_FALSE(built.messages.empty());
  EXPECT_EQ(built.messages[0],
            "No files found matching " + dos() + "\\EMPTYDIR.V2\\*.* file specification.");
}

TEST_F(HostNamesFileListTest, EveryFileFoundIsListedInNameOrder) {
  folder.makeFolder("many");
  for (int i = 0; i < 150; ++i) {
    folder.write("many/f" + std::to_string(1000 + i) + ".wk1", "x");
  }
  WorkingDirectory inside(folder.file("many"));
  const FileList list = listOf(FileQuery{});
  ASSERT_EQ(list.fileCount(), 150);
  for (int i = 0; i < 150; ++i) {
    EXPECT_EQ(list.entries[static_cast<size_t>(i)].path,
              dos() + "\\MANY\\F" + std::to_string(1000 + i) + ".WK1");
  }
  EXPECT_TRUE(built.messages.empty());  // no line about a limit

  std::string names;
  for (int i = 149; i >= 0; --i) names += "f" + std::to_string(1000 + i) + ".wk1\n";
  folder.write("many/list", names);
  FileQuery fromList;
  fromList.listFile = "LIST";
  const FileList listed = listOf(fromList);
  ASSERT_EQ(listed.fileCount(), 150);
  EXPECT_EQ(listed.entries.front().path, "f1149.wk1");
  EXPECT_EQ(listed.entries.back().path, "f1000.wk1");
}

TEST_F(HostNamesFileListTest, AListFileNamesHostFilesAsWritten) {
  folder.write("list", std::string(kCafe) + "\r\n  Budget.WK1\r\nBUDGET.wk1\r\n" + kNihon +
                           "\r\nmy sheet.wks\r\nreport.2024.wk1\r\nCAF\x82.WK1\r\n");
  FileQuery fromList;
  fromList.listFile = "LIST";
  fromList.hostListFile = "list";
  const FileList list = listOf(fromList);
  std::vector<std::string> shown, contents;
  for (const FileEntry& entry : list.entries) {
    shown.push_back(entry.path);
    contents.push_back(readAll(files, entry.openedPath()));
  }
  // A line is host text: a byte that is no UTF-8 shows as "?", and still opens the file.
  EXPECT_EQ(shown, (std::vector<std::string>{"caf\x82.wk1", "Budget.WK1", "BUDGET.wk1", "??.wk1",
                                             "my sheet.wks", "report.2024.wk1", "CAF?.WK1"}));
  EXPECT_EQ(contents, (std::vector<std::string>{"accent", "mixed case", "upper case", "no glyph",
                                                "blank", "dots", "accent"}));
}

// On the DOS drive of the tests the list keeps MS-DOS's room, unless the drive lifts it;
// a host name a test gives the drive is found as the host finds one.
TEST(FakeDosFilesNamesTest, TheLimitIsTheDrivesAndHostNamesAreFoundFirst) {
  FakeDosFiles files;
  FakeClock clock;
  files.setCurrentDir("C:\\WORK");
  for (int i = 0; i < 105; ++i) files.addFile("F" + std::to_string(1000 + i) + ".WK1");
  files.setFileListLimit(0);
  EXPECT_EQ(buildFileList(files, clock, FileQuery{}).list.fileCount(), 105);
  files.setFileListLimit(3);
  const FileListResult limited = buildFileList(files, clock, FileQuery{});
  EXPECT_EQ(limited.list.fileCount(), 3);
  EXPECT_EQ(limited.messages,
            std::vector<std::string>{"More than 3 files found; only the first 3 are listed"});

  FakeDosFiles named;
  named.setCurrentDir("C:\\WORK");
  named.addFile("C:\\WORK\\REPORT20.WK1", "", {1993, 0, 17, 9, 5, 30});
  named.addHostName("report.2024.wk1", "C:\\WORK\\REPORT20.WK1");
  named.addDirectory("C:\\WORK\\SHEETS");
  named.addFile("C:\\WORK\\SHEETS\\A.WK1");
  named.addHostName("Sheets of 2024", "C:\\WORK\\SHEETS");
  const struct {
    std::string dosWord, hostWord;
    std::vector<std::string> paths;
    std::string firstStamp;
  } cases[] = {
      // The stamp is made as a search makes it: month 0 stays.
      {"REPORT.2024.WK1", "Report.2024.WK1", {"C:\\WORK\\REPORT20.WK1"}, "00/17/93 09:05"},
      {"SHEETSOF2024", "sheets of 2024", {"C:\\WORK\\SHEETS\\A.WK1"}, "05/17/93 09:05"},
      {"REPORT.2024.WK1", "", {}, ""},  // without the host's word: DOS completion only
  };
  for (const auto& c : cases) {
    FileQuery query;
    query.fileSpec = c.dosWord;
    query.hostFileSpec = c.hostWord;
    query.fileSpecGiven = true;
    const FileList list = buildFileList(named, clock, query).list;
    std::vector<std::string> paths;
    for (const FileEntry& entry : list.entries) paths.push_back(entry.path);
    EXPECT_EQ(paths, c.paths) << c.hostWord;
    if (!list.entries.empty()) {
      EXPECT_EQ(list.entries[0].stamp, c.firstStamp) << c.hostWord;
    }
  }
}

}  // namespace
}  // namespace gridly
