// The program as a user runs it: one file named, a few moves, a block marked, copied and
// printed, Esc; and a copy of the program whose stored default switches were rewritten.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "gridly_run.h"

namespace gridly::e2e {
namespace {

class ProgramE2eTest : public ReportFolderTest {};

TEST_F(ProgramE2eTest, ATypicalRunMarksCopiesAndPrintsABlockAndEndsWithTheSheetOnTheScreen) {
  ASSERT_TRUE(folder_.write("ZEPH.INI", "PORT=PRINTER.OUT\nINITT=/027N\nAFTERP=/012\n"));
  ProgramShell shell(folder_.path());
  ASSERT_TRUE(shell.started()) << shell.error();
  ASSERT_TRUE(shell.run({"REPORT.WK1"}));
  ASSERT_TRUE(shell.rowReads(25, infoLine_));

  shell.keys({"NPage"});
  ASSERT_TRUE(shell.rowReads(2, "A22: 'A22"));
  EXPECT_EQ(shell.row(4).substr(0, 7), "22  A22");
  shell.keys({"Right", "M-b", "Down", "Down", "Right", "Right"});
  ASSERT_TRUE(shell.rowReads(2, "D24: fixed  246"));
  shell.keys({"M-b", "M-d"});
  ASSERT_TRUE(shell.rowReads(25, "COPY <F>ile, <M>arked text, or <S>creen (F, M, S, or Esc)?"));
  shell.keys({"m"});
  ASSERT_TRUE(shell.rowReads(25, "Enter file name to write to?"));
  shell.text("TYPICAL.TXT");
  shell.keys({"Enter"});
  ASSERT_TRUE(shell.rowReads(25, infoLine_));
  shell.keys({"M-p"});
  ASSERT_TRUE(shell.rowReads(25, "PRINT <F>ile, <M>arked text, or <S>creen (F, M, S, or Esc)?"));
  shell.keys({"m"});
  ASSERT_TRUE(shell.rowReads(25, infoLine_));

  const std::vector<std::string> sheet = shell.rows();
  shell.keys({"Escape"});
  EXPECT_EQ(shell.exitStatus(), 0);
  ASSERT_TRUE(shell.rowReads(25, ProgramShell::kPromptMark));
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(shell.row(r), sheet[r - 1]) << r;

  // B22 to D24: 30 characters wide, so the narrow set-up string goes first.
  const std::string block = kReportSheet.copyLines(21, 23, 1, 3);
  EXPECT_EQ(folder_.read("TYPICAL.TXT"), block);
  EXPECT_EQ(folder_.read("PRINTER.OUT"), "\x1bN" + block + "\f");
}

// The one run of bytes in which two files differ; nullopt when they differ in length.
std::optional<std::pair<size_t, size_t>> differingRun(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return std::nullopt;
  size_t first = a.size();
  size_t last = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      first = std::min(first, i);
      last = i;
    }
  }
  if (first == a.size()) return std::pair<size_t, size_t>{0, 0};
  return std::pair<size_t, size_t>{first, last + 1};
}

TEST_F(ProgramE2eTest, ACopyWithTheSwitchesMonoAndSkipStoredStartsMonochromeWithoutZephIni) {
  const std::string program = folder_.file("gridly");
  const std::optional<std::string> original = readHostFile(gridlyProgram());
  ASSERT_TRUE(original.has_value());
  ASSERT_TRUE(folder_.write("gridly", *original));
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  int status = -1;
  runProgram({tweakTool(), program, "/MONO", "/-I"}, &status);
  ASSERT_EQ(status, 0);

  // The built program is untouched; the copy differs only inside its switches field.
  EXPECT_EQ(readHostFile(gridlyProgram()), original);
  const std::optional<std::string> tweaked = readHostFile(program);
  ASSERT_TRUE(tweaked.has_value());
  const auto run = differingRun(*original, *tweaked);
  ASSERT_TRUE(run.has_value());
  ASSERT_GE(run->first, 4u);
  EXPECT_LE(run->second - run->first, 18u);
  const size_t field = tweaked->find(">>>>/MONO /-I");
  ASSERT_NE(field, std::string::npos);
  EXPECT_EQ(tweaked->substr(field, 26), ">>>>" + std::string("/MONO /-I").append(9, ' ') + "<<<<");
  EXPECT_LE(field, run->first);
  EXPECT_GE(field + 26, run->second);

  // A ZEPH.INI that would give other colours and another printer port.
  ASSERT_TRUE(folder_.write("ZEPH.INI", "PORT=OUT.PRN\nCOLOR=142,153,157,143\n"));
  struct Case {
    const char* name;
    std::string program;
    int frameFg, frameBg, cellFg, cellBg;
    std::optional<std::string> ejected;  ///< OUT.PRN after a page eject
  };
  const Case cases[] = {
      {"the tweaked copy", program, 0, 7, 15, 0, std::nullopt},
      {"the built program", gridlyProgram(), 15, 3, 14, 2, std::string("\f\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(folder_.file("OUT.PRN").c_str());
    ProgramShell shell(folder_.path());
    ASSERT_TRUE(shell.started()) << shell.error();
    // The port on the command line discards what is sent, unless ZEPH.INI is read.
    ASSERT_TRUE(shell.run({"REPORT.WK1", "/PNUL:"}, c.program));
    ASSERT_TRUE(shell.rowReads(25, infoLine_));
    shell.keys({"C-f", "Down"});
    ASSERT_TRUE(shell.rowReads(2, "A2: 'A2"));
    EXPECT_TRUE(showsColours(shell, c.frameFg, c.frameBg, c.cellFg, c.cellBg));
    EXPECT_EQ(folder_.read("OUT.PRN"), c.ejected);
    shell.keys({"Escape"});
    EXPECT_EQ(shell.exitStatus(), 0);
  }
}

}  // namespace
}  // namespace gridly::e2e
