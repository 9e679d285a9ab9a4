// The whole start of the program on the host's own file system: a file named on the command
// line by its host name is the file loaded and shown, whatever the name holds, and the
// InfoLine names it in the upper case and code page glyphs of the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/host_dos_files.h"
#include "platform/ascii_text.h"
#include "startup/command_line.h"
#include "startup/startup.h"
#include "support/temp_folder.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

std::string titled(const std::string& title) {
  WorksheetWriter w;
  w.bof().range(0, 0, 0, 0).label(0, 0, "'" + title).eof();
  return w.bytes();
}

class NamedFilesTest : public ::testing::Test {
 protected:
  NamedFilesTest()
      : cwd(folder.path()),
        program(Services{t.screen, t.mouse, t.keyboard, t.clock, files, t.devices, t.shell}) {
    const char* const names[] = {"report.2024.wk1",     "my.sheet.v2.wks", "my sheet.wks",
                                 "Budget.WK1",          "BUDGET.wk1",      "caf\xC3\xA9.wk1",
                                 "quarterly report.wk1"};
    for (const char* name : names) folder.write(name, titled(name));
    folder.write("Sub Folder/inner.v1.wk1", titled("inner"));
    std::filesystem::create_symlink("report.2024.wk1", folder.file("link.wk1"));
    folder.write("list", "caf\xC3\xA9.wk1\nBUDGET.wk1\n");
  }

  std::string dos() const { return "C:\\TMP\\" + asciiUpper(folder.name()); }

  // Runs the program on these arguments, the configuration file left out; the viewer ends
  // at the first key, Esc. The title of the sheet shown last.
  std::string run(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "gridly");
    arguments.push_back("/-I");
    program.exitCode = 0;  // as a run of its own starts
    exitCode =
        runGridly(program, commandTailOf(static_cast<int>(arguments.size()), arguments.data()));
    const Worksheet& sheet = program.sheet;
    if (sheet.cell(0, 0).kind != CellKind::Label) return "<no label>";
    return std::string(sheet.labels.label(static_cast<int>(sheet.cell(0, 0).value)).substr(1));
  }
  // The InfoLine up to its stamp.
  std::string infoPath() const {
    return program.infoLine.substr(0, program.infoLine.find("   created "));
  }

  TempFolder folder;
  WorkingDirectory cwd;
  TestProgram t;
  HostDosFiles files;
  Program program;
  int exitCode = -1;
};

TEST_F(NamedFilesTest, AHostNameOnTheCommandLineOpensThatFile) {
  const struct {
    std::string argument;
    std::string title;
    std::string shown;  // after the folder
  } cases[] = {
      {"report.2024.wk1", "report.2024.wk1", "\\REPORT.2024.WK1"},
      {"Report.2024.WK1", "report.2024.wk1", "\\REPORT.2024.WK1"},
      {"my.sheet.v2.wks", "my.sheet.v2.wks", "\\MY.SHEET.V2.WKS"},
      {"my sheet.wks", "my sheet.wks", "\\MY SHEET.WKS"},
      {"Budget.WK1", "Budget.WK1", "\\BUDGET.WK1"},
      {"BUDGET.wk1", "BUDGET.wk1", "\\BUDGET.WK1"},
      {"caf\xC3\xA9.wk1", "caf\xC3\xA9.wk1", "\\CAF\x90.WK1"},  // in upper case, e acute too
      {"link.wk1", "report.2024.wk1", "\\LINK.WK1"},
      {"Sub Folder/inner.v1.wk1", "inner", "\\SUBFOLDE\\INNER.V1.WK1"},
      {"./Sub Folder/../report.2024.wk1", "report.2024.wk1", "\\REPORT.2024.WK1"},
      {folder.file("my.sheet.v2.wks"), "my.sheet.v2.wks", "\\MY.SHEET.V2.WKS"},
      // The DOS forms keep working.
      {"quarterl.wk1", "quarterly report.wk1", "\\QUARTERL.WK1"},
      {"REPORT20.WK1", "report.2024.wk1", "\\REPORT20.WK1"},
      {dos() + "\\SUBFOLDE\\INNERV1.WK1", "inner", "\\SUBFOLDE\\INNERV1.WK1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(run({c.argument.c_str()}), c.title);
    EXPECT_EQ(infoPath(), dos() + c.shown);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(program.fileList.fileCount(), 1);
  }
}

TEST_F(NamedFilesTest, WildcardsFoldersAndListFilesKeepWorking) {
  const struct {
    std::vector<const char*> arguments;
    int count;
    std::string firstShown;
  } cases[] = {
      {{"*.wks"}, 2, "\\MYSHEET.WKS"},
      {{"Sub Folder"}, 1, "\\SUBFOLDE\\INNERV1.WK1"},
      {{"subfolde"}, 1, "\\SUBFOLDE\\INNERV1.WK1"},
      {{"b*.wk1"}, 2, "\\BUDGET.WK1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    run(c.arguments);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(program.fileList.fileCount(), c.count);
    EXPECT_EQ(program.fileList.entries[0].path, dos() + c.firstShown);
  }
  // The names of a list file open as written; the InfoLine shows them so, in glyphs.
  EXPECT_EQ(run({"@list"}), "caf\xC3\xA9.wk1");
  ASSERT_EQ(program.fileList.fileCount(), 2);
  EXPECT_EQ(infoPath(), "caf\x82.wk1");
}

// A letter the code page lacks has "_" in a DOS form, as in every 8.3 form, where it would
// stand for any such letter and for "_" itself. A name holding one reaches only a file
// whose host name it is (exactly, or ignoring case for the letters the code page holds in
// both cases); wildcards and folders reached by their host names still search.
TEST_F(NamedFilesTest, ALetterTheCodePageLacksReachesOnlyItsOwnName) {
  folder.write("lacks/\xC3\xB8.wk1", titled("o slash"));  // ø
  folder.write("lacks/report_2024.wk1", titled("underscore"));
  folder.write("lacks/\xC3\xB8\xC3\xA9.wk1", titled("o slash e acute"));  // øé
  folder.write("only/_.wk1", titled("only underscore"));
  folder.write("\xC3\xB8/in.wk1", titled("in o slash"));
  folder.write("_/under.wk1", titled("in underscore"));
  folder.write("lacks/list",
               "lacks/\xC3\x98.WK1\nlacks/\xC3\xB8.wk1\nlacks/report\xC3\xB8"
               "2024.wk1\n");
  const struct {
    std::string argument;
    std::string title;  // empty: no file found
  } cases[] = {
      {"lacks/\xC3\xB8.wk1", "o slash"},
      {"lacks/\xC3\x98.WK1", ""},      // Ø: the code page has neither case
      {"lacks/\xC3\x80.WK1", ""},      // À
      {"lacks/\xC5\x81.WK1", ""},      // Ł
      {"lacks/\xE4\xB8\xAD.wk1", ""},  // 中
      {"lacks/report\xC3\xB8"
       "2024.wk1",
       ""},  // reportø2024.wk1
      {"lacks/report_2024.wk1", "underscore"},
      {"lacks/\xC3\xB8\xC3\x89.WK1", "o slash e acute"},  // øÉ: é's case is ignored
      {"only/\xC3\xB8.wk1", ""},
      {"only/_.wk1", "only underscore"},
      {"lacks/\xC3\xB8*.wk1", ""},  // a wildcard cannot match what no form holds
      {"\xC3\xB8/*.wk1", "in o slash"},
      {"\xC3\xB8", "in o slash"},
      {"\xC3\x98/*.wk1", ""},
      {"_/*.wk1", "in underscore"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    const std::string title = run({c.argument.c_str()});
    if (c.title.empty()) {
      EXPECT_EQ(exitCode, 2);
      EXPECT_EQ(program.fileList.fileCount(), 0);
      EXPECT_NE(t.screen.rowText(2).find("No files found matching "), std::string::npos)
          << t.screen.rowText(2);
    } else {
      EXPECT_EQ(exitCode, 0);
      EXPECT_EQ(program.fileList.fileCount(), 1);
      EXPECT_EQ(title, c.title);
    }
  }
  run({"lacks/\xC3\x98.WK1"});
  std::string line = t.screen.rowText(2);
  line.erase(line.find_last_not_of(' ') + 1);
  EXPECT_EQ(line, "No files found matching " + dos() + "\\LACKS\\_.WK1 file specification.");

  // The names of a list file alike: of the three, only ø.wk1 is there as written.
  EXPECT_EQ(run({"@lacks/list"}), "o slash");
  EXPECT_EQ(program.fileList.fileCount(), 1);
}

TEST_F(NamedFilesTest, AMissingNameEndsWithTheNoFilesFoundMessage) {
  EXPECT_EQ(run({"report.2023.wk1"}), "<no label>");
  EXPECT_EQ(exitCode, 2);
  std::string line = t.row(2);
  line.erase(line.find_last_not_of(' ') + 1);
  EXPECT_EQ(line, "No files found matching " + dos() + "\\REPORT.202 file specification.");
}

}  // namespace
}  // namespace gridly
