#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/test_program.h"

namespace gridly {
namespace {

// What the program writes with the console operations, row by row: the cells written in the
// test's colours, so that trailing blanks count and untouched cells do not.
constexpr uint8_t kWrittenAttr = 0x1E;

std::vector<std::string> writtenLines(const TestProgram& test) {
  std::vector<std::string> lines;
  for (int r = 1; r <= test.screen.lines(); ++r) {
    std::string line;
    for (int c = 1; c <= TextScreen::kColumns && test.attr(r, c) == kWrittenAttr; ++c) {
      line.push_back(static_cast<char>(test.screen.readScreenChar(r, c)));
    }
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Only the rows of the usage text that the program wrote (the empty line 17 writes nothing).
const std::vector<std::string> kUsage = {
    "GRIDLY 1.0, Copyright (C) 2026 The GRIDLY developers  Command syntax:",
    "  GRIDLY [ filespec | @filename ] [ /row ] [ /Pport ] [ /-I ] ",
    "    [ /MONO | /-MONO | /COLOR | /-COLOR ] [ /? ]",
    "where:",
    "  filespec is the name of the file you want to view.  Can include drive",
    "         and path information if desired.  Defaults to every *.WK* file",
    "         in the default subdirectory",
    "  /row   says to put the given row number at the top of the screen.",
    "         Defaults to /1",
    "  /Pport is the printer location.  Normally Defaults to /PLPT1: ",
    "         Default can be overwritten by TWEAKER.EXE or ZEPH.INI file",
    "  /-I    skip reading ZEPH.INI file if one found (see ZEPHINIT.DOC)",
    "  /MONO or /-COLOR  forces monochrome mode",
    "  /-MONO or /COLOR  switches to color mode and is typically the default,",
    "         TWEAKER-able",
    "  /? or /HELP or HELP gives you this syntactical help",
    "",
    "Once you're in the program, press F1 to see a list of key options.",
};

struct Expected {
  std::string fileSpec = "*.WK*";
  bool fileSpecGiven = false;
  std::string listFile;
  bool monochrome = false;
  std::string port = "LPT1:";
  bool skipConfigFile = false;
  int topRowSwitch = 1;
  bool topRowGiven = false;
};

struct OptionsCase {
  const char* tail;
  Expected expected;
};

Expected spec(std::string fileSpec) {
  Expected e;
  e.fileSpec = std::move(fileSpec);
  e.fileSpecGiven = true;
  return e;
}
Expected mono(bool on) {
  Expected e;
  e.monochrome = on;
  return e;
}
Expected port(std::string name) {
  Expected e;
  e.port = std::move(name);
  return e;
}
Expected row(int number) {
  Expected e;
  e.topRowSwitch = number;
  e.topRowGiven = true;
  return e;
}
Expected list(std::string name) {
  Expected e;
  e.listFile = std::move(name);
  return e;
}
Expected skip() {
  Expected e;
  e.skipConfigFile = true;
  return e;
}

void expectOptions(const std::optional<StartupOptions>& got, const Expected& want,
                   const std::string& label) {
  ASSERT_TRUE(got.has_value()) << label;
  EXPECT_EQ(got->fileSpec, want.fileSpec) << label;
  EXPECT_EQ(got->fileSpecGiven, want.fileSpecGiven) << label;
  EXPECT_EQ(got->listFile, want.listFile) << label;
  EXPECT_EQ(got->monochrome, want.monochrome) << label;
  EXPECT_EQ(got->port, want.port) << label;
  EXPECT_EQ(got->skipConfigFile, want.skipConfigFile) << label;
  EXPECT_EQ(got->topRowSwitch, want.topRowSwitch) << label;
  EXPECT_EQ(got->topRowGiven, want.topRowGiven) << label;
}

TEST(CommandLineTest, ReadsWordsWithTheShippedDefaults) {
  const OptionsCase cases[] = {
      {"", {}},
      {"   ", {}},
      {"/MONO", mono(true)},
      {"/mono", mono(true)},
      {"-MONO", mono(true)},
      {"/-COLOR", mono(true)},
      {"/MONO /COLOR", mono(false)},
      {"/COLOR /MONO", mono(true)},
      {"--MONO", mono(false)},  // "-" becomes "/": "/-MONO"
      {"/MONO /-MONO", mono(false)},
      {"-I", spec("/I")},
      {"/-I", skip()},
      {"--I", skip()},
      {"@", {}},
      {"@LIST.TXT", list("LIST.TXT")},
      {"@first @second", list("SECOND")},
      {"/P", port("")},
      {"/PLPT2:", port("LPT2:")},
      {"/print", port("RINT")},
      {"-PCOM1:", port("COM1:")},
      {"/12", row(12)},
      {"/12A", row(12)},
      {"-7", row(7)},
      {"/+3", row(3)},
      {"/2.5", row(3)},
      {"/1E2", row(100)},
      {"/1E", row(1)},
      {"/.4", row(1)},
      {"/99999", row(32767)},
      {"/0", spec("/0")},
      {"/-5", spec("/-5")},
      {"/A", spec("/A")},
      {"/.", spec("/.")},
      {".", {}},
      {"***", {}},
      {"** sales.wk1", spec("SALES.WK1")},
      {"*.WK1", spec("*.WK1")},
      {"/?X", spec("/?X")},
      {"HELPME", spec("HELPME")},
      {"a.wk1 . /5",
       [] {
         Expected e = spec("A.WK1");
         e.topRowSwitch = 5;
         e.topRowGiven = true;
         return e;
       }()},
      {"  /MONO     /-I  ",
       [] {
         Expected e = skip();
         e.monochrome = true;
         return e;
       }()},
      {"A\tB.WK1", spec("A\tB.WK1")},
      {"X.WK1 /MONO /-I /P2 /PNEVER HELP",
       [] {  // words 5 and on are dropped
         Expected e = spec("X.WK1");
         e.monochrome = true;
         e.skipConfigFile = true;
         e.port = "2";
         return e;
       }()},
  };
  for (const OptionsCase& c : cases) {
    TestProgram test;
    expectOptions(parseCommandLine(test.program, c.tail), c.expected,
                  std::string("tail \"") + c.tail + "\"");
    EXPECT_EQ(test.program.exitCode, 0) << c.tail;
    EXPECT_EQ(test.row(1).find_first_not_of(' '), std::string::npos) << c.tail;
  }
}

TEST(CommandLineTest, RewrittenDefaultsActLikeTypedWords) {
  struct FieldCase {
    const char* field;
    const char* tail;
    Expected expected;
  };
  Expected monoSkip = skip();
  monoSkip.monochrome = true;
  Expected colourSkip = skip();
  Expected monoSkipSpec = monoSkip;
  monoSkipSpec.fileSpec = "A.WK1";
  monoSkipSpec.fileSpecGiven = true;
  const FieldCase cases[] = {
      {"/MONO /-I         ", "", monoSkip},
      {"/MONO /-I ********", "", monoSkip},
      {"/MONO /-I ********", "/COLOR", colourSkip},
      {"/MONO /-I ********", "a.wk1", monoSkipSpec},
      {"                  ", "", {}},
      {"******************", "", {}},
      {"/PCOM2: /5        ", "",
       [] {
         Expected e = port("COM2:");
         e.topRowSwitch = 5;
         e.topRowGiven = true;
         return e;
       }()},
      // Seven words in the field leave no room for the user's.
      {"/1 /2 /3 /4 /5 /6 ", "/7 X.WK1", row(7)},
      {"/1 /2 /3 /4 /5 /6 /7", "X.WK1", row(7)},
  };
  for (const FieldCase& c : cases) {
    TestProgram test;
    expectOptions(parseCommandLineWith(test.program, c.field, c.tail), c.expected,
                  std::string("field \"") + c.field + "\" tail \"" + c.tail + "\"");
  }
}

// /ALL turns on everything the file holds; whether the user typed it or the program file
// stores it decides whether ZEPH.INI may turn it off again.
TEST(CommandLineTest, AllShowsEverythingAndSaysWhereItCameFrom) {
  struct AllCase {
    const char* field;
    const char* tail;
    bool showAll;
    bool typed;
    const char* fileSpec;
  };
  const AllCase cases[] = {
      {"/-MONO /PLPT1: ***", "", false, false, "*.WK*"},
      {"/-MONO /PLPT1: ***", "/ALL", true, true, "*.WK*"},
      {"/-MONO /PLPT1: ***", "/all", true, true, "*.WK*"},
      {"/-MONO /PLPT1: ***", "-ALL", true, true, "*.WK*"},
      {"/-MONO /PLPT1: ***", "SALES.WK1 /ALL", true, true, "SALES.WK1"},
      {"/-MONO /PLPT1: ***", "/ALLX", false, false, "/ALLX"},
      {"/-MONO /PLPT1: ***", "ALL", false, false, "ALL"},
      {"/ALL **************", "", true, false, "*.WK*"},
      {"/ALL **************", "a.wk1", true, false, "A.WK1"},
      {"/ALL **************", "/ALL", true, true, "*.WK*"},
      {"  /MONO /ALL      ", "", true, false, "*.WK*"},
      // Seven words at most: an /ALL typed as the eighth is dropped like any word there.
      {"/MONO /-I /P1 /P2 ", "/P3 /P4 /P5 /ALL", false, false, "*.WK*"},
  };
  for (const AllCase& c : cases) {
    TestProgram test;
    const std::string label = std::string("field \"") + c.field + "\" tail \"" + c.tail + "\"";
    const std::optional<StartupOptions> got = parseCommandLineWith(test.program, c.field, c.tail);
    ASSERT_TRUE(got.has_value()) << label;
    EXPECT_EQ(got->showAll, c.showAll) << label;
    EXPECT_EQ(got->showAllTyped, c.typed) << label;
    EXPECT_EQ(got->fileSpec, c.fileSpec) << label;
  }
}

// /FIT gives the screen the window's size; like /ALL, a typed /FIT stands against ZEPH.INI.
TEST(CommandLineTest, FitTakesTheWindowAndSaysWhereItCameFrom) {
  struct FitCase {
    const char* field;
    const char* tail;
    bool fit;
    bool typed;
    bool showAll;
    const char* fileSpec;
  };
  const FitCase cases[] = {
      {"/-MONO /PLPT1: ***", "", false, false, false, "*.WK*"},
      {"/-MONO /PLPT1: ***", "/FIT", true, true, false, "*.WK*"},
      {"/-MONO /PLPT1: ***", "-fit", true, true, false, "*.WK*"},
      {"/-MONO /PLPT1: ***", "SALES.WK1 /FIT /ALL", true, true, true, "SALES.WK1"},
      {"/-MONO /PLPT1: ***", "/FITS", false, false, false, "/FITS"},
      {"/-MONO /PLPT1: ***", "FIT", false, false, false, "FIT"},
      {"/FIT /ALL *********", "", true, false, true, "*.WK*"},
      {"/FIT /ALL *********", "a.wk1 /FIT", true, true, true, "A.WK1"},
      // Seven words at most: a /FIT typed as the eighth is dropped like any word there.
      {"/MONO /-I /P1 /P2 ", "/P3 /P4 /P5 /FIT", false, false, false, "*.WK*"},
  };
  for (const FitCase& c : cases) {
    TestProgram test;
    const std::string label = std::string("field \"") + c.field + "\" tail \"" + c.tail + "\"";
    const std::optional<StartupOptions> got = parseCommandLineWith(test.program, c.field, c.tail);
    ASSERT_TRUE(got.has_value()) << label;
    EXPECT_EQ(got->fitWindow, c.fit) << label;
    EXPECT_EQ(got->fitWindowTyped, c.typed) << label;
    EXPECT_EQ(got->showAll, c.showAll) << label;
    EXPECT_EQ(got->fileSpec, c.fileSpec) << label;
  }
}

TEST(CommandLineTest, HelpPrintsTheUsageTextAndEndsWithoutAnExitCode) {
  const char* const tails[] = {"/?",   "-?",         "/HELP",      "-HELP",
                               "help", "HELP X.WK1", "/MONO HELP", "X.WK1 /-I HELP Y.WK1"};
  for (const char* tail : tails) {
    TestProgram test;
    test.screen.setColors(14, 1);
    EXPECT_FALSE(parseCommandLine(test.program, tail).has_value()) << tail;
    EXPECT_EQ(writtenLines(test), kUsage) << tail;
    EXPECT_EQ(test.program.exitCode, 0) << tail;
  }
}

TEST(CommandLineTest, ASecondFileSpecificationIsReportedWithExitCodeOne) {
  struct EndCase {
    const char* tail;
    const char* message;
  };
  const EndCase cases[] = {
      {"A.WK1 B.WK1", "Unexpected parameter \"B.WK1\""},
      {"a.wk1 /MONO b.wk1 HELP", "Unexpected parameter \"B.WK1\""},
      {"A.WK1 -0", "Unexpected parameter \"/0\""},
      {"A.WK1 /HOME/ME", "Unexpected parameter \"/HOME/ME\""},
  };
  for (const EndCase& c : cases) {
    TestProgram test;
    test.files.addDirectory("C:\\HOME\\ME");
    test.screen.setColors(14, 1);
    EXPECT_FALSE(parseCommandLine(test.program, c.tail).has_value()) << c.tail;
    std::vector<std::string> expected = {c.message};
    expected.insert(expected.end(), kUsage.begin(), kUsage.end());
    EXPECT_EQ(writtenLines(test), expected) << c.tail;
    EXPECT_EQ(test.program.exitCode, 1) << c.tail;
  }
}

TEST(CommandLineTest, AbsoluteHostPathsAreFileSpecifications) {
  const OptionsCase cases[] = {
      {"/home/me/sales.wk1", spec("/HOME/ME/SALES.WK1")},
      {"/HOME", spec("/HOME")},
      {"/Home/Me/*.WK1 /MONO",
       [] {
         Expected e = spec("/HOME/ME/*.WK1");
         e.monochrome = true;
         return e;
       }()},
      {"/pub/a.wk1", spec("/PUB/A.WK1")},
      {"/print", port("RINT")},  // no folder PRINT in the root
      {"/pubs/a.wk1", port("UBS/A.WK1")},
      {"/12/x", row(12)},
      {"-home/me", spec("/HOME/ME")},  // a typed "-" asks for a switch, not a path
      {"-pub/a.wk1", port("UB/A.WK1")},
  };
  for (const OptionsCase& c : cases) {
    TestProgram test;
    test.files.addDirectory("C:\\HOME\\ME");
    test.files.addDirectory("C:\\PUB");
    expectOptions(parseCommandLine(test.program, c.tail), c.expected,
                  std::string("tail \"") + c.tail + "\"");
  }
}

// The Linux words beside the DOS ones: the words the DOS program knows keep their meaning.
TEST(CommandLineTest, LinuxWordsBesideTheDosSwitches) {
  struct WordCase {
    const char* tail;
    CommandLineRequest request;
    ExportFormat format;
    const char* spec;  // the file specification taken, "" for none
    const char* word;  // the word that ended the reading
    bool monochrome = false;
    bool skip = false;
  };
  using R = CommandLineRequest;
  using F = ExportFormat;
  const WordCase cases[] = {
      // The DOS usage text by the DOS words, the usage of every word by the Linux ones.
      {"/?", R::Usage, F::None, "", ""},
      {"-?", R::Usage, F::None, "", ""},
      {"HELP", R::Usage, F::None, "", ""},
      {"--help", R::GnuUsage, F::None, "", ""},
      {"-h", R::GnuUsage, F::None, "", ""},
      {"-H", R::GnuUsage, F::None, "", ""},
      {"a.wk1 --help", R::GnuUsage, F::None, "A.WK1", ""},
      {"--help /?", R::GnuUsage, F::None, "", ""},
      {"/? --help", R::Usage, F::None, "", ""},
      {"/H", R::Run, F::None, "/H", ""},  // a DOS word: the file specification /H
      {"--version", R::Version, F::None, "", ""},
      {"--version a.wk1 b.wk1", R::Version, F::None, "", ""},
      {"a.wk1 b.wk1 --version", R::UnexpectedParameter, F::None, "A.WK1", "B.WK1"},
      // Writing the files out.
      {"--text a.wk1", R::Run, F::Text, "A.WK1", ""},
      {"a.wk1 --csv", R::Run, F::Csv, "A.WK1", ""},
      {"--csv --text", R::Run, F::Text, "", ""},
      {"--TEXT @list", R::Run, F::Text, "", ""},
      // Finding a text: the word after --find is the text, whatever it looks like.
      {"--find total a.wk1", R::Run, F::Find, "A.WK1", ""},
      {"a.wk1 --FIND total", R::Run, F::Find, "A.WK1", ""},
      {"--find /mono a.wk1", R::Run, F::Find, "A.WK1", ""},
      {"--find a.wk1", R::Run, F::Find, "", ""},
      {"--find=a.wk1", R::Run, F::Find, "", ""},
      {"--find --help", R::Run, F::Find, "", ""},
      {"--find", R::InvalidOption, F::Find, "", "--find needs a text to look for"},
      {"--find=", R::InvalidOption, F::Find, "", "--find needs a text to look for"},
      {"--findtotal", R::UnknownOption, F::None, "", "--findtotal"},
      {"-- --find x", R::UnexpectedParameter, F::None, "--FIND", "X"},
      // DOS switches written with "-" for "/" keep their meaning.
      {"--MONO", R::Run, F::None, "", "", false},
      {"--mono", R::Run, F::None, "", "", false},
      {"/MONO --COLOR", R::Run, F::None, "", "", true},
      {"--I", R::Run, F::None, "", "", false, true},
      {"-MONO", R::Run, F::None, "", "", true},
      {"-I", R::Run, F::None, "/I", ""},
      // Any other "--" word names no option, and is named as typed.
      {"--foo", R::UnknownOption, F::None, "", "--foo"},
      {"a.wk1 --Frobnicate", R::UnknownOption, F::None, "A.WK1", "--Frobnicate"},
      {"---MONO", R::UnknownOption, F::None, "", "---MONO"},
      {"--5", R::UnknownOption, F::None, "", "--5"},
      {"--PLPT2:", R::UnknownOption, F::None, "", "--PLPT2:"},
      {"--text=x.wk1", R::UnknownOption, F::None, "", "--text=x.wk1"},
      {"--? a.wk1", R::UnknownOption, F::None, "", "--?"},
      // After "--" every word is a file specification, whatever it begins with.
      {"--", R::Run, F::None, "", ""},
      {"-- -sales.wk1", R::Run, F::None, "-SALES.WK1", ""},
      {"-- /MONO", R::Run, F::None, "/MONO", ""},
      {"-- --help", R::Run, F::None, "--HELP", ""},
      {"/MONO -- a.wk1", R::Run, F::None, "A.WK1", "", true},
      {"-- a.wk1 /mono", R::UnexpectedParameter, F::None, "A.WK1", "/MONO"},
      {"--csv -- x.wk1", R::Run, F::Csv, "X.WK1", ""},
  };
  for (const WordCase& c : cases) {
    FakeDosFiles files;
    const CommandLineReading got = readCommandLine(files, "/-MONO /PLPT1: ***", c.tail);
    const std::string label = std::string("tail \"") + c.tail + "\"";
    EXPECT_EQ(got.request, c.request) << label;
    EXPECT_EQ(got.options.exportFormat, c.format) << label;
    EXPECT_EQ(got.options.fileSpecGiven, c.spec[0] != '\0') << label;
    if (c.spec[0] != '\0') {
      EXPECT_EQ(got.options.fileSpec, c.spec) << label;
    }
    EXPECT_EQ(got.word, c.word) << label;
    EXPECT_EQ(got.options.monochrome, c.monochrome) << label;
    EXPECT_EQ(got.options.skipConfigFile, c.skip) << label;
  }
}

TEST(CommandLineTest, TextAndCsvTakeNoneOfTheSevenWordSlots) {
  struct SlotCase {
    const char* tail;
    ExportFormat format;
    const char* spec;  // the file specification taken, "" for none
    bool monochrome;
    bool skip;
    bool showAll;
  };
  using F = ExportFormat;
  const SlotCase cases[] = {
      // With the shipped field's three words, four typed words fill the slots: a file named
      // after three switches is kept whether or not an export word comes too.
      {"/ALL /-I /MONO a.wk1", F::None, "A.WK1", true, true, true},
      {"--text /ALL /-I /MONO a.wk1", F::Text, "A.WK1", true, true, true},
      {"/ALL --csv /-I /MONO a.wk1", F::Csv, "A.WK1", true, true, true},
      {"/ALL /-I /MONO a.wk1 --csv", F::Csv, "A.WK1", true, true, true},
      {"--csv --text /ALL /-I /MONO a.wk1", F::Text, "A.WK1", true, true, true},
      // The words past the slots are still dropped, export or not.
      {"/ALL /-I /MONO /5 a.wk1", F::None, "", true, true, true},
      {"--text /ALL /-I /MONO /5 a.wk1", F::Text, "", true, true, true},
      {"--find x /ALL /-I /MONO a.wk1", F::Find, "A.WK1", true, true, true},
      {"/ALL /-I --find=x /MONO a.wk1", F::Find, "A.WK1", true, true, true},
      {"/ALL /-I /MONO a.wk1 --find x", F::Find, "A.WK1", true, true, true},
      {"--find x /ALL /-I /MONO /5 a.wk1", F::Find, "", true, true, true},
      // Every other Linux word fills a slot as before: "--" and what follows it.
      {"--text /-I /MONO -- /ALL", F::Text, "/ALL", true, true, false},
      {"/-I /MONO /ALL -- a.wk1", F::None, "", true, true, true},
  };
  for (const SlotCase& c : cases) {
    FakeDosFiles files;
    const CommandLineReading got = readCommandLine(files, "/-MONO /PLPT1: ***", c.tail);
    const std::string label = std::string("tail \"") + c.tail + "\"";
    EXPECT_EQ(got.request, CommandLineRequest::Run) << label;
    EXPECT_EQ(got.options.exportFormat, c.format) << label;
    EXPECT_EQ(got.options.fileSpecGiven, c.spec[0] != '\0') << label;
    EXPECT_EQ(got.options.fileSpec, c.spec[0] != '\0' ? c.spec : "*.WK*") << label;
    EXPECT_EQ(got.options.monochrome, c.monochrome) << label;
    EXPECT_EQ(got.options.skipConfigFile, c.skip) << label;
    EXPECT_EQ(got.options.showAll, c.showAll) << label;
  }
}

TEST(CommandLineTest, TheTextToFindIsTheHostsInTheCodePage) {
  struct FindCase {
    std::vector<const char*> words;
    std::string text;  // code page 437
  };
  const FindCase cases[] = {
      {{"--find", "Total"}, "Total"},
      {{"--find", "invoice 1234", "a.wk1"}, "invoice 1234"},
      {{"--find=invoice 1234"}, "invoice 1234"},
      {{"--find", " lead"}, " lead"},
      {{"--find", "café"}, "caf\x82"},
      {{"--find", "a=b"}, "a=b"},
      {{"--find=a=b"}, "a=b"},
      // a character the code page lacks can be in no cell
      {{"--find", "x€y"}, std::string("x\0y", 3)},
  };
  for (const FindCase& c : cases) {
    std::vector<const char*> argv = {"gridly"};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    FakeDosFiles files;
    const CommandLineReading got = readCommandLine(
        files, "/-MONO /PLPT1: ***", commandTailOf(static_cast<int>(argv.size()), argv.data()));
    EXPECT_EQ(got.request, CommandLineRequest::Run) << c.words[1];
    EXPECT_EQ(got.options.exportFormat, ExportFormat::Find) << c.words[1];
    EXPECT_EQ(got.options.findText, c.text) << c.words[1];
  }
}

TEST(CommandLineTest, ExportWordsChooseWhereTheSheetsGo) {
  struct ExportCase {
    std::vector<const char*> args;  // as the shell hands them over
    CommandLineRequest request;
    ExportFormat format;
    const char* outputFile;
    const char* outputDir;
    bool force;
    const char* spec;  // the file specification taken, "" for none
    const char* word;  // what ended the reading
  };
  using R = CommandLineRequest;
  using F = ExportFormat;
  // clang-format off
  const ExportCase cases[] = {
      {{"--xlsx", "a.wk1"}, R::Run, F::Xlsx, "", "", false, "A.WK1", ""},
      {{"a.wk1", "--XLSX"}, R::Run, F::Xlsx, "", "", false, "A.WK1", ""},
      // The value of --output is taken as the host gives it, never as a DOS word.
      {{"--xlsx", "--output", "Out/Sales.xlsx", "a.wk1"},
       R::Run, F::Xlsx, "Out/Sales.xlsx", "", false, "A.WK1", ""},
      {{"--csv", "-o", "/tmp/x.csv", "a.wk1"},
       R::Run, F::Csv, "/tmp/x.csv", "", false, "A.WK1", ""},
      {{"--csv", "--output=my sheet.csv", "a.wk1"},
       R::Run, F::Csv, "my sheet.csv", "", false, "A.WK1", ""},
      {{"--text", "-o", "my sheet.txt", "a.wk1"},
       R::Run, F::Text, "my sheet.txt", "", false, "A.WK1", ""},
      {{"--text", "-o", "/MONO", "a.wk1"}, R::Run, F::Text, "/MONO", "", false, "A.WK1", ""},
      {{"--xlsx", "--output-dir", "out", "*.wk1", "--force"},
       R::Run, F::Xlsx, "", "out", true, "*.WK1", ""},
      {{"--xlsx", "--output-dir=Archive 1986", "--force"},
       R::Run, F::Xlsx, "", "Archive 1986", true, "", ""},
      // The values take none of the seven places either.
      {{"--xlsx", "-o", "x.xlsx", "/ALL", "/-I", "/MONO", "a.wk1"},
       R::Run, F::Xlsx, "x.xlsx", "", false, "A.WK1", ""},
      // What does not go together, or lacks its value.
      {{"--xlsx", "--output"},
       R::InvalidOption, F::Xlsx, "", "", false, "", "--output needs a file name"},
      {{"--xlsx", "-o"}, R::InvalidOption, F::Xlsx, "", "", false, "", "-o needs a file name"},
      {{"--xlsx", "--output="}, R::InvalidOption, F::Xlsx, "", "", false, "",
       "--output needs a file name"},
      {{"--xlsx", "--output-dir"}, R::InvalidOption, F::Xlsx, "", "", false, "",
       "--output-dir needs a folder name"},
      // An empty value (an unset shell variable) is none: the file named after it is not
      // taken as the output, to be written over.
      {{"--csv", "--force", "-o", "", "data.wk1"}, R::InvalidOption, F::Csv, "", "", true, "",
       "-o needs a file name"},
      {{"--xlsx", "--output", "", "a.wk1"}, R::InvalidOption, F::Xlsx, "", "", false, "",
       "--output needs a file name"},
      {{"--xlsx", "--output-dir", "", "*.wk1"}, R::InvalidOption, F::Xlsx, "", "", false, "",
       "--output-dir needs a folder name"},
      {{"--text", "-o", " ", "a.wk1"}, R::InvalidOption, F::Text, "", "", false, "",
       "-o needs a file name"},
      {{"--csv", "-o", "a.csv", "--output-dir", "out"},
       R::InvalidOption, F::Csv, "a.csv", "out", false, "",
       "--output and --output-dir cannot both be given"},
      {{"-o", "a.csv", "a.wk1"}, R::InvalidOption, F::None, "a.csv", "", false, "A.WK1",
       "--output needs --text, --csv or --xlsx"},
      {{"--output-dir", "out"}, R::InvalidOption, F::None, "", "out", false, "",
       "--output-dir needs --text, --csv or --xlsx"},
      {{"--force", "a.wk1"}, R::InvalidOption, F::None, "", "", true, "A.WK1",
       "--force needs --text, --csv or --xlsx"},
      {{"--find", "total", "-o", "a.txt"}, R::InvalidOption, F::Find, "a.txt", "", false, "",
       "--output does not go with --find, which prints to standard output"},
      {{"--output-dir", "out", "--find=total"}, R::InvalidOption, F::Find, "", "out", false, "",
       "--output-dir does not go with --find, which prints to standard output"},
      {{"--force=yes"}, R::UnknownOption, F::None, "", "", false, "", "--force=yes"},
      {{"-o=x"}, R::Run, F::None, "", "", false, "/O=X", ""},  // no such form: a DOS word
      // After "--" they are file names like any other word.
      {{"--xlsx", "--", "--force"}, R::Run, F::Xlsx, "", "", false, "--FORCE", ""},
  };
  // clang-format on
  for (const ExportCase& c : cases) {
    std::vector<const char*> argv{"gridly"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string label = "args";
    for (const char* arg : c.args) label += std::string(" [") + arg + "]";
    FakeDosFiles files;
    const CommandLineReading got = readCommandLine(
        files, "/-MONO /PLPT1: ***", commandTailOf(static_cast<int>(argv.size()), argv.data()));
    EXPECT_EQ(got.request, c.request) << label;
    EXPECT_EQ(got.options.exportFormat, c.format) << label;
    EXPECT_EQ(got.options.outputFile, c.outputFile) << label;
    EXPECT_EQ(got.options.outputDir, c.outputDir) << label;
    EXPECT_EQ(got.options.force, c.force) << label;
    EXPECT_EQ(got.options.fileSpecGiven, c.spec[0] != '\0') << label;
    if (c.spec[0] != '\0') {
      EXPECT_EQ(got.options.fileSpec, c.spec) << label;
    }
    EXPECT_EQ(got.word, c.word) << label;
  }
}

TEST(CommandLineTest, AnInvalidExportWordIsSaidWithTheHelpHintAndExitCodeOne) {
  TestProgram test;
  test.screen.setColors(14, 1);
  const char* argv[] = {"gridly", "--xlsx", "-o"};
  EXPECT_FALSE(parseCommandLine(test.program, commandTailOf(3, argv)).has_value());
  EXPECT_EQ(writtenLines(test),
            (std::vector<std::string>{"gridly: -o needs a file name",
                                      "Try 'gridly --help' for more information."}));
  EXPECT_EQ(test.program.exitCode, 1);
}

TEST(CommandLineTest, TheLinuxWordsPrintWhatTheyAskFor) {
  struct PrintCase {
    const char* tail;
    std::vector<std::string> lines;
    int exitCode;
  };
  std::vector<std::string> unknown = {"gridly: unknown option --frob",
                                      "Try 'gridly --help' for more information."};
  const PrintCase cases[] = {
      {"/?", kUsage, 0},
      {"--version", {"gridly 1.0"}, 0},
      {"--frob", unknown, 1},
      {"--frob --help", unknown, 1},
  };
  for (const PrintCase& c : cases) {
    TestProgram test;
    test.screen.setColors(14, 1);
    EXPECT_FALSE(parseCommandLine(test.program, c.tail).has_value()) << c.tail;
    EXPECT_EQ(writtenLines(test), c.lines) << c.tail;
    EXPECT_EQ(test.program.exitCode, c.exitCode) << c.tail;
  }
}

TEST(CommandLineTest, ReadingPrintsNothingUntilItIsActedOn) {
  TestProgram test;
  const CommandLineReading reading =
      readCommandLine(test.files, "/-MONO /PLPT1: ***", "a.wk1 b.wk1");
  EXPECT_EQ(reading.request, CommandLineRequest::UnexpectedParameter);
  EXPECT_EQ(test.row(1).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(test.program.exitCode, 0);
  test.screen.setColors(14, 1);
  EXPECT_FALSE(actOnCommandLine(test.program, reading).has_value());
  EXPECT_EQ(writtenLines(test).front(), "Unexpected parameter \"B.WK1\"");
  EXPECT_EQ(test.program.exitCode, 1);
}

// The host's arguments, each one word whatever it holds: the program reads the words in
// upper case and code page 437, and keeps the file specification and the list file as the
// host gave them too.
TEST(CommandLineTest, HostArgumentsAreWordsThatKeepTheirOwnLetters) {
  const struct {
    std::vector<const char*> arguments;
    const char* fileSpec;
    const char* hostFileSpec;
    const char* listFile;
    const char* hostListFile;
    bool monochrome;
  } cases[] = {
      {{"report.2024.wk1"}, "REPORT.2024.WK1", "report.2024.wk1", "", "", false},
      {{"my sheet.wks"}, "MYSHEET.WKS", "my sheet.wks", "", "", false},
      {{"  padded .wk1 "}, "PADDED.WK1", "  padded .wk1 ", "", "", false},
      {{"caf\xC3\xA9.wk1"}, "CAF\x82.WK1", "caf\xC3\xA9.wk1", "", "", false},
      {{"\xE6\x97\xA5.wk1"}, "_.WK1", "\xE6\x97\xA5.wk1", "", "", false},
      {{"Budget.WK1", "/mono"}, "BUDGET.WK1", "Budget.WK1", "", "", true},
      {{"-MONO", "Data/Sales 2024.wk1"}, "DATA/SALES2024.WK1", "Data/Sales 2024.wk1", "", "", true},
      {{"-report.wk1"}, "/REPORT.WK1", "/report.wk1", "", "", false},  // "-" asks for a switch
      {{"@My List.txt"}, "*.WK*", "", "MYLIST.TXT", "My List.txt", false},
      {{"@list", "x.wk1"}, "X.WK1", "x.wk1", "LIST", "list", false},
      {{"/home/Me/x.wk1"}, "/HOME/ME/X.WK1", "/home/Me/x.wk1", "", "", false},
      {{""}, "*.WK*", "", "", "", false},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = {"gridly"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const std::string tail = commandTailOf(static_cast<int>(argv.size()), argv.data());
    TestProgram test;
    test.files.addDirectory("C:\\HOME\\ME");
    const std::optional<StartupOptions> options = parseCommandLine(test.program, tail);
    ASSERT_TRUE(options) << c.arguments[0];
    EXPECT_EQ(options->fileSpec, c.fileSpec) << c.arguments[0];
    EXPECT_EQ(options->hostFileSpec, c.hostFileSpec) << c.arguments[0];
    EXPECT_EQ(options->listFile, c.listFile) << c.arguments[0];
    EXPECT_EQ(options->hostListFile, c.hostListFile) << c.arguments[0];
    EXPECT_EQ(options->monochrome, c.monochrome) << c.arguments[0];
  }
}

TEST(CommandLineTest, AnArgumentHoldingBlanksIsOneWord) {
  const char* argv[] = {"gridly", "a.wk1 b.wk1", "/-I"};
  const std::string tail = commandTailOf(3, argv);
  EXPECT_EQ(tail, std::string("a.wk1\0b.wk1 /-I", 15));
  TestProgram test;
  const std::optional<StartupOptions> options = parseCommandLine(test.program, tail);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->fileSpec, "A.WK1B.WK1");
  EXPECT_EQ(options->hostFileSpec, "a.wk1 b.wk1");
  EXPECT_TRUE(options->skipConfigFile);
  EXPECT_EQ(test.program.exitCode, 0);

  // The second of two names is reported as the program reads it, in code page glyphs.
  const char* two[] = {"gridly", "one.wk1", "caf\xC3\xA9 2.wk1"};
  TestProgram again;
  again.screen.setColors(14, 1);
  EXPECT_FALSE(parseCommandLine(again.program, commandTailOf(3, two)));
  EXPECT_EQ(writtenLines(again)[0],
            "Unexpected parameter \"CAF\x82"
            "2.WK1\"");
  EXPECT_EQ(again.program.exitCode, 1);
}

struct SplitCase {
  const char* text;
  const char* separator;
  std::vector<std::string> slots;  // slots 0 to 7
};

TEST(SplitWordsTest, FillsSlotsOneToSevenAndLeavesTheRestInSlotZero) {
  const SplitCase cases[] = {
      {"", " ", {"", "", "", "", "", "", "", ""}},
      {"   ", " ", {"", "", "", "", "", "", "", ""}},
      {"A", " ", {"", "A", "", "", "", "", "", ""}},
      {"  A   B  ", " ", {"", "A", "B", "", "", "", "", ""}},
      {"1 2 3 4 5 6 7", " ", {"", "1", "2", "3", "4", "5", "6", "7"}},
      {"1 2 3 4 5 6 7 8  9 ", " ", {"8  9", "1", "2", "3", "4", "5", "6", "7"}},
      {"A\tB C", " ", {"", "A\tB", "C", "", "", "", "", ""}},
      {"\tA ", " ", {"", "\tA", "", "", "", "", "", ""}},
      {"A,  B,C", ",", {"", "A", "B", "C", "", "", "", ""}},
      {"A, B", "", {"", "A, B", "", "", "", "", "", ""}},
  };
  for (const SplitCase& c : cases) {
    WordList words;
    words.fill("old");
    splitWords(c.text, c.separator, words);
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.end()), c.slots)
        << "\"" << c.text << "\" by \"" << c.separator << "\"";
  }
}

TEST(SplitWordsTest, SmallerListsTakeFewerWords) {
  std::vector<std::string> words(3, "old");
  splitWords("A B C D", " ", words);
  EXPECT_EQ(words, (std::vector<std::string>{"C D", "A", "B"}));
}

// The reading itself, on words as the command line hands them over: which are stored, how
// each reads and how the host wrote it, and which name a host folder.
CommandWord typed(std::string read, std::string host = {}, bool hostFolder = false) {
  CommandWord word;
  word.host = host.empty() ? read : std::move(host);
  word.read = std::move(read);
  word.namesHostFolder = hostFolder;
  return word;
}

CommandWord stored(std::string read) {
  CommandWord word = typed(std::move(read));
  word.stored = true;
  return word;
}

TEST(CommandWordsTest, EachWordTakesItsMeaningFromHowItReadsAndWhereItCameFrom) {
  struct Result {
    CommandLineRequest request = CommandLineRequest::Run;
    std::string word;
    std::string fileSpec = "*.WK*";
    std::string hostFileSpec;
    std::string listFile;
    std::string hostListFile;
    bool monochrome = false;
    std::string port = "LPT1:";
    bool skipConfigFile = false;
    int topRowSwitch = 1;
    bool showAll = false;
    bool showAllTyped = false;
    ExportFormat exportFormat = ExportFormat::None;
  };
  struct Case {
    const char* label;
    std::vector<CommandWord> words;
    std::function<void(Result&)> expect;
  };
  using R = CommandLineRequest;
  const std::vector<CommandWord> shipped = {stored("/-MONO"), stored("/PLPT1:"), stored("***")};
  auto with = [&](std::vector<CommandWord> more) {
    std::vector<CommandWord> words = shipped;
    words.insert(words.end(), more.begin(), more.end());
    return words;
  };
  const Case cases[] = {
      {"nothing typed", with({}), [](Result&) {}},
      {"a typed switch wins over a stored one", with({typed("/MONO")}),
       [](Result& r) { r.monochrome = true; }},
      {"a stored /ALL is not typed", {stored("/ALL")}, [](Result& r) { r.showAll = true; }},
      {"a typed -ALL is", with({typed("-ALL")}),
       [](Result& r) { r.showAll = r.showAllTyped = true; }},
      {"the file specification, as read and as written", with({typed("CAF\x82.WK1", "café.wk1")}),
       [](Result& r) {
         r.fileSpec = "CAF\x82.WK1";
         r.hostFileSpec = "café.wk1";
       }},
      {"a list file, as read and as written", with({typed("@LIST.TXT", "@list.txt")}),
       [](Result& r) {
         r.listFile = "LIST.TXT";
         r.hostListFile = "list.txt";
       }},
      {"a host folder's path is a file specification, not a switch",
       with({typed("/HOME/ME/A.WK1", "/home/me/a.wk1", true)}),
       [](Result& r) {
         r.fileSpec = "/HOME/ME/A.WK1";
         r.hostFileSpec = "/home/me/a.wk1";
       }},
      {"the same word naming no host folder is a port switch", with({typed("/PRINT")}),
       [](Result& r) { r.port = "RINT"; }},
      {"a second host path", with({typed("A.WK1"), typed("/HOME/X", "/home/x", true)}),
       [](Result& r) {
         r.request = R::UnexpectedParameter;
         r.word = "/HOME/X";
         r.fileSpec = r.hostFileSpec = "A.WK1";
       }},
      {"a second name, its dash read as a slash", with({typed("A.WK1"), typed("-B")}),
       [](Result& r) {
         r.request = R::UnexpectedParameter;
         r.word = "/B";
         r.fileSpec = r.hostFileSpec = "A.WK1";
       }},
      {"after --, a dash stays", with({typed("--"), typed("-DRAFT.WK1", "-draft.wk1")}),
       [](Result& r) {
         r.fileSpec = "-DRAFT.WK1";
         r.hostFileSpec = "-draft.wk1";
       }},
      {"the row switch and the dot", with({typed("/12A"), typed(".")}),
       [](Result& r) { r.topRowSwitch = 12; }},
      {"words past the seventh slot are dropped",
       with({typed("/MONO"), typed("/-I"), typed("/5"), typed("/ALL"), typed("A.WK1")}),
       [](Result& r) {
         r.monochrome = r.skipConfigFile = r.showAll = r.showAllTyped = true;
         r.topRowSwitch = 5;
       }},
      {"--text takes no slot",
       with({typed("/MONO"), typed("/-I"), typed("--TEXT"), typed("/5"), typed("A.WK1")}),
       [](Result& r) {
         r.monochrome = r.skipConfigFile = true;
         r.topRowSwitch = 5;
         r.fileSpec = r.hostFileSpec = "A.WK1";
         r.exportFormat = ExportFormat::Text;
       }},
      {"help ends the reading after the words before it",
       with({typed("/MONO"), typed("HELP"), typed("/-I")}),
       [](Result& r) {
         r.request = R::Usage;
         r.monochrome = true;
       }},
      {"an unknown option as written", with({typed("--FROB", "--frob")}),
       [](Result& r) {
         r.request = R::UnknownOption;
         r.word = "--frob";
       }},
      {"the version", with({typed("--CSV"), typed("--VERSION")}),
       [](Result& r) {
         r.request = R::Version;
         r.exportFormat = ExportFormat::Csv;
       }},
  };
  for (const Case& c : cases) {
    Result expected;
    c.expect(expected);
    if (expected.fileSpec != "*.WK*" && expected.hostFileSpec.empty()) {
      expected.hostFileSpec = expected.fileSpec;
    }
    const CommandLineReading got = readCommandWords(c.words);
    const StartupOptions& o = got.options;
    SCOPED_TRACE(c.label);
    EXPECT_EQ(got.request, expected.request);
    EXPECT_EQ(got.word, expected.word);
    // Only a finished reading completes the default file specification.
    if (got.request == R::Run) {
      EXPECT_EQ(o.fileSpec, expected.fileSpec);
    }
    EXPECT_EQ(o.fileSpecGiven, expected.fileSpec != "*.WK*");
    EXPECT_EQ(o.hostFileSpec, expected.fileSpec != "*.WK*" ? expected.hostFileSpec : "");
    EXPECT_EQ(o.listFile, expected.listFile);
    EXPECT_EQ(o.hostListFile, expected.hostListFile);
    EXPECT_EQ(o.monochrome, expected.monochrome);
    EXPECT_EQ(o.port, expected.port);
    EXPECT_EQ(o.skipConfigFile, expected.skipConfigFile);
    EXPECT_EQ(o.topRowSwitch, expected.topRowSwitch);
    EXPECT_EQ(o.showAll, expected.showAll);
    EXPECT_EQ(o.showAllTyped, expected.showAllTyped);
    EXPECT_EQ(o.exportFormat, expected.exportFormat);
  }
}

}  // namespace
}  // namespace gridly
