// Host paths longer than the system takes in one call: a working folder nested deeper than
// PATH_MAX bytes, made for the test, where every service of the host drive must still find,
// list, read and write its files.

#include "files/host_path_at.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "files/host_dos_files.h"
#include "files/short_name.h"
#include "platform/ascii_text.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

// Folders of 100-character names nested under `base` until the path is at least
// `length` bytes long; each is made relative to the one before, as no single call could
// take the whole path. The path, or empty when a folder could not be made.
std::string nestDeep(const std::string& base, size_t length) {
  std::string path = base;
  int folder = ::open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (int level = 0; folder >= 0 && path.size() < length; ++level) {
    const std::string name = std::string(98, 'd') + std::to_string(10 + level);
    const int next = ::mkdirat(folder, name.c_str(), 0700) == 0
                         ? ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)
                         : -1;
    ::close(folder);
    folder = next;
    path += "/" + name;
  }
  if (folder < 0) return {};
  ::close(folder);
  return path;
}

// Writes a file at a path of any length.
bool writeAt(const std::string& path, const std::string& bytes) {
  const int fd = openHostPath(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool wrote = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return ::close(fd) == 0 && wrote;
}

std::string readAt(const std::string& path) {
  const int fd = openHostPath(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<cannot open>";
  std::string text(256, '\0');
  const ssize_t got = ::read(fd, text.data(), text.size());
  ::close(fd);
  text.resize(got < 0 ? 0 : static_cast<size_t>(got));
  return text;
}

// Moves the process into a folder of any depth for the test's time (fchdir: chdir would
// refuse the path), and back.
class DeepWorkingDirectory {
 public:
  explicit DeepWorkingDirectory(const std::string& path) {
    previous_ = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int fd = openHostPath(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
    entered_ = fd >= 0 && ::fchdir(fd) == 0;
    if (fd >= 0) ::close(fd);
  }
  ~DeepWorkingDirectory() {
    if (previous_ >= 0) {
      [[maybe_unused]] const int back = ::fchdir(previous_);
      ::close(previous_);
    }
  }
  DeepWorkingDirectory(const DeepWorkingDirectory&) = delete;
  DeepWorkingDirectory& operator=(const DeepWorkingDirectory&) = delete;
  bool entered() const { return entered_; }

 private:
  int previous_ = -1;
  bool entered_ = false;
};

class HostPathAtTest : public testing::Test {
 protected:
  void SetUp() override {
    deep = nestDeep(folder.path(), PATH_MAX + 1000);
    ASSERT_FALSE(deep.empty());
    ASSERT_GT(deep.size(), static_cast<size_t>(PATH_MAX));
    ASSERT_TRUE(writeAt(deep + "/sheet.wk1", "deep sheet"));
  }

  TempFolder folder;
  std::string deep;
};

TEST_F(HostPathAtTest, APathPastTheLimitIsReachedThroughItsFolders) {
  struct stat info {};
  // The system itself refuses the whole path.
  EXPECT_NE(::stat(deep.c_str(), &info), 0);
  EXPECT_EQ(errno, ENAMETOOLONG);

  ASSERT_TRUE(statHostPath(deep, info));
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  ASSERT_TRUE(statHostPath(deep + "/sheet.wk1", info, false));
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_size, 10);
  EXPECT_EQ(readAt(deep + "/sheet.wk1"), "deep sheet");

  ASSERT_TRUE(writeAt(deep + "/second.txt", "written"));
  std::set<std::string> names;
  const auto dir = openHostFolder(deep);
  ASSERT_NE(dir, nullptr);
  while (const dirent* entry = ::readdir(dir.get())) names.insert(entry->d_name);
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "sheet.wk1", "second.txt"}));
}

TEST_F(HostPathAtTest, AFolderMissingOnTheWayFailsAsTheWholePathWould) {
  const std::string middle = deep.substr(0, deep.rfind('/', deep.size() - 200));
  const struct {
    const char* name;
    std::string path;
    int error;
  } cases[] = {
      {"missing last part", deep + "/nothing.wk1", ENOENT},
      {"missing folder on the way",
       middle + "/gone/" + std::string(200, 'x') + deep.substr(middle.size()), ENOENT},
      {"a file as a folder", deep + "/sheet.wk1/" + std::string(PATH_MAX, 'y').substr(0, 200),
       ENOTDIR},
  };
  for (const auto& c : cases) {
    struct stat info {};
    errno = 0;
    EXPECT_FALSE(statHostPath(c.path, info)) << c.name;
    EXPECT_EQ(errno, c.error) << c.name;
    EXPECT_LT(openHostPath(c.path, O_RDONLY | O_CLOEXEC), 0) << c.name;
    EXPECT_EQ(openHostFolder(c.path), nullptr) << c.name;
  }
}

TEST_F(HostPathAtTest, AShortPathIsHandedOnWhole) {
  const HostPathAt at(folder.path());
  EXPECT_TRUE(at.reachable());
  EXPECT_EQ(at.folder(), AT_FDCWD);
  EXPECT_EQ(std::string(at.name()), folder.path());
  const HostPathAt long_(deep + "/sheet.wk1");
  EXPECT_TRUE(long_.reachable());
  EXPECT_NE(long_.folder(), AT_FDCWD);
  EXPECT_EQ(std::string(long_.name()), "sheet.wk1");
}

// The host drive's services in a working folder past the limit: the file list's search, a
// file found by its host name and by its 8.3 form, read, and a copy written beside it.
TEST_F(HostPathAtTest, EveryServiceWorksInAWorkingFolderPastTheLimit) {
  ASSERT_TRUE(writeAt(deep + "/quarterly report.wk1", "long name"));
  const DeepWorkingDirectory inside(deep);
  ASSERT_TRUE(inside.entered());
  HostDosFiles files;
  // Every level by its 8.3 form, DDDDDDDD: each leads back, being the only entry there.
  const std::string current = files.currentDir("");
  std::string expected = "\\TMP\\" + asciiUpper(folder.name());
  for (size_t at = folder.path().size(); at < deep.size(); at = deep.find('/', at + 1)) {
    expected += "\\DDDDDDDD";
  }
  EXPECT_EQ(current, expected);

  EXPECT_TRUE(files.fileExists("SHEET.WK1"));
  EXPECT_TRUE(files.fileExists("quarterl.wk1"));
  EXPECT_TRUE(files.isDirectory("C:" + current));
  const std::optional<NamedEntry> named = files.findByHostName("quarterly report.wk1");
  ASSERT_TRUE(named);
  std::unique_ptr<ReadableFile> file = files.openForReading(named->path);
  ASSERT_NE(file, nullptr);
  std::string text(64, '\0');
  text.resize(file->read(text.data(), text.size()));
  EXPECT_EQ(text, "long name");
  int month = 0, day = 0, year = 0;
  files.fileDate("C:" + current + "\\SHEET.WK1", month, day, year);
  EXPECT_GT(month, 0);

  std::vector<std::string> found;
  SearchState state;
  for (int e = files.findFirst(state, "C:" + current + "\\*.WK1", 0); e == 0;
       e = files.findNext(state)) {
    found.push_back(entryName(state));
  }
  EXPECT_EQ(found, (std::vector<std::string>{"QUARTERL.WK1", "SHEET.WK1"}));

  EXPECT_FALSE(files.writeTargetExists("Copy.txt"));
  std::string message;
  std::unique_ptr<WritableFile> out = files.openForWriting("Copy.txt", false, message);
  ASSERT_NE(out, nullptr) << message;
  EXPECT_TRUE(out->write("copied") && out->close());
  EXPECT_TRUE(files.writeTargetExists("COPY.TXT"));
  EXPECT_EQ(readAt(deep + "/Copy.txt"), "copied");
  out = files.openForWriting("COPY.TXT", true, message);
  ASSERT_NE(out, nullptr) << message;
  EXPECT_TRUE(out->write(" again") && out->close());
  EXPECT_EQ(readAt(deep + "/Copy.txt"), "copied again");
}

}  // namespace
}  // namespace gridly
