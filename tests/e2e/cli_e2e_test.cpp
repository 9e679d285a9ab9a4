// The program as a Linux command: the usage text through a pipe and into a file, the viewer
// started with its input redirected, the sheets written out as text and CSV, the row
// switch, and a ZEPH.INI in the user's own settings folder. Each runs in a shell in tmux,
// so the program has a controlling terminal as it would for a user.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gridly_run.h"
#include "startup/startup.h"

namespace gridly::e2e {
namespace {

const char* const kNotATerminal =
    "gridly: standard output is not a terminal (use --text or --csv)\n";
const std::string kRefusal = "gridly: standard output could not be written\n";

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  return text;
}

/// What --text writes for copy lines: each without its trailing blanks, ended by LF.
std::string textOfCopy(const std::string& copy) {
  std::istringstream lines(copy);
  std::string text;
  for (std::string line; std::getline(lines, line);) text += trimmed(line) + "\n";
  return text;
}

/// What --csv writes for the known sheet.
std::string csvOf(const KnownSheet& sheet) {
  std::string csv;
  for (int r = 0; r < sheet.rows; ++r) {
    for (int c = 0; c < static_cast<int>(sheet.widths.size()); ++c) {
      if (c > 0) csv += ",";
      if (c == 3) {
        char number[32];
        const auto end = std::to_chars(number, number + sizeof number, (r + 1) * 10.25);
        csv.append(number, end.ptr);
      } else if (c == 4) {
        csv += "e" + std::to_string(r + 1);
      } else {
        csv += columnName(c) + std::to_string(r + 1);
      }
    }
    csv += "\n";
  }
  return csv;
}

/// Screen row of sheet row `row` with the columns from A: the row number, then the cells.
std::string screenRow(const KnownSheet& sheet, int row) {
  std::string number = std::to_string(row + 1);
  number.resize(4, ' ');
  return trimmed(
      (number + sheet.copyLine(row, 0, static_cast<int>(sheet.widths.size()) - 1)).substr(0, 80));
}

class CliE2eTest : public ReportFolderTest {};

TEST_F(CliE2eTest, TheUsageTextThroughAPipeOrIntoAFileIsPlainText) {
  EXPECT_EQ(command("\"$0\" --help | cat > help.txt"), 0);
  EXPECT_EQ(command("\"$0\" /? > usage.txt"), 0);
  EXPECT_EQ(command("\"$0\" -h > short.txt"), 0);
  const std::string usage = file("usage.txt");
  EXPECT_EQ(usage.find('\x1B'), std::string::npos) << usage;
  EXPECT_EQ(usage.find('\r'), std::string::npos) << usage;
  EXPECT_EQ(usage.rfind(std::string(kBannerLine) + "\nGRIDLY 1.0, Copyright", 0), 0u) << usage;
  EXPECT_NE(usage.find("\n  /row   says to put the given row number at the top of the screen.\n"),
            std::string::npos)
      << usage;
  const std::string last = "Once you're in the program, press F1 to see a list of key options.\n";
  EXPECT_EQ(usage.substr(usage.size() - last.size()), last);
  // --help and -h: the usage of every word, as GNU programs print it, without the banner.
  const std::string help = file("help.txt");
  EXPECT_EQ(help.rfind("Usage: gridly [OPTION]... [FILESPEC | @LISTFILE] [SWITCH]...\n", 0), 0u)
      << help;
  EXPECT_EQ(help.find('\x1B'), std::string::npos) << help;
  EXPECT_NE(help.find("\n  --csv "), std::string::npos) << help;
  EXPECT_NE(help.find("\n  /ALL "), std::string::npos) << help;
  EXPECT_EQ(file("short.txt"), help);

  EXPECT_EQ(command("\"$0\" --version | cat > version.txt"), 0);
  EXPECT_EQ(file("version.txt"), "gridly 1.0\n");
  EXPECT_EQ(command("\"$0\" --frobnicate > unknown.txt 2> unknown.err"), 1);
  EXPECT_EQ(file("unknown.txt"), "");
  EXPECT_EQ(file("unknown.err"),
            "gridly: unknown option --frobnicate\nTry 'gridly --help' for more information.\n");
}

TEST_F(CliE2eTest, StandardOutputThatCannotBeWrittenEndsWithFourAndSaysSo) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  ASSERT_TRUE(copySample(folder_, "SALES.WK1", "SALES.WK1"));
  struct FullCase {
    const char* words;
    int exitCode;
    std::string errors;
  };
  const FullCase cases[] = {
      {"--help", 4, kRefusal},
      {"--version", 4, kRefusal},
      {"/?", 4, kRefusal},
      {"--csv SALES.WK1", 4, kRefusal},
      // A run that failed already keeps its code.
      {"NOTHING.WK1", 2, ""},
      {"--frobnicate", 1,
       "gridly: unknown option --frobnicate\nTry 'gridly --help' for more information.\n"},
  };
  for (const FullCase& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(command(std::string("\"$0\" ") + c.words + " > /dev/full 2> err.txt"), c.exitCode);
    EXPECT_EQ(file("err.txt"), c.errors);
  }
}

TEST_F(CliE2eTest, AReaderThatGoesAwayEndsTheUsageTextAsItEndsCat) {
  // gridly's own status and messages, whatever the pipe's reader does.
  const std::string gridly = "{ \"$0\" --help 2> err.txt; echo $? > status.txt; }";
  // A reader that has closed the pipe before gridly writes a byte.
  const std::string gone =
      "{ while [ ! -e gone ]; do sleep 0.05; done; \"$0\" --help 2> err.txt; echo $? > "
      "status.txt; } | { exec 0<&-; touch gone; }";
  struct ReaderCase {
    const char* name;
    std::string line;
    std::vector<std::string> statuses;  // any of them
    std::string errors;
  };
  const ReaderCase cases[] = {
      // Whether head has gone before the last line is written is up to the scheduler:
      // either all of it fitted into the pipe, or SIGPIPE ended gridly, as it ends cat.
      {"head -1", gridly + " | head -1 > first.txt", {"0\n", "141\n"}, ""},
      {"a reader gone", gone, {"141\n"}, ""},
      // With SIGPIPE ignored the write fails instead, and that is a failure to say.
      {"a reader gone, SIGPIPE ignored", "trap '' PIPE; " + gone, {"4\n"}, kRefusal},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(command("rm -f gone status.txt err.txt; " + c.line).has_value());
    const std::string status = file("status.txt");
    EXPECT_NE(std::find(c.statuses.begin(), c.statuses.end(), status), c.statuses.end()) << status;
    EXPECT_EQ(file("err.txt"), c.errors);
  }
  EXPECT_EQ(file("first.txt"), "Usage: gridly [OPTION]... [FILESPEC | @LISTFILE] [SWITCH]...\n");
}

TEST_F(CliE2eTest, TheVersionOnTheTerminalIsOneLineWhereTheCursorIs) {
  std::unique_ptr<ProgramShell> pane = shell();
  ASSERT_TRUE(pane->started());
  ASSERT_TRUE(
      pane->run({"-c", "echo before; \"$0\" --version; echo after", gridlyProgram()}, "/bin/sh"));
  EXPECT_EQ(pane->exitStatus(), 0);
  ASSERT_TRUE(pane->waitFor("after"));
  const std::vector<std::string> rows = pane->rows();
  size_t at = 0;
  while (at < rows.size() && rows[at] != "before") ++at;
  // Nothing was cleared: the command line and what it printed first are still there.
  ASSERT_LT(at + 2, rows.size()) << pane->screen();
  EXPECT_EQ(rows[0].rfind(ProgramShell::kPromptMark, 0), 0u) << pane->screen();
  EXPECT_EQ(rows[at + 1], "gridly 1.0") << pane->screen();
  EXPECT_EQ(rows[at + 2], "after") << pane->screen();
  expectTerminalRestored(*pane);
}

TEST_F(CliE2eTest, AFileToViewWithoutATerminalIsRefused) {
  EXPECT_EQ(command("\"$0\" REPORT.WK1 > out.txt 2> err.txt"), 1);
  EXPECT_EQ(file("out.txt"), std::string(kBannerLine) + "\n");
  EXPECT_EQ(file("err.txt"), kNotATerminal);
  // A file specification that matches nothing says so as ever, as plain lines.
  EXPECT_EQ(command("\"$0\" NOTHING.WK1 | cat > none.txt"), 0);  // cat's status
  EXPECT_EQ(file("none.txt"), std::string(kBannerLine) + "\nNo files found matching " +
                                  folder_.dosPath() + "\\NOTHING.WK1 file specification.\n" +
                                  "Say \"GRIDLY /?\" to get help.\n");
}

TEST_F(CliE2eTest, WithItsInputRedirectedTheViewerReadsTheKeysFromTheTerminal) {
  for (const char* line :
       {"exec \"$0\" REPORT.WK1 < /dev/null", "echo x | exec \"$0\" REPORT.WK1"}) {
    SCOPED_TRACE(line);
    std::unique_ptr<ProgramShell> pane = shell();
    ASSERT_TRUE(pane->started());
    ASSERT_TRUE(pane->run({"-c", line, gridlyProgram()}, "/bin/sh"));
    ASSERT_TRUE(pane->rowReads(25, infoLine_));
    EXPECT_TRUE(pane->statusAfter({"Down"}, "A2: 'A2"));
    EXPECT_TRUE(pane->statusAfter({"Right", "Right", "Right"}, "D2: fixed  20.5"));
    pane->keys({"Escape"});
    EXPECT_EQ(pane->exitStatus(), 0);
    ASSERT_TRUE(promptFollows(*pane, 24));
    expectTerminalRestored(*pane);
  }
}

TEST_F(CliE2eTest, TextAndCsvOfAFileGoToStandardOutput) {
  const std::string text = textOfCopy(kReportSheet.copyLines(0, kReportSheet.rows - 1, 0, 7));
  EXPECT_EQ(command("\"$0\" --text REPORT.WK1 > out.txt 2> err.txt"), 0);
  EXPECT_EQ(file("out.txt"), text);
  EXPECT_EQ(file("err.txt"), "");
  EXPECT_EQ(command("\"$0\" --csv report.wk1 | cat > out.csv"), 0);
  EXPECT_EQ(file("out.csv"), csvOf(kReportSheet));
  EXPECT_EQ(command("\"$0\" --csv REPORT.WK1 > out2.csv < /dev/null"), 0);
  EXPECT_EQ(file("out2.csv"), csvOf(kReportSheet));
}

TEST_F(CliE2eTest, AFileNamedAfterSeveralSwitchesIsTheOneWrittenOut) {
  // Another sheet beside it: writing the whole folder instead would show.
  ASSERT_TRUE(folder_.write("OTHER.WK1", KnownSheet{{4, 4}, 2}.bytes()));
  const std::string text = textOfCopy(kReportSheet.copyLines(0, kReportSheet.rows - 1, 0, 7));
  EXPECT_EQ(command("\"$0\" --text /-I /MONO /PNUL: REPORT.WK1 > out.txt 2> err.txt"), 0);
  EXPECT_EQ(file("out.txt"), text);
  EXPECT_EQ(file("err.txt"), "");
  EXPECT_EQ(command("\"$0\" /-I /MONO /PNUL: --csv REPORT.WK1 > out.csv 2> err.txt"), 0);
  EXPECT_EQ(file("out.csv"), csvOf(kReportSheet));
  EXPECT_EQ(file("err.txt"), "");
}

TEST_F(CliE2eTest, AnExportOnTheTerminalIsPlainLinesAndLeavesTheTerminalAlone) {
  const KnownSheet small{{4, 4, 4, 6, 4}, 3};
  ASSERT_TRUE(folder_.write("SMALL.WK1", small.bytes()));
  std::unique_ptr<ProgramShell> pane = shell();
  ASSERT_TRUE(pane->started());
  ASSERT_TRUE(pane->run({"--csv", "SMALL.WK1"}));
  EXPECT_EQ(pane->exitStatus(), 0);
  ASSERT_TRUE(pane->waitFor("A3,B3,C3,30.75,e3"));
  const std::vector<std::string> rows = pane->rows();
  size_t at = 0;
  while (at < rows.size() && rows[at] != "A1,B1,C1,10.25,e1") ++at;
  ASSERT_LT(at + 2, rows.size()) << pane->screen();
  EXPECT_EQ(rows[at + 1], "A2,B2,C2,20.5,e2");
  EXPECT_EQ(rows[at + 2], "A3,B3,C3,30.75,e3");
  // The command line that started it is still on the screen above: nothing was cleared.
  EXPECT_EQ(rows[0].rfind(ProgramShell::kPromptMark, 0), 0u) << pane->screen();
  expectTerminalRestored(*pane);
}

TEST_F(CliE2eTest, TheTextOfASampleIsWhatItsCopyHolds) {
  ASSERT_TRUE(copySample(folder_, "SALES.WK1", "SALES.WK1"));
  std::unique_ptr<ProgramShell> pane = shell();
  ASSERT_TRUE(pane->started());
  ASSERT_TRUE(pane->run({"SALES.WK1"}));
  ASSERT_TRUE(pane->rowReads(25, kSalesNarrowed));
  pane->keys({"M-d"});
  ASSERT_TRUE(pane->rowReads(25, "COPY <F>ile or <S>creen (F, S, or Esc)?"));
  pane->keys({"f"});
  ASSERT_TRUE(pane->rowReads(25, "Enter file name to write to?"));
  pane->text("COPY.TXT");
  pane->keys({"Enter"});
  ASSERT_TRUE(pane->waitFor("Max: H52"));
  pane->keys({"Escape"});
  ASSERT_EQ(pane->exitStatus(), 0);
  const std::optional<std::string> copy = folder_.read("COPY.TXT");
  ASSERT_TRUE(copy.has_value());
  ASSERT_GT(copy->size(), 50u * 202);

  EXPECT_EQ(command("\"$0\" --text SALES.WK1 > sales.txt"), 0);
  const std::string text = file("sales.txt");
  EXPECT_EQ(text, textOfCopy(*copy));
  EXPECT_EQ(text.rfind("Quarterly sales, first quarter 1993", 0), 0u) << text.substr(0, 200);

  EXPECT_EQ(command("\"$0\" --csv SALES.WK1 > sales.csv"), 0);
  const std::string csv = file("sales.csv");
  EXPECT_NE(csv.find("\nDate,Region,Product,Units,Price,Revenue,Disc.,Margin\n"), std::string::npos)
      << csv.substr(0, 400);
  EXPECT_NE(csv.find("\n1993-01-04,North,Paper A4,16,4.95,79.2,"), std::string::npos)
      << csv.substr(0, 400);
}

TEST_F(CliE2eTest, AFolderOfSeveralFiles) {
  const KnownSheet small{{4, 4, 4, 6, 4}, 3};
  ASSERT_TRUE(folder_.makeFolder("data"));
  ASSERT_TRUE(folder_.write("data/one.wk1", small.bytes()));
  ASSERT_TRUE(folder_.write("data/three.wk1", kReportSheet.bytes()));
  ASSERT_TRUE(folder_.write("data/two.wk1", "not a worksheet, only some text\n"));
  EXPECT_EQ(command("\"$0\" --text data > out.txt 2> err.txt"), 3);
  const std::string dataDos = folder_.dosPath() + "\\DATA";
  EXPECT_EQ(file("out.txt"), "==> " + dataDos + "\\ONE.WK1 <==\n" +
                                 textOfCopy(small.copyLines(0, 2, 0, 4)) + "\n==> " + dataDos +
                                 "\\THREE.WK1 <==\n" +
                                 textOfCopy(kReportSheet.copyLines(0, 29, 0, 7)) + "\n");
  EXPECT_EQ(file("err.txt"), "gridly: " + dataDos +
                                 "\\TWO.WK1: Invalid beginning of file.  Is this really a "
                                 "WKS/WK1 file?\n");

  EXPECT_EQ(command("\"$0\" --csv data > out.csv 2> err.txt"), 1);
  EXPECT_EQ(file("out.csv"), "");
  EXPECT_EQ(file("err.txt"), "gridly: --csv writes one file, but DATA gives 3 files\n");
  EXPECT_EQ(command("\"$0\" --csv data/ONE.WK1 > one.csv"), 0);
  EXPECT_EQ(file("one.csv"), csvOf(small));
}

TEST_F(CliE2eTest, TheRowSwitchPutsItsRowAtTheTop) {
  const KnownSheet tall{{10, 10, 10, 10, 10, 10, 10, 10}, 60};
  ASSERT_TRUE(folder_.write("TALL.WK1", tall.bytes()));
  struct RowCase {
    int paneRows;
    const char* word;
    int top;  // 0-based
    int shownRows;
  };
  const RowCase cases[] = {{25, "/20", 19, 21}, {50, "/20", 19, 21}, {25, "-99", 59, 1}};
  for (const RowCase& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " in " + std::to_string(c.paneRows) + " rows");
    std::unique_ptr<ProgramShell> pane = shell(80, c.paneRows);
    ASSERT_TRUE(pane->started());
    ASSERT_TRUE(pane->run({"TALL.WK1", c.word}));
    ASSERT_TRUE(pane->waitFor("Max: H60"));
    const std::string number = std::to_string(c.top + 1);
    ASSERT_TRUE(pane->rowReads(2, "A" + number + ": 'A" + number));
    for (int r = 0; r < c.shownRows; ++r) {
      EXPECT_EQ(pane->row(r + 4), screenRow(tall, c.top + r)) << r + 4;
    }
    // The cursor is on that row: one up scrolls by one.
    if (c.top > 0) {
      const std::string above = std::to_string(c.top);
      EXPECT_TRUE(pane->statusAfter({"Up"}, "A" + above + ": 'A" + above));
      EXPECT_EQ(pane->row(4), screenRow(tall, c.top - 1));
    }
    pane->keys({"Escape"});
    EXPECT_EQ(pane->exitStatus(), 0);
  }
}

TEST_F(CliE2eTest, AZephIniInTheUsersSettingsFolderChangesTheColours) {
  ASSERT_TRUE(folder_.makeFolder("conf"));
  ASSERT_TRUE(folder_.makeFolder("conf/gridly"));
  ASSERT_TRUE(folder_.write("conf/gridly/ZEPH.INI", "COLOR=142,153,157,143\n"));
  ASSERT_TRUE(folder_.makeFolder("home"));
  ASSERT_TRUE(folder_.makeFolder("home/.config"));
  ASSERT_TRUE(folder_.makeFolder("home/.config/gridly"));
  ASSERT_TRUE(folder_.write("home/.config/gridly/ZEPH.INI", "COLOR=142,153,157,143\n"));
  struct PlaceCase {
    std::string environment;
    int frameFg, frameBg, cellFg, cellBg;
  };
  const PlaceCase cases[] = {
      {"XDG_CONFIG_HOME='" + folder_.file("conf") + "' HOME=/nonexistent", 15, 3, 14, 2},
      {"XDG_CONFIG_HOME= HOME='" + folder_.file("home") + "'", 15, 3, 14, 2},
      // Neither: the built-in colours.
      {"XDG_CONFIG_HOME='" + folder_.file("none") + "' HOME=/nonexistent", 15, 1, 15, 0},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.environment);
    std::unique_ptr<ProgramShell> pane = shell();
    ASSERT_TRUE(pane->started());
    ASSERT_TRUE(
        pane->run({"-c", c.environment + " exec \"$0\" REPORT.WK1", gridlyProgram()}, "/bin/sh"));
    ASSERT_TRUE(pane->rowReads(25, infoLine_));
    ASSERT_TRUE(pane->statusAfter({"Down"}, "A2: 'A2"));
    EXPECT_TRUE(showsColours(*pane, c.frameFg, c.frameBg, c.cellFg, c.cellBg));
    pane->keys({"Escape"});
    EXPECT_EQ(pane->exitStatus(), 0);
  }
}

}  // namespace
}  // namespace gridly::e2e
