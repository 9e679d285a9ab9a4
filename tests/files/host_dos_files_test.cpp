#include "files/host_dos_files.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "files/file_spec.h"
#include "files/host_path_resolver.h"
#include "platform/ascii_text.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

std::string readAll(ReadableFile& file) {
  std::string text;
  char buffer[256];
  for (size_t got; (got = file.read(buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  return text;
}

std::vector<std::string> search(DosFiles& files, const std::string& spec, int attributes,
                                int& error) {
  std::vector<std::string> names;
  SearchState state;
  error = files.findFirst(state, spec, attributes);
  for (int e = error; e == 0; e = files.findNext(state)) names.push_back(entryName(state));
  return names;
}

// A folder of mixed-case names, with the process working in it.
class HostDosFilesTest : public testing::Test {
 protected:
  HostDosFilesTest() {
    folder.write("sales.wk1", "sales");
    folder.write("Budget.WKS", "budget");
    folder.write("quarterly report.wk1", "quarterly");
    folder.write(".dotfile", "dot");
    folder.write("notes", "notes");
    folder.write("Sub Folder/inner.wk1", "inner");
    cwd = std::make_unique<WorkingDirectory>(folder.path());
  }

  // The folder's DOS path, as the user would type it from the root.
  std::string dosFolder() const { return "C:\\TMP\\" + asciiUpper(folder.name()); }

  TempFolder folder;
  std::unique_ptr<WorkingDirectory> cwd;
  HostDosFiles files;
};

TEST_F(HostDosFilesTest, NamesReachEntriesIgnoringCaseOrByTheirShortForm) {
  const std::string absolute = dosFolder();
  const struct {
    std::string name;
    bool exists;
  } cases[] = {
      {"sales.wk1", true},
      {"SALES.WK1", true},
      {"Sales.Wk1", true},
      {"BUDGET.WKS", true},
      {"QUARTERL.WK1", true},
      {"quarterly report.wk1", true},
      {"QUARTERLY REPORT.WK1", true},
      {"QUARTERLY.WK1", false},
      {".dotfile", true},
      {".DOT", true},
      {"SUBFOLDE\\INNER.WK1", true},
      {"sub folder/inner.wk1", true},
      {"SUBFOLDE", false},  // a folder is not a file
      {"MISSING.WK1", false},
      {"", false},
      {"C:SALES.WK1", true},
      {"c:sales.wk1", true},
      {"D:SALES.WK1", false},
      {".\\SALES.WK1", true},
      {"SUBFOLDE\\..\\SALES.WK1", true},
      {"SALES.WK1\\..\\SALES.WK1", false},
      {"SALES.WK1\\", false},
      {"SUBFOLDE\\\\INNER.WK1", false},
      {"SAL*.WK1", false},
      {"..\\..\\..\\..\\..\\..\\..\\..\\..", false},
      {std::string("SALES.WK1\0JUNK", 14), true},
      {absolute + "\\SALES.WK1", true},
      {"c:" + absolute.substr(2) + "/subfolde/inner.wk1", true},
      {absolute.substr(2) + "\\NOTES", true},
  };
  for (const auto& c : cases) EXPECT_EQ(files.fileExists(c.name), c.exists) << c.name;

  auto file = files.openForReading("QUARTERL.WK1");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->size(), 9);
  EXPECT_EQ(readAll(*file), "quarterly");
}

TEST_F(HostDosFilesTest, AFileIsNamedAsTheShellWritesItsName) {
  const struct {
    std::string name;
    std::string hostName;
  } cases[] = {
      {"SALES.WK1", "sales.wk1"},
      {"QUARTERL.WK1", "quarterly report.wk1"},
      {"SUBFOLDE\\INNER.WK1", "Sub Folder/inner.wk1"},
      {dosFolder() + "\\BUDGET.WKS", "Budget.WKS"},
      {"MISSING.WK1", ""},
      {"SAL*.WK1", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(files.hostName(c.name), c.hostName) << c.name;
  // Outside the working folder, from the root.
  WorkingDirectory inner(folder.file("Sub Folder"));
  EXPECT_EQ(files.hostName("..\\SALES.WK1"), folder.file("sales.wk1"));
  EXPECT_EQ(files.hostName("INNER.WK1"), "inner.wk1");
}

TEST_F(HostDosFilesTest, SearchesListShortFormsInNameOrder) {
  const std::string absolute = dosFolder();
  const struct {
    std::string spec;
    int attributes;
    std::vector<std::string> names;
  } cases[] = {
      {"*.*", 0, {"BUDGET.WKS", "NOTES", "QUARTERL.WK1", "SALES.WK1"}},
      {"*.WK*", 0, {"BUDGET.WKS", "QUARTERL.WK1", "SALES.WK1"}},
      {"*.WK1", 0, {"QUARTERL.WK1", "SALES.WK1"}},
      {"*", 0, {"NOTES"}},
      {"sales.wk1", 0, {"SALES.WK1"}},
      {"*.*",
       attributes::kDirectory,
       {"BUDGET.WKS", "NOTES", "QUARTERL.WK1", "SALES.WK1", "SUBFOLDE"}},
      {"*.*", attributes::kHidden, {".DOT", "BUDGET.WKS", "NOTES", "QUARTERL.WK1", "SALES.WK1"}},
      {"SUBFOLDE\\*.*", 0, {"INNER.WK1"}},
      {"C:*.WK1", 0, {"QUARTERL.WK1", "SALES.WK1"}},
      {absolute + "\\*.WKS", 0, {"BUDGET.WKS"}},
      {absolute + "/Sub Folder/*.*", 0, {"INNER.WK1"}},
  };
  for (const auto& c : cases) {
    int error = -1;
    EXPECT_EQ(search(files, c.spec, c.attributes, error), c.names) << c.spec;
    EXPECT_EQ(error, 0) << c.spec;
  }
  for (const std::string spec : {"X*.*", "NOWHERE\\*.*", "", "D:*.*", "SALES.WK1\\*.*"}) {
    int error = 0;
    EXPECT_TRUE(search(files, spec, 0, error).empty()) << spec;
    EXPECT_NE(error, 0) << spec;
  }
}

TEST_F(HostDosFilesTest, DatesAndTimesAreLocalModificationTimes) {
  folder.setModified("sales.wk1", 1993, 5, 17, 9, 5, 31);
  folder.setModified("notes", 1975, 3, 1, 12, 0, 0);  // before DOS could date anything
  const struct {
    const char* name;
    const char* date;
    const char* time;
    int month, day, year, hour, minute, second;
  } cases[] = {
      {"SALES.WK1", "05-17-1993", "09:05:30", 5, 17, 1993, 9, 5, 30},
      {"NOTES", "01-01-1980", "00:00:00", 1, 1, 1980, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SearchState state;
    ASSERT_EQ(files.findFirst(state, c.name, 0), 0) << c.name;
    EXPECT_EQ(entryDate(state), c.date) << c.name;
    EXPECT_EQ(entryTime(state), c.time) << c.name;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    files.fileDate(c.name, month, day, year);
    files.fileTime(c.name, hour, minute, second);
    EXPECT_EQ((std::vector<int>{month, day, year, hour, minute, second}),
              (std::vector<int>{c.month, c.day, c.year, c.hour, c.minute, c.second}))
        << c.name;
  }
  int month = 7, day = 8, year = 9, hour = 7, minute = 8, second = 9;
  files.fileDate("MISSING.WK1", month, day, year);
  files.fileTime("SUBFOLDE", hour, minute, second);
  EXPECT_EQ((std::vector<int>{month, day, year, hour, minute, second}),
            (std::vector<int>{-1, 8, 9, -1, 8, 9}));
}

TEST_F(HostDosFilesTest, FoldersAndTheCurrentDirectory) {
  const std::string absolute = dosFolder();
  const struct {
    std::string path;
    bool folder;
  } cases[] = {
      {"C:\\", true},       {"C:", true},
      {"\\", true},         {"c:/", true},
      {"D:", false},        {"D:\\", false},
      {"SUBFOLDE", true},   {"Sub Folder", true},
      {"SALES.WK1", false}, {"SUB*", false},
      {"", false},          {absolute, true},
      {"C:\\W*", false},    {absolute + "\\SUBFOLDE", true},
  };
  for (const auto& c : cases) EXPECT_EQ(files.isDirectory(c.path), c.folder) << c.path;

  EXPECT_EQ(files.currentDrive(), "C");
  EXPECT_EQ(files.currentDir(""), absolute.substr(2));
  EXPECT_EQ(files.currentDir("c"), absolute.substr(2));
  EXPECT_EQ(files.currentDir("D"), "");
  files.changeDrive("D");
  EXPECT_EQ(files.currentDrive(), "C");
  {
    WorkingDirectory inner(folder.file("Sub Folder"));
    EXPECT_EQ(files.currentDir(""), absolute.substr(2) + "\\SUBFOLDE");
    EXPECT_TRUE(files.fileExists("INNER.WK1"));
  }
  WorkingDirectory root("/");
  EXPECT_EQ(files.currentDir(""), "\\");
}

TEST_F(HostDosFilesTest, SharedShortFormsReachOneEntry) {
  folder.write("ties/quarterly summary.wk1", "summary");
  folder.write("ties/quarterly report.wk1", "report");
  folder.write("ties/SALES.WK1", "upper");
  folder.write("ties/sales.wk1", "lower");
  int error = 0;
  // Every entry is found; those whose form is shared carry their host names, by which each
  // can be reached, and say which one the form itself reaches.
  EXPECT_EQ(search(files, "TIES\\*.*", 0, error),
            (std::vector<std::string>{"QUARTERL.WK1", "QUARTERL.WK1", "SALES.WK1", "SALES.WK1"}));
  SearchState state;
  std::vector<std::pair<std::string, bool>> found;
  for (int e = files.findFirst(state, "TIES\\*.*", 0); e == 0; e = files.findNext(state)) {
    EXPECT_TRUE(currentEntry(state)->sharesName);
    found.emplace_back(currentEntry(state)->hostName, currentEntry(state)->reachedByName);
  }
  EXPECT_EQ(found, (std::vector<std::pair<std::string, bool>>{{"quarterly report.wk1", true},
                                                              {"quarterly summary.wk1", false},
                                                              {"SALES.WK1", true},
                                                              {"sales.wk1", false}}));
  const struct {
    const char* name;
    const char* contents;
  } cases[] = {
      {"TIES\\QUARTERL.WK1", "report"}, {"TIES\\quarterly summary.wk1", "summary"},
      {"TIES\\SALES.WK1", "upper"},     {"TIES\\sales.wk1", "lower"},
      {"TIES\\Sales.wk1", "upper"},
  };
  for (const auto& c : cases) {
    auto file = files.openForReading(c.name);
    ASSERT_NE(file, nullptr) << c.name;
    EXPECT_EQ(readAll(*file), c.contents) << c.name;
  }
}

TEST_F(HostDosFilesTest, TheWorkingDirectoryWinsTiesOfShortForms) {
  folder.write("Sheets 2023/x.wk1", "2023");
  folder.write("Sheets 2024/x.wk1", "2024");
  for (const char* year : {"2023", "2024"}) {
    WorkingDirectory inside(folder.file(std::string("Sheets ") + year));
    const std::string current = files.currentDir("");
    EXPECT_EQ(current, dosFolder().substr(2) + "\\SHEETS20");
    // What EXTFSPEC makes of a relative name leads back into this folder.
    std::string spec;
    int code = -1;
    EXTFSPEC(files, "x.wk1", "", spec, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(spec, "C:" + current + "\\X.WK1");
    auto file = files.openForReading(spec);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(readAll(*file), year);
    auto sibling = files.openForReading("..\\SHEETS20\\X.WK1");
    ASSERT_NE(sibling, nullptr);
    EXPECT_EQ(readAll(*sibling), year);
  }
}

TEST_F(HostDosFilesTest, DeepWorkingFolderIsNotCut) {
  std::string deep;
  std::string dosDeep;
  for (int i = 0; i < 10; ++i) {
    deep += "/level number " + std::to_string(i) + " of the tree";
    dosDeep += "\\LEVELNUM";
  }
  folder.write(deep.substr(1) + "/Deep Sheet.wk1", "deep");
  WorkingDirectory inside(folder.file(deep.substr(1)));
  const std::string current = files.currentDir("");
  EXPECT_EQ(current, dosFolder().substr(2) + dosDeep);
  EXPECT_GT(current.size(), 100u);
  EXPECT_TRUE(files.fileExists("DEEPSHEE.WK1"));
  std::string spec;
  int code = -1;
  EXTFSPEC(files, "deepsheet.wk1", "", spec, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(spec, "C:" + current + "\\DEEPSHEE.WK1");
  EXPECT_GT(spec.size(), 100u);
  auto file = files.openForReading(spec);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(readAll(*file), "deep");
}

std::string writeThrough(DosFiles& files, const std::string& name, bool append,
                         const std::string& bytes) {
  std::string message;
  auto file = files.openForWriting(name, append, message);
  if (!file) return "refused: " + message;
  const bool wrote = file->write(bytes);
  const bool closed = file->close();
  return wrote && closed ? "ok" : "failed";
}

TEST_F(HostDosFilesTest, WritingCreatesOverwritesAndAppends) {
  EXPECT_EQ(writeThrough(files, "OUT.TXT", false, "abc"), "ok");
  EXPECT_EQ(folder.read("OUT.TXT"), "abc");
  EXPECT_EQ(writeThrough(files, "out.txt", false, "xy"), "ok");
  EXPECT_EQ(folder.read("OUT.TXT"), "xy");
  EXPECT_EQ(writeThrough(files, "Out.Txt", true, "z"), "ok");
  EXPECT_EQ(folder.read("OUT.TXT"), "xyz");
  EXPECT_EQ(writeThrough(files, "NEW.TXT", true, "n"), "ok");
  EXPECT_EQ(folder.read("NEW.TXT"), "n");
  // A name that reaches an existing entry writes that entry, not a second file.
  EXPECT_EQ(writeThrough(files, "C:QUARTERL.WK1", false, "replaced"), "ok");
  EXPECT_EQ(folder.read("quarterly report.wk1"), "replaced");
  EXPECT_FALSE(std::filesystem::exists(folder.file("QUARTERL.WK1")));
  EXPECT_EQ(writeThrough(files, "SUBFOLDE\\COPY.TXT", false, "c"), "ok");
  EXPECT_EQ(folder.read("Sub Folder/COPY.TXT"), "c");
}

TEST_F(HostDosFilesTest, WritingRefusesWhatIsNotAPlainFile) {
  std::filesystem::create_symlink(folder.file("sales.wk1"), folder.file("link.txt"));
  std::filesystem::create_symlink(folder.file("nowhere.txt"), folder.file("dangling.txt"));
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    const char* outcome;
  } cases[] = {
      {"SUBFOLDE", "refused: Cannot write to SUBFOLDE (it is a folder)"},
      {"LINK.TXT", "refused: Cannot write to LINK.TXT (it is a link to another file)"},
      {"dangling.txt", "refused: Cannot write to dangling.txt (it is a link to another file)"},
      {"PIPE", "refused: Cannot write to PIPE (it is not a plain file)"},
      {"NOWHERE\\OUT.TXT",
       "refused: Cannot write to NOWHERE\\OUT.TXT (no such folder, or not a file name)"},
      {"D:OUT.TXT", "refused: Cannot write to D:OUT.TXT (no such folder, or not a file name)"},
      {"*.TXT", "refused: Cannot write to *.TXT (no such folder, or not a file name)"},
      {"", "refused: Cannot write to  (no such folder, or not a file name)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(writeThrough(files, c.name, false, "x"), c.outcome) << c.name;
  }
  EXPECT_EQ(folder.read("sales.wk1"), "sales");
  EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere.txt")));
  // Reading follows a link to a file, but never opens a FIFO (which would wait forever).
  EXPECT_TRUE(files.fileExists("LINK.TXT"));
  EXPECT_FALSE(files.fileExists("PIPE"));
  EXPECT_EQ(files.openForReading("pipe"), nullptr);
}

TEST_F(HostDosFilesTest, AFullDiskIsReported) {
  // A file size limit makes the system refuse bytes the way a full disk does.
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  const sighandler_t handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  small.rlim_cur = 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  auto file = files.openForWriting("FULL.TXT", false, message);
  const bool opened = file != nullptr;
  const bool first = opened && file->write("0123456789");
  const bool second = opened && file->write("more");
  const bool closed = opened && file->close();
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::signal(SIGXFSZ, handler);
  ASSERT_TRUE(opened) << message;
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(closed);
  EXPECT_EQ(folder.read("FULL.TXT"), "0123456789");
}

TEST_F(HostDosFilesTest, AnUnreadableFileDoesNotExist) {
  folder.write("locked.wk1", "secret");
  ::chmod(folder.file("locked.wk1").c_str(), 0);
  ::chmod(folder.path().c_str(), 0755);
  // Root reads everything, so the check runs as an ordinary user in a child process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    HostDosFiles own;
    int month = 0, day = 0, year = 0, error = 0;
    own.fileDate("LOCKED.WK1", month, day, year);
    const bool listed = search(own, "LOCKED.WK1", 0, error).size() == 1;
    const int faults = (own.fileExists("LOCKED.WK1") ? 1 : 0) |
                       (own.openForReading("LOCKED.WK1") ? 2 : 0) | (month != -1 ? 4 : 0) |
                       (listed ? 0 : 8) | (own.fileExists("SALES.WK1") ? 0 : 16);
    ::_exit(faults);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(HostProgramPathTest, NamesTheRunningExecutable) {
  HostDosFiles files;
  const std::string path = files.programPath();
  ASSERT_TRUE(path.starts_with("C:\\")) << path;
  auto file = files.openForReading(path);
  ASSERT_NE(file, nullptr) << path;
  EXPECT_EQ(file->size(), static_cast<int64_t>(std::filesystem::file_size("/proc/self/exe")));
  char head[4] = {};
  ASSERT_EQ(file->read(head, 4), 4u);
  EXPECT_EQ(std::string(head, 4),
            "\x7F"
            "ELF");
  int major = 0, minor = 0;
  files.dosVersion(major, minor);
  EXPECT_GE(major, 3);
}

// Sets an environment variable (or unsets it, for null) for one test and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A name typed where no shell reads it (the copy dialog, a list file): "~" and "~/" or "~\"
// at its start lead to HOME, as the shell would have it; anything else is a name as ever.
TEST(HostHomeFolderTest, ANameBeginningWithTildeIsInTheHomeFolder) {
  TempFolder home;
  TempFolder work;
  home.write("Sheet.wk1", "in home");
  work.write("~/Sheet.wk1", "in a folder named ~");
  work.write("~x.txt", "tilde file");
  ScopedEnv homeVariable("HOME", home.path().c_str());
  WorkingDirectory inside(work.path());
  HostDosFiles files;
  const std::string homeForm = "C:\\TMP\\" + asciiUpper(home.name());
  EXPECT_EQ(files.homeFolder(), homeForm);

  const struct {
    const char* typed;
    std::string completed;
  } completions[] = {
      {"~/new.txt", homeForm + "\\NEW.TXT"},
      {"~\\new.txt", homeForm + "\\NEW.TXT"},
      {"~", homeForm + "\\*.*"},
      {"~/", homeForm + "\\*.*"},
      {"~x.txt", "C:" + files.currentDir("") + "\\~X.TXT"},
      {".\\~\\new.txt", "C:" + files.currentDir("") + "\\~\\NEW.TXT"},
  };
  for (const auto& c : completions) {
    std::string spec;
    int code = -1;
    EXTFSPEC(files, c.typed, "", spec, code);
    EXPECT_EQ(code, 0) << c.typed;
    EXPECT_EQ(spec, c.completed) << c.typed;
  }

  // A copy to "~/New.txt": no file to replace, then made with the letters typed.
  EXPECT_FALSE(files.writeTargetExists("~/New.txt"));
  std::string message;
  std::unique_ptr<WritableFile> out = files.openForWriting("~/New.txt", false, message);
  ASSERT_NE(out, nullptr) << message;
  EXPECT_TRUE(out->write("copied") && out->close());
  EXPECT_EQ(home.read("New.txt"), "copied");
  EXPECT_TRUE(files.writeTargetExists("~/NEW.TXT"));
  EXPECT_TRUE(files.writeTargetExists(homeForm + "\\NEW.TXT"));

  // Reading alike; the working folder's own "~" is reached as ".\~".
  const struct {
    const char* name;
    const char* contents;
  } reads[] = {
      {"~/sheet.wk1", "in home"},
      {"~\\SHEET.WK1", "in home"},
      {"./~/Sheet.wk1", "in a folder named ~"},
      {"~x.txt", "tilde file"},
  };
  for (const auto& c : reads) {
    std::unique_ptr<ReadableFile> file = files.openForReading(c.name);
    ASSERT_NE(file, nullptr) << c.name;
    EXPECT_EQ(readAll(*file), c.contents) << c.name;
  }
  const std::optional<NamedEntry> named = files.findByHostName("~/Sheet.wk1");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->shown, homeForm + "\\SHEET.WK1");

  // Without a HOME to go by, "~" is a name like any other.
  ScopedEnv noHome("HOME", nullptr);
  HostDosFiles homeless;
  EXPECT_EQ(homeless.homeFolder(), "");
  std::unique_ptr<ReadableFile> file = homeless.openForReading("~/Sheet.wk1");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(readAll(*file), "in a folder named ~");
}

TEST(HostUserSettingsTest, TheXdgConfigFolderOrTheOneInTheHomeFolder) {
  TempFolder home;
  home.write(".config/gridly/ZEPH.INI", "PORT=HOME\n");
  home.write("xdg/gridly/ZEPH.INI", "PORT=XDG\n");
  struct PlaceCase {
    const char* xdg;  // null: unset
    const char* homeValue;
    std::string hostFolder;  // "" when there is none
    std::string port;        // what the file there says; "" when there is no file
  };
  const std::string xdg = home.file("xdg");
  const PlaceCase cases[] = {
      {xdg.c_str(), home.path().c_str(), home.file("xdg/gridly"), "PORT=XDG\n"},
      {nullptr, home.path().c_str(), home.file(".config/gridly"), "PORT=HOME\n"},
      {"", home.path().c_str(), home.file(".config/gridly"), "PORT=HOME\n"},
      // A relative XDG_CONFIG_HOME is ignored, as the XDG rules say.
      {"xdg", home.path().c_str(), home.file(".config/gridly"), "PORT=HOME\n"},
      // A folder that is not there yet still has its name.
      {"/nonexistent/conf", home.path().c_str(), "/nonexistent/conf/gridly", ""},
      {nullptr, nullptr, "", ""},
      {nullptr, "relative/home", "", ""},
  };
  for (const PlaceCase& c : cases) {
    ScopedEnv xdgVariable("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv homeVariable("HOME", c.homeValue);
    HostDosFiles files;
    const std::string label =
        std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.homeValue ? c.homeValue : "(unset)");
    const std::string folder = files.userSettingsFolder();
    if (c.hostFolder.empty()) {
      EXPECT_EQ(folder, "") << label;
      continue;
    }
    // The folder's DOS form, as every other path of the program is given.
    EXPECT_EQ(folder, "C:" + HostPathResolver().dosForm(c.hostFolder) + "\\") << label;
    if (c.port.empty()) {
      EXPECT_FALSE(files.fileExists(folder + "ZEPH.INI")) << label;
      continue;
    }
    // It reaches the file, through the hidden folder too.
    std::unique_ptr<ReadableFile> file = files.openForReading(folder + "ZEPH.INI");
    ASSERT_NE(file, nullptr) << label << " " << folder;
    EXPECT_EQ(readAll(*file), c.port) << label;
  }
}

}  // namespace
}  // namespace gridly
