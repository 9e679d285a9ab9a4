// The copy dialog over the host's own file system: the names the user types reach the
// files a DOS program would reach, and nothing else is created.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "files/host_dos_files.h"
#include "platform/key_code.h"
#include "support/shown_text.h"
#include "support/temp_folder.h"
#include "support/test_program.h"
#include "viewer/copy_dialog.h"
#include "viewer/viewer_fixture.h"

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
    putShownText(program.sheet, 0, 0, "cell");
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
  runCopyDialog(program, CopyKind::Copy);
  EXPECT_EQ(folder.read("notes"), "old\r\n" + line("cell"));
  EXPECT_EQ(entries(), (std::set<std::string>{"notes"}));
}

TEST_F(CopyToHostTest, ALongHostNameIsReachedByItsShortForm) {
  folder.write("quarterly report.txt", "old\r\n");
  t.input.type("F").type("quarterly report.txt\r").type("O");
  runCopyDialog(program, CopyKind::Copy);
  EXPECT_EQ(folder.read("quarterly report.txt"), line("cell"));
  EXPECT_EQ(entries(), (std::set<std::string>{"quarterly report.txt"}));
}

TEST_F(CopyToHostTest, ANameWithShellCharactersIsOnlyAFileName) {
  t.input.type("F").type("$(ls)&`x`\r");
  runCopyDialog(program, CopyKind::Copy);
  EXPECT_EQ(entries(), (std::set<std::string>{"$(ls)&`x`"}));
  EXPECT_EQ(folder.read("$(ls)&`x`"), line("cell"));
}

TEST_F(CopyToHostTest, ANewFileKeepsTheLettersAsTyped) {
  t.input.type("F").type("Block Copy.txt\r");
  runCopyDialog(program, CopyKind::Copy);
  EXPECT_EQ(entries(), (std::set<std::string>{"Block Copy.txt"}));
  EXPECT_EQ(folder.read("Block Copy.txt"), line("cell"));
  // The message names it as the program sees it: completed, in upper case, 8.3.
  EXPECT_NE(t.row(25).find("Copying to C:\\"), std::string::npos);
  EXPECT_NE(t.row(25).find("\\BLOCK CO.TXT"), std::string::npos);
}

// A copy never replaces a file without the question: every spelling that reaches the file
// asks it, and the answer acts on that very file.
TEST_F(CopyToHostTest, EverySpellingOfAnExistingFileAsksFirst) {
  folder.write("Sub/x", "");
  const std::string spellings[] = {
      "keep.txt",
      " keep.txt",
      "    keep.txt",
      "KEEP.TXT",
      "Keep.Txt",
      "keep.txt.",
      "keep.txt ",
      "./keep.txt",
      "Sub/../keep.txt",
      "SUB\\..\\KEEP.TXT",
      "C:keep.txt",
      folder.file("keep.txt"),
      " " + folder.file("keep.txt"),
  };
  const struct {
    const char* name;
    const char* answer;
    std::string contents;
  } answers[] = {
      {"A", "A", "PRECIOUS\r\n" + line("cell")},
      {"O", "o", line("cell")},
      {"Esc", "\x1B", "PRECIOUS\r\n"},
  };
  for (const std::string& spelling : spellings) {
    for (const auto& answer : answers) {
      folder.write("keep.txt", "PRECIOUS\r\n");
      TestProgram p;
      Program run(Services{p.screen, p.mouse, p.keyboard, p.clock, files, p.devices, p.shell});
      run.sheet = program.sheet;
      p.input.type("F").type(spelling).type("\r").type(answer.answer);
      runCopyDialog(run, CopyKind::Copy);
      const std::string label = "[" + spelling + "] " + answer.name;
      EXPECT_TRUE(p.input.exhausted()) << label;  // the answer went to the question
      EXPECT_EQ(folder.read("keep.txt"), answer.contents) << label;
      EXPECT_EQ(entries(), (std::set<std::string>{"Sub", "keep.txt"})) << label;
    }
  }
}

TEST_F(CopyToHostTest, ANameEndingInADotIsTheFileWithoutIt) {
  folder.write("N", "old\r\n");
  t.input.type("F").type("n.\r").type("A");
  runCopyDialog(program, CopyKind::Copy);
  EXPECT_EQ(folder.read("N"), "old\r\n" + line("cell"));
  EXPECT_EQ(entries(), (std::set<std::string>{"N"}));
  t.input.type("F").type(" new.\r");
  runCopyDialog(program, CopyKind::Copy);
  EXPECT_EQ(entries(), (std::set<std::string>{"N", "new"}));
}

// The program's names are code page 437 (a port named on the command line or in ZEPH.INI):
// on the host they are the UTF-8 names of the same letters.
TEST_F(CopyToHostTest, AFileNamedInCodePageGlyphsIsTheHostsUtf8Name) {
  folder.write("caf\xC3\xA9.txt", "old\r\n");
  program.printer.port = "CAF\x82.TXT";
  program.printer.afterPart = "";
  t.input.type("S");
  runCopyDialog(program, CopyKind::Print);
  EXPECT_EQ(folder.read("caf\xC3\xA9.txt"), "old\r\n" + line("cell"));
  program.printer.port = "r\x82sum\x82.txt";
  t.input.type("S");
  runCopyDialog(program, CopyKind::Print);
  EXPECT_EQ(entries(), (std::set<std::string>{"caf\xC3\xA9.txt", "r\xC3\xA9sum\xC3\xA9.txt"}));
  EXPECT_EQ(folder.read("r\xC3\xA9sum\xC3\xA9.txt"), line("cell"));
}

// Letters typed beyond ASCII come from the keyboard as their code page codes (é is 82h, É
// 90h, ñ A4h, ü 81h): they stay in the name, and the host's name is their UTF-8 form; typed
// in the other case they reach the same file, after the question.
TEST_F(CopyToHostTest, LettersOfTheCodePageTypedIntoTheNameReachTheHostsName) {
  t.input.type("F").type("caf\x82.txt\r");
  runCopyDialog(program, CopyKind::Copy);
  EXPECT_EQ(entries(), (std::set<std::string>{"caf\xC3\xA9.txt"}));
  EXPECT_EQ(folder.read("caf\xC3\xA9.txt"), line("cell"));
  t.input.type("F").type("CAF\x90.TXT\r").type("A");
  runCopyDialog(program, CopyKind::Copy);
  EXPECT_EQ(folder.read("caf\xC3\xA9.txt"), line("cell") + line("cell"));
  t.input.type("F").type("ni\xA4o m\x81nster.txt\r");
  runCopyDialog(program, CopyKind::Copy);
  EXPECT_EQ(entries(),
            (std::set<std::string>{"caf\xC3\xA9.txt", "ni\xC3\xB1o m\xC3\xBCnster.txt"}));
}

// A file its owner may write but not read: the question comes all the same. Root reads
// everything, so the dialog then runs as an ordinary user, in a child process.
TEST_F(CopyToHostTest, AFileThatCannotBeReadIsNotReplacedWithoutTheQuestion) {
  ::chmod(folder.path().c_str(), 0777);
  const struct {
    const char* name;
    const char* answer;
    std::string contents;
  } answers[] = {
      {"Esc", "\x1B", "PRECIOUS\r\n"},
      {"A", "A", "PRECIOUS\r\n" + line("cell")},
      {"O", "O", line("cell")},
  };
  for (const auto& [name, answer, contents] : answers) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
      const std::string path = folder.file("locked.txt");
      ::unlink(path.c_str());
      std::FILE* made = std::fopen(path.c_str(), "w");
      if (made == nullptr) ::_exit(98);
      std::fputs("PRECIOUS\r\n", made);
      std::fclose(made);
      ::chmod(path.c_str(), 0200);
      TestProgram p;
      HostDosFiles own;
      Program run(Services{p.screen, p.mouse, p.keyboard, p.clock, own, p.devices, p.shell});
      run.sheet = program.sheet;
      p.input.type("F").type("locked.txt\r").type(answer);
      runCopyDialog(run, CopyKind::Copy);
      // After Esc the question is still there; after A or O, the answer was read by it (the
      // script is used up) and the copy went on.
      const bool asked = p.row(25).rfind("File already exists", 0) == 0 || answer[0] != '\x1B';
      ::_exit((p.input.exhausted() ? 0 : 1) | (asked ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << name;
    if (::geteuid() == 0) {
      EXPECT_EQ(folder.read("locked.txt"), contents) << name;
    }
  }
}

}  // namespace
}  // namespace gridly
