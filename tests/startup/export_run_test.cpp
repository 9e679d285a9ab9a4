#include "startup/export_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "startup/gnu_usage.h"
#include "startup/named_sheet.h"
#include "startup/startup.h"
#include "support/plain_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

const char kHint[] = "Say \"GRIDLY /?\" to get help.\n";

// Each command tail run on a fresh program whose C:\DATA\A.WK1 holds `bytes`, and what it
// writes to standard output.
void expectWritten(const std::string& bytes,
                   const std::vector<std::pair<const char*, const char*>>& cases) {
  for (const auto& [tail, written] : cases) {
    PlainProgram fresh;
    fresh.files.setCurrentDir("C:\\DATA");
    fresh.files.addFile("C:\\DATA\\A.WK1", bytes);
    EXPECT_EQ(runGridly(fresh.program, tail), 0) << tail;
    EXPECT_EQ(fresh.output(), written) << tail;
  }
}

class ExportRunTest : public ::testing::Test {
 protected:
  ExportRunTest() { t.files.setCurrentDir("C:\\DATA"); }
  void add(const std::string& name) { t.files.addFile("C:\\DATA\\" + name, namedSheet(name)); }
  int run(const std::string& tail) { return runGridly(t.program, tail); }

  PlainProgram t;
};

TEST_F(ExportRunTest, OneFileAsTextHasNoHeadingAndNothingElseOnEitherStream) {
  add("A.WK1");
  EXPECT_EQ(run("--text a.wk1"), 0);
  EXPECT_EQ(t.output(), namedText("A.WK1"));
  EXPECT_EQ(t.errors(), "");  // no banner, no loading lines
}

TEST_F(ExportRunTest, SeveralFilesAsTextEachAfterItsNameAndBeforeABlankLine) {
  for (const char* tail : {"--text", "--text *.wk?", "--text c:\\data"}) {
    PlainProgram fresh;
    fresh.files.setCurrentDir("C:\\DATA");
    for (const char* name : {"A.WK1", "B.WK1", "C.WKS"}) {
      fresh.files.addFile(std::string("C:\\DATA\\") + name, namedSheet(name));
    }
    EXPECT_EQ(runGridly(fresh.program, tail), 0) << tail;
    EXPECT_EQ(fresh.output(), "==> C:\\DATA\\A.WK1 <==\n" + namedText("A.WK1") +
                                  "\n==> C:\\DATA\\B.WK1 <==\n" + namedText("B.WK1") +
                                  "\n==> C:\\DATA\\C.WKS <==\n" + namedText("C.WKS") + "\n")
        << tail;
    EXPECT_EQ(fresh.errors(), "") << tail;
  }
}

TEST_F(ExportRunTest, AListFileNamesItsFilesAsWritten) {
  add("A.WK1");
  add("B.WK1");
  t.files.addFile("C:\\DATA\\LIST.TXT", "b.wk1\r\nnothere.wk1\r\nA.WK1\r\n");
  EXPECT_EQ(run("--text @list.txt"), 0);
  EXPECT_EQ(t.output(), "==> b.wk1 <==\n" + namedText("B.WK1") + "\n==> A.WK1 <==\n" +
                            namedText("A.WK1") + "\n");
}

TEST_F(ExportRunTest, AFileThatIsNoWorksheetIsReportedAfterTheOthersAreWritten) {
  add("A.WK1");
  t.files.addFile("C:\\DATA\\B.WK1", WorksheetWriter().bof(0x0407).eof().bytes());
  t.files.addFile("C:\\DATA\\C.WK1", "This is a text file, not a sheet.\n");
  add("D.WK1");
  t.files.addFile("C:\\DATA\\E.WK1", namedSheet("E.WK1"));
  t.files.makeUnreadable("C:\\DATA\\E.WK1");
  EXPECT_EQ(run("--text *.wk1"), kExitFileNotExported);
  EXPECT_EQ(t.output(), "==> C:\\DATA\\A.WK1 <==\n" + namedText("A.WK1") +
                            "\n==> C:\\DATA\\D.WK1 <==\n" + namedText("D.WK1") + "\n");
  EXPECT_EQ(t.errors(),
            "gridly: C:\\DATA\\B.WK1: Invalid file version.  Has to be WKS/WK1/Symphony file\n"
            "gridly: C:\\DATA\\C.WK1: Invalid beginning of file.  Is this really a WKS/WK1 file?\n"
            "gridly: C:\\DATA\\E.WK1: The file could not be read\n");
}

// A file of no bytes, or a worksheet cut before its first record is whole, is no worksheet:
// neither export writes anything for it, and the run ends with 3.
TEST_F(ExportRunTest, AnEmptyOrTinyFileIsNoWorksheet) {
  const std::string whole = namedSheet("A.WK1");
  for (const char* mode : {"--csv", "--text"}) {
    for (size_t length = 0; length <= 6; ++length) {
      PlainProgram fresh;
      fresh.files.setCurrentDir("C:\\DATA");
      fresh.files.addFile("C:\\DATA\\A.WK1", whole.substr(0, length));
      const std::string what = std::string(mode) + " of " + std::to_string(length) + " bytes";
      if (length == 6) {
        // The BOF record alone: a worksheet without a cell.
        EXPECT_EQ(runGridly(fresh.program, std::string(mode) + " a.wk1"), 0) << what;
        EXPECT_EQ(fresh.errors(), "") << what;
        continue;
      }
      EXPECT_EQ(runGridly(fresh.program, std::string(mode) + " a.wk1"), kExitFileNotExported)
          << what;
      EXPECT_EQ(fresh.output(), "") << what;
      EXPECT_EQ(fresh.errors(),
                "gridly: C:\\DATA\\A.WK1: Invalid beginning of file.  Is this really a WKS/WK1 "
                "file?\n")
          << what;
    }
  }
}

// A file that writes A1 more often than the largest sheet has cells, then B1: every record
// of A1 replaces the one before it, and B1 still finds room for its label.
TEST_F(ExportRunTest, ACellWrittenOverAndOverLeavesRoomForTheNext) {
  WorksheetWriter w;
  w.bof().range(0, 0, 1, 0);
  constexpr int kTimes = 256 * 8192 + 1;
  for (int i = 0; i < kTimes; ++i) w.label(0, 0, "'" + std::to_string(i));
  t.files.addFile("C:\\DATA\\A.WK1", w.label(1, 0, "'LAST").eof().bytes());
  EXPECT_EQ(run("--csv a.wk1"), 0);
  EXPECT_EQ(t.output(), "2097152,LAST\n");
  EXPECT_EQ(t.errors(), "");
}

// A label some other program wrote without a prefix keeps its whole text in --csv and with
// /ALL; --text by default writes the sheet as the default mode shows it, without that label.
TEST_F(ExportRunTest, ALabelWithoutPrefixKeepsItsWholeText) {
  const std::string bytes = WorksheetWriter()
                                .bof()
                                .range(0, 0, 1, 0)
                                .label(0, 0, "whole")
                                .label(1, 0, "'x")
                                .eof()
                                .bytes();
  expectWritten(bytes, {
                           {"--csv a.wk1", "whole,x\n"},
                           {"--text a.wk1 /ALL", "whole   x\n"},
                           {"--text a.wk1", "        x\n"},
                       });
}

// The exports lose nothing of the columns a file hides: --csv writes their cells, --text
// writes them at the widths the file gives them, as the viewer shows them after Alt-H.
TEST_F(ExportRunTest, TheColumnsAFileHidesAreWrittenToo) {
  const std::string bytes = WorksheetWriter()
                                .bof()
                                .range(0, 0, 2, 0)
                                .window1(formats::kGeneral)
                                .hiddenColumns({1})
                                .label(0, 0, "'a")
                                .label(1, 0, "'hidden")
                                .integer(2, 0, 7, formats::kGeneral)
                                .eof()
                                .bytes();
  expectWritten(bytes, {
                           {"--csv a.wk1", "a,hidden,7\n"},
                           {"--text a.wk1 /ALL", "a        hidden           7\n"},
                           {"--text a.wk1", "a       hidden         7\n"},
                       });
}

// A cell in the default format is written as the screen shows it: with /ALL in the sheet's
// default format, and a formula of a sheet whose default is text as its formula, which
// the export keeps for it though it keeps no other formula.
TEST_F(ExportRunTest, DefaultFormatCellsAreWrittenInTheSheetsDefault) {
  const std::string plus = FormulaCode().cell(0, 0).integer(1).op(0x09).end().bytes();
  const auto sheet = [&](uint8_t defaultFormat) {
    return WorksheetWriter()
        .bof()
        .range(0, 0, 1, 0)
        .window1(defaultFormat)
        .integer(0, 0, 70)
        .formulaWithCode(1, 0, 71, plus)
        .eof()
        .bytes();
  };
  struct Case {
    uint8_t defaultFormat;
    const char* tail;
    const char* written;
  };
  const Case cases[] = {
      // WINDOW1's width, 9, with /ALL; the formula's result is a number, which general
      // shows with one place.
      {0x71, "--text a.wk1 /ALL", "       70     71.0\n"},
      {0x71, "--text a.wk1", "    70.0\n"},
      {0x42, "--text a.wk1 /ALL", "    70.00    71.00\n"},
      {0x75, "--text a.wk1 /ALL", "       70+$A$1+1\n"},
      {0x75, "--csv a.wk1", "70,71\n"},
  };
  for (const Case& c : cases) {
    PlainProgram fresh;
    fresh.files.setCurrentDir("C:\\DATA");
    fresh.files.addFile("C:\\DATA\\A.WK1", sheet(c.defaultFormat));
    EXPECT_EQ(runGridly(fresh.program, c.tail), 0) << c.tail;
    EXPECT_EQ(fresh.output(), c.written) << c.tail << ", default " << int{c.defaultFormat};
  }
}

// A Symphony 1.0 file is a worksheet to both exports: --text writes it with the default
// cut, as it writes the other releases, and CSV whole.
TEST_F(ExportRunTest, BothExportsReadSymphonyFiles) {
  WorksheetWriter symphony;
  symphony.bof(0x0405)
      .range(0, 0, 29, 99)
      .label(0, 0, "'Symphony")
      .number(1, 1, 12.5, formats::fixed(2));
  symphony.label(25, 99, "'past the cut");
  t.files.addFile("C:\\DATA\\S.WR1", symphony.eof().bytes());
  EXPECT_EQ(run("--text s.wr1"), 0);
  // 30 columns by 100 rows: cut to A1..T100 (2000 cells), so Z100 is not written.
  const std::string text = t.output();
  EXPECT_EQ(text.substr(0, 30),
            "Symphony\n" + std::string(8, ' ') + "   12.50\n" + std::string(4, '\n'));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 100) << text;
  EXPECT_EQ(text.find("past the cut"), std::string::npos);
  EXPECT_EQ(t.errors(), "");

  PlainProgram csv;
  csv.files.setCurrentDir("C:\\DATA");
  csv.files.addFile("C:\\DATA\\S.WR1", symphony.bytes());
  EXPECT_EQ(runGridly(csv.program, "--csv s.wr1"), 0);
  EXPECT_TRUE(csv.output().ends_with("\n" + std::string(25, ',') + "past the cut\n"))
      << csv.output().substr(csv.output().size() - 40);
  EXPECT_EQ(csv.errors(), "");
}

TEST_F(ExportRunTest, AFileCutInsideARecordIsWrittenWithAWarning) {
  std::string bytes = namedSheet("A.WK1");
  bytes.resize(bytes.size() - 3);  // the EOF record loses its end
  bytes += WorksheetWriter().record(15, std::string(20, 'x')).bytes().substr(0, 10);
  t.files.addFile("C:\\DATA\\A.WK1", bytes);
  EXPECT_EQ(run("--csv a.wk1"), 0);
  EXPECT_EQ(t.output(), namedCsv("A.WK1"));
  EXPECT_EQ(t.errors(),
            "gridly: C:\\DATA\\A.WK1: File ends inside a record; that record is ignored\n");
}

TEST_F(ExportRunTest, CsvWritesOneFileWithEveryCell) {
  add("A.WK1");
  EXPECT_EQ(run("--csv a.wk1"), 0);
  EXPECT_EQ(t.output(), namedCsv("A.WK1"));
  EXPECT_EQ(t.errors(), "");
  EXPECT_TRUE(t.program.options.showAll);
}

TEST_F(ExportRunTest, CsvOfSeveralFilesIsAnErrorAndWritesNothing) {
  struct ManyCase {
    const char* tail;
    const char* message;
  };
  const ManyCase cases[] = {
      {"--csv *.wk1", "gridly: --csv writes one file, but *.WK1 gives 2 files\n"},
      {"--csv", "gridly: --csv writes one file, but the current folder gives 2 files\n"},
      {"--csv @list.txt", "gridly: --csv writes one file, but @LIST.TXT gives 2 files\n"},
  };
  for (const ManyCase& c : cases) {
    PlainProgram fresh;
    fresh.files.setCurrentDir("C:\\DATA");
    fresh.files.addFile("C:\\DATA\\A.WK1", namedSheet("A.WK1"));
    fresh.files.addFile("C:\\DATA\\B.WK1", namedSheet("B.WK1"));
    fresh.files.addFile("C:\\DATA\\LIST.TXT", "A.WK1\nA.WK1\n");
    EXPECT_EQ(runGridly(fresh.program, c.tail), 1) << c.tail;
    EXPECT_EQ(fresh.output(), "") << c.tail;
    EXPECT_EQ(fresh.errors(), c.message) << c.tail;
  }
}

TEST_F(ExportRunTest, TheFileListsMessagesGoToStandardErrorAndNothingFoundIsTwo) {
  struct EmptyCase {
    const char* tail;
    std::string message;
  };
  const EmptyCase cases[] = {
      {"--csv x.wk1", "No files found matching C:\\DATA\\X.WK1 file specification.\n"},
      {"--text", "Since no file specification made, looked for *.WK* without success\n"},
      {"--text @none.txt", "Could not find NONE.TXT\n"},
      {"--csv @empty.txt", "Could not find any files specified in EMPTY.TXT\n"},
  };
  for (const EmptyCase& c : cases) {
    PlainProgram p;
    p.files.setCurrentDir("C:\\DATA");
    p.files.addFile("C:\\DATA\\EMPTY.TXT", "gone.wk1\n");
    EXPECT_EQ(runGridly(p.program, c.tail), 2) << c.tail;
    EXPECT_EQ(p.output(), "") << c.tail;
    EXPECT_EQ(p.errors(), c.message + kHint) << c.tail;
  }
}

TEST_F(ExportRunTest, ZephIniIsReadAndItsLinesAreMessagesWithoutAPause) {
  add("A.WK1");
  t.files.addFile("C:\\ZEPH.INI", "PORT=LPT2:\nNONSENSE\n");
  const double before = t.clock.secondsSinceMidnight();
  EXPECT_EQ(run("--text a.wk1"), 0);
  EXPECT_EQ(t.output(), namedText("A.WK1"));
  EXPECT_EQ(t.errors(), "Using C:\\ZEPH.INI...\nInvalid record type in ZEPH.INI: NONSENSE\n");
  EXPECT_EQ(t.program.printer.port, "LPT2:");
  EXPECT_EQ(t.clock.secondsSinceMidnight(), before);
}

TEST_F(ExportRunTest, WordsThatEndTheProgramPrintAsTheyWould) {
  // The usage text that was asked for is the output; mistakes are messages.
  EXPECT_EQ(run("--text --help"), 0);
  EXPECT_EQ(t.output().rfind("Usage: gridly [OPTION]...", 0), 0u) << t.output();
  EXPECT_EQ(t.output().find("worksheet viewer"), std::string::npos);  // no banner
  EXPECT_EQ(t.errors(), "");
  PlainProgram dos;
  EXPECT_EQ(runGridly(dos.program, "--text /?"), 0);
  EXPECT_EQ(dos.output().rfind("GRIDLY 1.0, Copyright", 0), 0u) << dos.output();
  EXPECT_EQ(dos.errors(), "");

  PlainProgram twice;
  EXPECT_EQ(runGridly(twice.program, "--csv a.wk1 b.wk1"), 1);
  EXPECT_EQ(twice.output(), "");
  EXPECT_EQ(twice.errors().rfind("Unexpected parameter \"B.WK1\"\nGRIDLY 1.0, Copyright", 0), 0u)
      << twice.errors();
}

TEST_F(ExportRunTest, AnOutputThatFailsStopsTheRun) {
  add("A.WK1");
  add("B.WK1");
  t.out.failAfter(10);
  EXPECT_EQ(run("--text"), kExitOutputFailed);
  EXPECT_EQ(t.errors(), "gridly: standard output could not be written\n");
  EXPECT_EQ(t.output(), "==> C:\\DAT");
}

TEST_F(ExportRunTest, TextIsUtf8OnlyInAUtf8Locale) {
  for (bool utf8 : {true, false}) {
    PlainProgram p(utf8);
    p.files.addFile("C:\\CAF\x82.WK1", WorksheetWriter()
                                           .bof()
                                           .range(0, 0, 0, 0)
                                           .label(0, 0, "'Caf\x82 \xC9\xCD\xBB")
                                           .eof()
                                           .bytes());
    p.files.addFile("C:\\B.WK1", namedSheet("B.WK1"));
    EXPECT_EQ(runGridly(p.program, "--text *.wk1"), 0);
    const std::string expected =
        utf8 ? "==> C:\\B.WK1 <==\n" + namedText("B.WK1") + "\n==> C:\\CAFÉ.WK1 <==\nCafé ╔═╗\n\n"
             : "==> C:\\B.WK1 <==\n" + namedText("B.WK1") +
                   "\n==> C:\\CAF\x90.WK1 <==\nCaf\x82 \xC9\xCD\xBB\n\n";
    EXPECT_EQ(p.output(), expected) << utf8;
  }
}

// Without a terminal on standard output the viewer cannot start; what would have been
// printed instead of it still is, as plain lines.
class PlainRunTest : public ExportRunTest {};

TEST_F(PlainRunTest, TheUsageTextIsPlainLines) {
  EXPECT_EQ(run("/?"), 0);
  EXPECT_EQ(t.output().rfind(std::string(kBannerLine) + "\nGRIDLY 1.0, Copyright", 0), 0u);
  EXPECT_NE(t.output().find("\n  GRIDLY [ filespec | @filename ] [ /row ] [ /Pport ] [ /-I ] \n"),
            std::string::npos);
  EXPECT_EQ(t.output().substr(t.output().size() - 68),
            "\nOnce you're in the program, press F1 to see a list of key options.\n");
  EXPECT_EQ(t.errors(), "");
}

TEST_F(PlainRunTest, TheVersionIsOneLine) {
  EXPECT_EQ(run("--version"), 0);
  EXPECT_EQ(t.output(), "gridly 1.0\n");
  EXPECT_EQ(t.errors(), "");
}

TEST_F(PlainRunTest, AFileToViewEndsWithOneAndAMessage) {
  for (const char* tail : {"a.wk1", "", "@list.txt"}) {
    PlainProgram p;
    p.files.setCurrentDir("C:\\DATA");
    p.files.addFile("C:\\DATA\\A.WK1", namedSheet("A.WK1"));
    p.files.addFile("C:\\DATA\\LIST.TXT", "A.WK1\n");
    EXPECT_EQ(runGridly(p.program, tail), 1) << tail;
    EXPECT_EQ(p.output(), std::string(kBannerLine) + "\n") << tail;  // no loading line
    EXPECT_EQ(p.errors(), "gridly: standard output is not a terminal (use --text or --csv)\n")
        << tail;
    EXPECT_EQ(p.files.readOpenings("C:\\DATA\\A.WK1"), 0) << tail;
  }
}

TEST_F(PlainRunTest, MessagesInsteadOfTheViewerAreOnStandardOutput) {
  struct MessageCase {
    const char* tail;
    std::string lines;
    int exitCode;
  };
  const MessageCase cases[] = {
      {"x.wk1",
       std::string("No files found matching C:\\DATA\\X.WK1 file specification.\n") + kHint, 2},
      {"",
       std::string("Since no file specification made, looked for *.WK* without success\n") + kHint,
       0},
  };
  for (const MessageCase& c : cases) {
    PlainProgram p;
    p.files.setCurrentDir("C:\\DATA");
    EXPECT_EQ(runGridly(p.program, c.tail), c.exitCode) << c.tail;
    EXPECT_EQ(p.output(), std::string(kBannerLine) + "\n" + c.lines) << c.tail;
    EXPECT_EQ(p.errors(), "") << c.tail;
  }
}

// The Linux words as GNU programs answer them: --help and --version on standard output,
// an unknown option and its hint on standard error, never the banner.
TEST_F(PlainRunTest, TheLinuxWordsAnswerAsGnuProgramsDo) {
  std::string usage;
  for (const std::string& line : gnuUsageLines()) usage += line + "\n";
  const struct {
    const char* tail;
    std::string output;
    std::string errors;
    int exitCode;
  } cases[] = {
      {"--help", usage, "", 0},
      {"-h", usage, "", 0},
      {"a.wk1 /MONO --help", usage, "", 0},
      {"--version", "gridly 1.0\n", "", 0},
      {"--frob", "", "gridly: unknown option --frob\nTry 'gridly --help' for more information.\n",
       1},
      {"--text --frob", "",
       "gridly: unknown option --frob\nTry 'gridly --help' for more information.\n", 1},
  };
  for (const auto& c : cases) {
    PlainProgram p;
    EXPECT_EQ(runGridly(p.program, c.tail), c.exitCode) << c.tail;
    EXPECT_EQ(p.output(), c.output) << c.tail;
    EXPECT_EQ(p.errors(), c.errors) << c.tail;
  }
}

TEST(ExportPlanTest, TheListDecidesWhetherAndHowTheFilesAreWritten) {
  using F = ExportFormat;
  const struct {
    F format;
    int fileCount;
    int exitCode;  // the list's own
    bool proceed, headed;
    std::string error;
    int planned;
    bool eachItsOwn = false;  // --output-dir
  } cases[] = {
      {F::Text, 0, 0, false, false, "", kExitNothingFound},
      {F::Csv, 0, 0, false, false, "", kExitNothingFound},
      {F::Text, 0, 2, false, false, "", 2},
      {F::Text, 1, 0, true, false, "", 0},
      {F::Text, 3, 0, true, true, "", 0},
      {F::Csv, 1, 0, true, false, "", 0},
      {F::Csv, 2, 0, false, false, "gridly: --csv writes one file, but @LIST gives 2 files", 1},
      {F::Xlsx, 0, 0, false, false, "", kExitNothingFound},
      {F::Xlsx, 1, 0, true, false, "", 0},
      {F::Xlsx, 2, 0, false, false, "gridly: --xlsx writes one file, but @LIST gives 2 files", 1},
      // Each file its own output: any number of them.
      {F::Xlsx, 2, 0, true, true, "", 0, true},
      {F::Csv, 5, 0, true, true, "", 0, true},
      {F::Xlsx, 0, 2, false, false, "", 2, true},
  };
  for (const auto& c : cases) {
    const ExportPlan plan = planExport(c.format, c.fileCount, c.exitCode, "@LIST", c.eachItsOwn);
    const std::string label = std::to_string(c.fileCount) + " files";
    EXPECT_EQ(plan.proceed, c.proceed) << label;
    EXPECT_EQ(plan.headed, c.headed) << label;
    EXPECT_EQ(plan.error, c.error) << label;
    EXPECT_EQ(plan.exitCode, c.planned) << label;
  }
  StartupOptions options;
  EXPECT_EQ(namedFiles(options), "the current folder");
  options.fileSpec = "*.WK1";
  options.fileSpecGiven = true;
  EXPECT_EQ(namedFiles(options), "*.WK1");
  options.listFile = "LIST";
  EXPECT_EQ(namedFiles(options), "@LIST");
  EXPECT_EQ(exportHeading("C:\\WORK\\A.WK1"), "==> C:\\WORK\\A.WK1 <==");
}

}  // namespace
}  // namespace gridly
