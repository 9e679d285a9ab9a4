#include "files/host_root_folder.h"

#include <gtest/gtest.h>

#include "files/host_dos_files.h"
#include "support/fake_dos_files.h"

namespace gridly {
namespace {

TEST(HostRootFolderTest, WordsStartingInARootFolderArePaths) {
  FakeDosFiles files;
  files.addDirectory("C:\\HOME\\ME");
  files.addDirectory("C:\\PUB");
  files.addFile("C:\\MONO");
  files.setCurrentDir("C:\\HOME\\ME");
  const struct {
    const char* word;
    bool path;
  } cases[] = {
      {"/HOME/ME/SALES.WK1", true},
      {"/home\\me", true},
      {"/HOME", true},
      {"/PUB/", true},
      {"/PRINT", false},  // the port switch, port RINT
      {"/MONO", false},   // a file, not a folder: the switch
      {"/ME", false},     // a folder of the current directory, not of the root
      {"/", false},
      {"//HOME", false},
      {"/.", false},
      {"/..", false},
      {"/H*", false},
      {"HOME", false},
      {"-HOME", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(namesHostRootFolder(files, c.word), c.path) << c.word;
}

TEST(HostRootFolderTest, AsksTheHostIgnoringCase) {
  HostDosFiles files;
  EXPECT_TRUE(namesHostRootFolder(files, "/PROC/SELF"));  // not the port switch ROC/SELF
  EXPECT_TRUE(namesHostRootFolder(files, "/TMP"));
  EXPECT_FALSE(namesHostRootFolder(files, "/NO-SUCH-ROOT-FOLDER/X"));
}

}  // namespace
}  // namespace gridly
