/*
 * Checks how an output path is classified and how a stream target opens, writes and closes. The
 * first test builds one entry of each sort in a temporary folder and compares the answers in a
 * table. The second uses the Linux devices /dev/null and /dev/full to get a write that succeeds
 * and one that fails without filling a disk.
 */
#include "platform/stream_target.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "support/temp_folder.h"

namespace gridly {
namespace {

TEST(OutputEntryTest, TellsAFileAFolderAStreamAndWhatIsNeither) {
  TempFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(folder.write("sheet.csv", "a file"));
  ASSERT_EQ(mkdir(folder.file("sub").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(folder.file("pipe").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/null", folder.file("null").c_str()), 0);
  ASSERT_EQ(symlink(folder.file("gone").c_str(), folder.file("dangling").c_str()), 0);
  const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socketFd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address was zeroed and the copy stops one byte short of the array, so the path stays
  // terminated.
  std::strncpy(address.sun_path, folder.file("socket").c_str(), sizeof address.sun_path - 1);
  // Binding is what creates the socket's entry in the folder; socket() alone makes none.
  ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  const struct {
    std::string path;
    OutputEntry entry;
  } cases[] = {
      {folder.file("missing.csv"), OutputEntry::None},
      {folder.file("sheet.csv"), OutputEntry::File},
      {folder.file("sub"), OutputEntry::Folder},
      {folder.file("pipe"), OutputEntry::Stream},
      {"/dev/null", OutputEntry::Stream},
      {folder.file("null"), OutputEntry::Stream},  // a link is what it leads to
      {folder.file("dangling"), OutputEntry::None},
      {folder.file("socket"), OutputEntry::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(outputEntryAt(c.path), c.entry) << c.path;
  ::close(socketFd);
}

TEST(StreamTargetTest, WritesIntoADeviceAndSaysWhenItFails) {
  std::string message;
  std::unique_ptr<StreamTarget> null = StreamTarget::open("/dev/null", message);
  ASSERT_NE(null, nullptr) << message;
  EXPECT_TRUE(null->write("discarded"));
  EXPECT_FALSE(null->isTerminal());
  EXPECT_TRUE(null->close());

  // /dev/full can be opened, but writing to it fails for lack of space. The failure must show in
  // the write and again in the close.
  std::unique_ptr<StreamTarget> full = StreamTarget::open("/dev/full", message);
  ASSERT_NE(full, nullptr) << message;
  EXPECT_FALSE(full->write("no room"));
  EXPECT_FALSE(full->close());

  // Nothing is made where nothing was.
  TempFolder folder;
  // Opening must not create the file, so a missing path gives null and the system's ENOENT text.
  EXPECT_EQ(StreamTarget::open(folder.file("none"), message), nullptr);
  EXPECT_EQ(message, "cannot write " + folder.file("none") + " (" + std::strerror(ENOENT) + ")");
  EXPECT_FALSE(folder.exists("none"));
}

}  // namespace
}  // namespace gridly
