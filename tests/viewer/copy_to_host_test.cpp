// The copy dialog over the host's own file system: the names the user types reach the
// files a DOS program would reach, and nothing else is created.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "files/host_dos_files.h"
#include "files/temp_folder.h"
#include "support/test_program.h"
#include "viewer/copy_dialog.h"

namespace gridly {
namespace {

std::string line(std::string text) {
  text.resize(200, ' ');
  return text + "\r\n";
}

class CopyToHostTest : public ::testing::Test {
 protected:
  CopyToHostTest()
      : cwd(folder.path()),
        program(Services{t.screen, t.mouse, t.keyboard, t.clock, files, t.devices, t.shell}) {
    program.sheet.sizeWorksheet({0, 0, 0, 0});
    program.sheet.setDisplayText(0, 0, "cell");
  }
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.insert(entry.path().filename());
    }
    return names;
  }

  TempFolder folder;
  WorkingDirectory cwd;
  TestProgram t;
  HostDosFiles files;
  Program program;
};

TEST_F(CopyToHostTest, ANameWithoutExtensionIsThatFileNotOneEndingInADot) {
  folder.write("notes", "old\r\n");
  t.input.type("F").type("notes\r").type("A");
  copyOrPrint(program, "COPY");
  EXPECT_EQ(folder.read("notes"), "old\r\n" + line("cell"));
  EXPECT_EQ(entries(), (std::set<std::string>{"notes"}));
}

TEST_F(CopyToHostTest, ALongHostNameIsReachedByItsShortForm) {
  folder.write("quarterly report.txt", "old\r\n");
  t.input.type("F").type("quarterly report.txt\r").type("O");
  copyOrPrint(program, "COPY");
  EXPECT_EQ(folder.read("quarterly report.txt"), line("cell"));
  EXPECT_EQ(entries(), (std::set<std::string>{"quarterly report.txt"}));
}

TEST_F(CopyToHostTest, ANameWithShellCharactersIsOnlyAFileName) {
  t.input.type("F").type("$(ls)&`x`\r");
  copyOrPrint(program, "COPY");
  EXPECT_EQ(entries(), (std::set<std::string>{"$(ls)&`x`"}));
  EXPECT_EQ(folder.read("$(ls)&`x`"), line("cell"));
}

TEST_F(CopyToHostTest, ANewFileKeepsTheLettersAsTyped) {
  t.input.type("F").type("Block Copy.txt\r");
  copyOrPrint(program, "COPY");
  EXPECT_EQ(entries(), (std::set<std::string>{"Block Copy.txt"}));
  EXPECT_EQ(folder.read("Block Copy.txt"), line("cell"));
  // The message names it as the program sees it: completed, in upper case, 8.3.
  EXPECT_NE(t.row(25).find("Copying to C:\\"), std::string::npos);
  EXPECT_NE(t.row(25).find("\\BLOCK CO.TXT"), std::string::npos);
}

}  // namespace
}  // namespace gridly
