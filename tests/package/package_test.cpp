// The Debian package as a user gets it: built by scripts/package (once per test run, by the
// package_build test) and unpacked with dpkg -x. What it installs, and that the unpacked
// programs work: the viewer's exports, its logo behind the stripped executable, the default
// switches field that gridly_tweak rewrites, and the bash completion where bash looks for it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bash_completion.h"
#include "support/command_run.h"
#include "support/host_file.h"
#include "support/temp_folder.h"
#include "tmux_session.h"

namespace gridly {
namespace {

const std::string kWork = GRIDLY_PACKAGE_WORK;
const std::string kSource = GRIDLY_SOURCE_ROOT;
const std::string kRoot = kWork + "/root";
const std::string kProgram = kRoot + "/usr/bin/gridly";
const std::string kTweak = kRoot + "/usr/bin/gridly_tweak";

class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::filesystem::exists(kWork + "/skipped")) {
      GTEST_SKIP() << "the package was not built: " << hostFileBytes(kWork + "/skipped");
    }
    ASSERT_TRUE(std::filesystem::is_directory(kRoot))
        << "no unpacked package in " << kRoot << ": the package_build test did not make it";
  }

  static std::string debFile() {
    for (const auto& entry : std::filesystem::directory_iterator(kWork + "/dist")) {
      if (entry.path().extension() == ".deb") return entry.path().string();
    }
    return {};
  }
};

std::string withoutNewline(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool hasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST_F(PackageTest, InstallsTheProgramsTheirManualPagesTheCompletionAndTheDocumentsOnly) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot)) {
    if (!entry.is_directory()) files.insert(entry.path().string().substr(kRoot.size()));
  }
  const std::set<std::string> expected = {
      "/usr/bin/gridly",
      "/usr/bin/gridly_tweak",
      "/usr/share/bash-completion/completions/gridly",
      "/usr/share/doc/gridly/README.md.gz",
      "/usr/share/doc/gridly/changelog.gz",
      "/usr/share/doc/gridly/copyright",
      "/usr/share/man/man1/gridly.1.gz",
      "/usr/share/man/man1/gridly_tweak.1.gz",
  };
  EXPECT_EQ(files, expected);
  for (const std::string& program : {kProgram, kTweak}) {
    struct stat info {};
    ASSERT_EQ(stat(program.c_str(), &info), 0) << program;
    EXPECT_EQ(info.st_mode & 07777, 0755u) << program;
  }
}

TEST_F(PackageTest, InstalledFilesAreTheOnesOfTheSourceTree) {
  struct Installed {
    const char* path;
    const char* source;
    bool compressed;
  };
  const Installed installed[] = {
      {"/usr/share/man/man1/gridly.1.gz", "docs/gridly.1", true},
      {"/usr/share/man/man1/gridly_tweak.1.gz", "docs/gridly_tweak.1", true},
      {"/usr/share/bash-completion/completions/gridly", "completion/gridly.bash", false},
      {"/usr/share/doc/gridly/README.md.gz", "README.md", true},
      {"/usr/share/doc/gridly/copyright", "debian/copyright", false},
      {"/usr/share/doc/gridly/changelog.gz", "debian/changelog", true},
  };
  for (const Installed& file : installed) {
    const std::string path = kRoot + file.path;
    std::string bytes = hostFileBytes(path);
    if (file.compressed) {
      const CommandResult gunzip = runCommand({"gzip", "-dc", path});
      ASSERT_EQ(gunzip.status, 0) << path << ": " << gunzip.errors;
      bytes = gunzip.output;
    }
    const std::string source = hostFileBytes(kSource + "/" + file.source);
    ASSERT_FALSE(source.empty()) << file.source;
    EXPECT_TRUE(bytes == source) << file.path << " is not " << file.source;
  }
}

TEST_F(PackageTest, IsNamedAndVersionedAsTheProgramItHolds) {
  const std::string deb = debFile();
  ASSERT_FALSE(deb.empty());
  const CommandResult version = runCommand({kProgram, "--version"});
  ASSERT_EQ(version.status, 0) << version.errors;
  ASSERT_EQ(version.output.rfind("gridly ", 0), 0u) << version.output;
  const std::string programVersion = withoutNewline(version.output.substr(7));

  const CommandResult arch = runCommand({"dpkg", "--print-architecture"});
  ASSERT_EQ(arch.status, 0);
  const std::string architecture = withoutNewline(arch.output);

  auto field = [&](const std::string& name) {
    return withoutNewline(runCommand({"dpkg-deb", "--field", deb, name}).output);
  };
  EXPECT_EQ(field("Package"), "gridly");
  EXPECT_EQ(field("Version"), programVersion);
  EXPECT_EQ(field("Architecture"), architecture);
  EXPECT_EQ(std::filesystem::path(deb).filename(),
            "gridly_" + programVersion + "_" + architecture + ".deb");
  // The libraries the programs link come from the shared library dependencies that the
  // build found, not from a list kept by hand.
  const std::string depends = field("Depends");
  EXPECT_NE(depends.find("libc6 ("), std::string::npos) << depends;
  EXPECT_NE(depends.find("libtinfo"), std::string::npos) << depends;
  EXPECT_EQ(depends.find("${"), std::string::npos) << depends;
}

TEST_F(PackageTest, UnpackedProgramPrintsItsVersionAndExportsASample) {
  const CommandResult version = runCommand({kProgram, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "gridly 1.0\n");

  const CommandResult csv = runCommand({kProgram, "--csv", "SALES.WK1"}, kSource + "/samples");
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.errors, "");
  // The sample's title, its header row and its first day's sale: 16 units at 4.95 make
  // 79.2, with a margin of 30 %.
  EXPECT_EQ(csv.output.rfind(
                "\"Quarterly sales, first quarter 1993 - Acme Office Supplies\",,,,,,,\n", 0),
            0u)
      << csv.output;
  EXPECT_TRUE(hasLine(csv.output, "Date,Region,Product,Units,Price,Revenue,Disc.,Margin"))
      << csv.output;
  EXPECT_TRUE(hasLine(csv.output, "1993-01-04,North,Paper A4,16,4.95,79.2,0,23.76")) << csv.output;
}

// The default switches field lies inside the executable image, which stripping keeps; the
// field the tool finds must be the one the program reads.
TEST_F(PackageTest, TweakShowsAndRewritesTheSwitchesOfTheUnpackedProgram) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  struct TweakCase {
    const char* what;
    std::vector<std::string> stored;
    const char* field;
    std::string totalLine;  ///< the Total row of FORMULAS.WKS in --text
  };
  const TweakCase cases[] = {
      {"as shipped", {}, "\"/-MONO /PLPT1: ***\"\n", "Total"},
      // The total is a formula: only with /ALL does its stored result show, in column D
      // behind the widths 14, 9 and 9 of A to C.
      {"with /ALL stored",
       {"/ALL"},
       "\"/ALL              \"\n",
       "Total" + std::string(30, ' ') + "518.95"},
  };
  for (const TweakCase& c : cases) {
    const std::string copy = folder.file("gridly");
    std::filesystem::copy_file(kProgram, copy, std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> tweak = {kTweak, copy};
    tweak.insert(tweak.end(), c.stored.begin(), c.stored.end());
    const CommandResult shown = runCommand(tweak);
    EXPECT_EQ(shown.status, 0) << c.what << ": " << shown.errors;
    EXPECT_EQ(shown.output, c.field) << c.what;
    EXPECT_EQ(runCommand({kTweak, copy}).output, c.field) << c.what;

    const CommandResult text =
        runCommand({copy, "--text", "FORMULAS.WKS", "/-I"}, kSource + "/samples");
    EXPECT_EQ(text.status, 0) << c.what << ": " << text.errors;
    EXPECT_TRUE(hasLine(text.output, c.totalLine)) << c.what << ":\n" << text.output;
  }
}

// Stripping writes the executable anew from its sections and drops what lies behind them;
// the package build puts the logo record back. A copy stripped once more shows that the
// help screen tells the two apart.
TEST_F(PackageTest, UnpackedProgramShowsItsLogoOnTheHelpScreen) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  std::filesystem::copy_file(kSource + "/samples/SALES.WK1", folder.file("SALES.WK1"));
  const std::string stripped = folder.file("stripped");
  std::filesystem::copy_file(kProgram, stripped);
  const CommandResult strip = runCommand({"strip", stripped});
  ASSERT_EQ(strip.status, 0) << "strip (binutils): " << strip.errors;

  struct LogoCase {
    const char* what;
    std::string program;
    const char* header;
  };
  const LogoCase cases[] = {
      {"the unpacked program", kProgram,
       "GRIDLY worksheet viewer   Copyright (C) 2026  \u258C\u2590\u03B1  The GRIDLY developers"},
      {"a copy stripped again", stripped,
       "GRIDLY worksheet viewer   Copyright (C) 2026  The GRIDLY developers"},
  };
  for (const LogoCase& c : cases) {
    // The logo needs a screen of 50 lines; ZEPH.INI is not read, whatever this machine has.
    TmuxSession session("cd " + shellQuoted(folder.path()) + " && exec " + shellQuoted(c.program) +
                            " SALES.WK1 /-I",
                        80, 50);
    ASSERT_TRUE(session.started()) << session.error();
    // The first screen keeps the line that says the sheet was narrowed to its cells until
    // a key; after the help screen the information line ends the sheet's screen.
    ASSERT_TRUE(session.waitFor("Spreadsheet adjusted for outlying cells")) << c.what;
    const std::string sheetShown = "Max: H52";
    session.sendKeys({"F1"});
    EXPECT_TRUE(session.waitForRow(1, c.header)) << c.what << ": " << session.capture().front();
    session.sendKeys({"Escape"});
    ASSERT_TRUE(session.waitFor(sheetShown)) << c.what;
    session.sendKeys({"Escape"});
    EXPECT_EQ(session.waitForExit(), 0) << c.what;
  }
}

TEST_F(PackageTest, CompletionIsRegisteredByTheInstalledFile) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string installed = kRoot + "/usr/share/bash-completion/completions/gridly";
  const OfferedWords offered = offeredWords("source " + shellQuoted(installed), folder.path(),
                                            "gridly /MO", {"gridly", "/MO"});
  ASSERT_EQ(offered.status, 0) << offered.errors;
  EXPECT_EQ(offered.registration, "complete -F _gridly gridly");
  EXPECT_EQ(offered.words, std::vector<std::string>{"/MONO"});
}

// bash-completion finds a command's completion by its name in the completions folder of each
// data folder; with the unpacked /usr/share as the data folder, it must find this one.
TEST_F(PackageTest, BashCompletionLoadsTheInstalledFileForGridly) {
  const std::string loader = "/usr/share/bash-completion/bash_completion";
  if (!std::filesystem::exists(loader)) GTEST_SKIP() << "bash-completion is not installed";
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string setup =
      "source " + loader + " && BASH_COMPLETION_USER_DIR=" + shellQuoted(folder.file("none")) +
      " XDG_DATA_DIRS=" + shellQuoted(kRoot + "/usr/share") + " __load_completion gridly";
  const OfferedWords offered =
      offeredWords(setup, folder.path(), "gridly --ver", {"gridly", "--ver"});
  ASSERT_EQ(offered.status, 0) << offered.errors;
  EXPECT_EQ(offered.registration, "complete -F _gridly gridly");
  EXPECT_EQ(offered.words, std::vector<std::string>{"--version"});

  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  std::string error;
  const std::string line =
      lineAfterTab("source " + loader +
                       " && export BASH_COMPLETION_USER_DIR=" + shellQuoted(folder.file("none")) +
                       " XDG_DATA_DIRS=" + shellQuoted(kRoot + "/usr/share"),
                   folder.path(), "gridly /mo", error);
  EXPECT_EQ(line, std::string("gridly /MONO ") + kLineEnd) << error;
}

}  // namespace
}  // namespace gridly
