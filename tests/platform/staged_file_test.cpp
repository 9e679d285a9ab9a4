/*
 * Checks that a file's bytes are staged apart from its target and reach the target's name only
 * through a commit, on a real file system in a temporary folder. The parameterised tests run once
 * for each naming; those that commit write through the staged name first, except where a folder is
 * in the way, and then inspect the target or list the folder. Where leftovers matter, the staged
 * object is destroyed before the listing, so that its own cleanup has run. The signal tests stage
 * in a forked child that dies without running destructors, and the parent looks at what remains.
 */
#include "platform/staged_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/folder_entries.h"
#include "support/string_stream.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

using Naming = StagedFile::Naming;
using Commit = StagedFile::Commit;
using Existing = StagedFile::Existing;

// Writes `bytes` through the file's name, as a library that opens files by name does.
bool writeByName(const StagedFile& staged, const std::string& bytes) {
  FILE* file = std::fopen(staged.name().c_str(), "wb");
  if (file == nullptr) return false;
  // An empty string passes too: fwrite then returns 0, which equals its size.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close comes first in the expression so that the stream is closed even after a short write.
  // Its result counts because buffered bytes may reach the file only here.
  return std::fclose(file) == 0 && written;
}

class StagedFileTest : public ::testing::TestWithParam<Naming> {
 protected:
  // A failed create is recorded here with its message but does not stop the test, since a fatal
  // assertion cannot be used in a function that returns a value. Callers therefore check for null
  // again before they dereference.
  std::unique_ptr<StagedFile> stage(const std::string& name) {
    std::string message;
    std::unique_ptr<StagedFile> staged = StagedFile::create(folder.file(name), message, GetParam());
    EXPECT_NE(staged, nullptr) << message;
    return staged;
  }
  // As a fixture member it is new for each test and outlives the staged files that are locals of
  // the test body.
  TempFolder folder;
};

TEST_P(StagedFileTest, TheTargetAppearsWholeOnlyWhenCommitted) {
  std::unique_ptr<StagedFile> staged = stage("out.xlsx");
  ASSERT_NE(staged, nullptr);
  ASSERT_TRUE(writeByName(*staged, "the whole workbook"));
  // Nothing under the target's name while it is being written.
  EXPECT_FALSE(folder.exists("out.xlsx"));
  std::string message;
  EXPECT_EQ(staged->commit(Existing::Keep, message), Commit::Done) << message;
  EXPECT_EQ(folder.read("out.xlsx").value_or("<missing>"), "the whole workbook");
  // Destroying the object first makes anything it still had in the folder show up as an extra
  // entry.
  staged.reset();
  EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"out.xlsx"});
}

TEST_P(StagedFileTest, AFileThatIsNotCommittedLeavesNothing) {
  {
    // The inner scope destroys the staged file without a commit before the folder is listed.
    std::unique_ptr<StagedFile> staged = stage("out.csv");
    ASSERT_NE(staged, nullptr);
    ASSERT_TRUE(writeByName(*staged, "half a"));
  }
  EXPECT_TRUE(entriesOf(folder.path()).empty());
}

TEST_P(StagedFileTest, AnExistingTargetStaysUnlessReplaced) {
  folder.write("out.txt", "older");
  std::unique_ptr<StagedFile> staged = stage("out.txt");
  ASSERT_NE(staged, nullptr);
  ASSERT_TRUE(writeByName(*staged, "newer"));
  std::string message;
  // A refused commit must leave the staged bytes intact, because the same object is committed
  // again below with Replace.
  EXPECT_EQ(staged->commit(Existing::Keep, message), Commit::TargetExists);
  EXPECT_EQ(folder.read("out.txt").value_or("<missing>"), "older");
  EXPECT_EQ(staged->commit(Existing::Replace, message), Commit::Done) << message;
  EXPECT_EQ(folder.read("out.txt").value_or("<missing>"), "newer");
  staged.reset();
  EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST_P(StagedFileTest, ALinkAtTheTargetCountsAsThereAndIsReplacedItselfNotWhatItLeadsTo) {
  folder.write("real.txt", "kept");
  ASSERT_EQ(symlink(folder.file("real.txt").c_str(), folder.file("link.txt").c_str()), 0);
  // This link leads nowhere, so a check that follows links would find nothing there. Keep has to
  // notice the link itself.
  ASSERT_EQ(symlink("nowhere", folder.file("dangling.txt").c_str()), 0);
  std::string message;
  for (const char* name : {"link.txt", "dangling.txt"}) {
    std::unique_ptr<StagedFile> staged = stage(name);
    ASSERT_NE(staged, nullptr);
    ASSERT_TRUE(writeByName(*staged, "new"));
    EXPECT_EQ(staged->commit(Existing::Keep, message), Commit::TargetExists) << name;
    EXPECT_EQ(staged->commit(Existing::Replace, message), Commit::Done) << message;
  }
  EXPECT_EQ(folder.read("real.txt").value_or("<missing>"), "kept");
  struct stat info {};
  // lstat looks at the entry without following it; stat would report a regular file even if the
  // link were still in place.
  ASSERT_EQ(lstat(folder.file("link.txt").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(folder.read("link.txt").value_or("<missing>"), "new");
}

TEST_P(StagedFileTest, AFolderAtTheTargetIsNeverWrittenOver) {
  ASSERT_EQ(mkdir(folder.file("out.xlsx").c_str(), 0755), 0);
  std::unique_ptr<StagedFile> staged = stage("out.xlsx");
  ASSERT_NE(staged, nullptr);
  std::string message;
  // Replace covers files and links but not folders: the commit fails and the message names the
  // full path.
  EXPECT_EQ(staged->commit(Existing::Replace, message), Commit::Failed);
  EXPECT_EQ(message, folder.file("out.xlsx") + " is a folder");
  staged.reset();
  EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"out.xlsx"});
}

TEST_P(StagedFileTest, TheBytesCanBeCopiedOnFromTheFirst) {
  std::unique_ptr<StagedFile> staged = stage("x");
  ASSERT_NE(staged, nullptr);
  // Long enough that a copy that stops after one small block, or starts at the end of what was
  // written, gives a different string.
  const std::string bytes(200000, 'b');
  ASSERT_TRUE(writeByName(*staged, bytes));
  StringStream out;
  EXPECT_TRUE(staged->copyTo(out));
  EXPECT_EQ(out.bytes(), bytes);
}

// A child that stages a file, writes it and is then ended by `signal`.
int endedWhileWriting(const std::string& target, Naming naming, int signal) {
  const pid_t child = fork();
  if (child == 0) {
    std::string message;
    std::unique_ptr<StagedFile> staged = StagedFile::create(target, message, naming);
    // _exit skips the destructors and exit handlers that the child inherited from the test
    // program. Exit codes 1 and 2 both reach the parent as -1, because WIFSIGNALED is false for
    // them.
    if (!staged || !writeByName(*staged, "half of it")) _exit(1);
    // The staged object is still alive here, so its destructor cannot be what removes the file.
    raise(signal);
    _exit(2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST_P(StagedFileTest, AProgramEndedBySignalLeavesNoFileBehind) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    EXPECT_EQ(endedWhileWriting(folder.file("out.xlsx"), GetParam(), signal), signal);
    EXPECT_TRUE(entriesOf(folder.path()).empty()) << strsignal(signal);
  }
}

INSTANTIATE_TEST_SUITE_P(BothNamings, StagedFileTest,
                         ::testing::Values(Naming::NoneWherePossible, Naming::Hidden));

// SIGKILL cannot be handled, so no code of the program can tidy up. The folder stays empty only if
// the file never had an entry in it, which is why this runs for one naming and not for both.
TEST(StagedFileSignalTest, AFileWithoutANameSurvivesNotEvenAKill) {
  TempFolder folder;
  EXPECT_EQ(endedWhileWriting(folder.file("out.xlsx"), Naming::NoneWherePossible, SIGKILL),
            SIGKILL);
  EXPECT_TRUE(entriesOf(folder.path()).empty());
}

TEST(StagedFileSignalTest, AMissingFolderIsSaidAndNothingIsMade) {
  TempFolder folder;
  std::string message;
  EXPECT_EQ(StagedFile::create(folder.file("none/out.xlsx"), message), nullptr);
  EXPECT_EQ(message, "there is no folder " + folder.file("none"));
}

}  // namespace
}  // namespace gridly
