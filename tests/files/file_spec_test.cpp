#include "files/file_spec.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/fake_dos_files.h"

namespace gridly {
namespace {

// Drive C with \WORK current, \WORK\SUB, \WORK\VERYLONG and \DATA; drive A exists (and is
// not current); there is no drive D.
class FileSpecTest : public testing::Test {
 protected:
  FileSpecTest() {
    files.addDirectory("C:\\DATA");
    files.addDirectory("C:\\WORK\\SUB");
    files.addDirectory("C:\\WORK\\VERYLONG");
    files.addFile("C:\\WORK\\X.WK1");
    files.addDrive('A');
    files.setCurrentDir("C:\\WORK");
  }
  FakeDosFiles files;
};

TEST_F(FileSpecTest, CompletesSpecifications) {
  const struct {
    std::string spec;
    const char* defaultExt;
    const char* result;
    int code;
  } cases[] = {
      {"X.WK1", "", "C:\\WORK\\X.WK1", 0},
      {"x.wk1", "", "C:\\WORK\\X.WK1", 0},
      {"*.WK*", "", "C:\\WORK\\*.WK*", 0},
      {"..\\DATA\\Y", "", "C:\\DATA\\Y.", 0},
      {"SUB", "", "C:\\WORK\\SUB\\*.*", 0},
      {"C:\\", "", "C:\\*.*", 0},
      {"\\LONGNAMEFILE.WK1", "", "C:\\LONGNAME.WK1", 0},
      {"LONGNAMEFILE.WK1LONG", "", "C:\\WORK\\LONGNAME.WK1", 0},
      {"VERYLONGDIRNAME\\X", "", "C:\\WORK\\VERYLONG\\X.", 0},
      {"X", "", "C:\\WORK\\X.", 0},
      {"X", ".wk1", "C:\\WORK\\X.WK1", 0},
      {"X", "WKSLONG", "C:\\WORK\\X.WKS", 0},
      {"X.", "WK1", "C:\\WORK\\X.", 0},
      {".", "", "C:\\WORK\\*.*", 0},
      {"..", "", "C:\\*.*", 0},
      {"SUB\\..\\.\\X.WK1", "", "C:\\WORK\\X.WK1", 0},
      {"SUB\\", "", "C:\\WORK\\SUB\\*.*", 0},
      {"A:X", "", "A:\\X.", 0},
      {"a/b/c.wk1", "", "C:\\WORK\\A\\B\\C.WK1", 2},
      {"NOSUCH\\X.WK1", "", "C:\\WORK\\NOSUCH\\X.WK1", 2},
      {"NOSUCH\\", "", "C:\\WORK\\NOSUCH\\*.*", 2},
      {"C:\\W*\\X.WK1", "", "C:\\W*\\X.WK1", 2},
      {"*.*\\", "", "C:\\WORK\\*.*\\*.*", 2},
      {"C:\\ABCDEFGHIJ.KLMNOP\\X", "", "C:\\ABCDEFGH.KLM\\X.", 2},
      {"D:X", "", "D:\\X.", 1},
      {"D:\\", "", "D:\\*.*", 1},
      {"D:X.WK1", "", "D:\\X.WK1", 1},
      {"", "", "", -1},
      {"A.B;C", "", "", -1},
      {"A|B", "", "", -1},
      {"A\"B", "", "", -1},
      {"A+B", "", "", -1},
      {"A<B>", "", "", -1},
      {"A[1]", "", "", -1},
      {"A=B", "", "", -1},
      {"A,B", "", "", -1},
      {std::string("A\x01"
                   "B"),
       "", "", -1},
      {"A\x7F", "", "", -1},
      {"C:\\..\\X", "", "C:\\", -1},
      {"C:\\\\X", "", "C:\\", -1},
      {"SUB\\\\X", "", "C:\\WORK\\SUB\\", -1},
      {"A.B.C", "", "C:\\WORK\\A.B.C", -1},
      {"A:B:C", "", "A:\\", -1},
      {"AB:C", "", ":\\", -1},
  };
  for (const auto& c : cases) {
    std::string result = "stale";
    int code = 99;
    EXTFSPEC(files, c.spec, c.defaultExt, result, code);
    EXPECT_EQ(result, c.result) << c.spec;
    EXPECT_EQ(code, c.code) << c.spec;
    EXPECT_EQ(files.currentDrive(), "C") << c.spec;
  }
}

TEST_F(FileSpecTest, SpecAndResultMayBeOneVariable) {
  std::string spec = "SUB";
  int code = -1;
  EXTFSPEC(files, spec, "", spec, code);
  EXPECT_EQ(spec, "C:\\WORK\\SUB\\*.*");
  EXPECT_EQ(code, 0);
}

TEST_F(FileSpecTest, RootAsCurrentDirectory) {
  files.setCurrentDir("C:\\");
  std::string result;
  int code = -1;
  EXTFSPEC(files, "LONGNAMEFILE.WK1", "", result, code);
  EXPECT_EQ(result, "C:\\LONGNAME.WK1");
  EXPECT_EQ(code, 0);
}

TEST_F(FileSpecTest, ADriveWithoutADiskIsStillADrive) {
  files.addFailingDrive('B');
  std::string result;
  int code = -1;
  EXTFSPEC(files, "B:X.WK1", "", result, code);
  EXPECT_EQ(result, "B:\\X.WK1");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(files.currentDrive(), "C");
}

// The steps of completion that need no file system, one table each.
TEST(SpecCompletionTest, TheTextIsUpperCaseWithBackslashesOrNothing) {
  using spec_completion::specText;
  const struct {
    std::string spec;
    std::optional<std::string> text;
  } cases[] = {
      {"a/b.wk1", "A\\B.WK1"},
      {"my sheet.wk?", "MY SHEET.WK?"},
      {"caf\x82.wk1", "CAF\x82.WK1"},  // code page letters stay as they are
      {"", std::nullopt},
      {"a|b", std::nullopt},
      {"a\tb", std::nullopt},
      {"a\x7F", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(specText(c.spec), c.text) << c.spec;
}

TEST(SpecCompletionTest, TheDriveIsTheLetterBeforeAColonInSecondPlace) {
  using spec_completion::splitDrive;
  const struct {
    std::string text;
    bool valid, current;
    std::string drive, rest;
  } cases[] = {
      {"X.WK1", true, true, "", "X.WK1"},  {"D:X.WK1", true, false, "D", "X.WK1"},
      {"C:\\", true, false, "C", "\\"},    {"C:", true, false, "C", ""},
      {"AB:C", false, false, "", "AB:C"},  {":X", false, false, "", ":X"},
      {"A:B:C", false, false, "A", "B:C"},
  };
  for (const auto& c : cases) {
    const spec_completion::DrivePart part = splitDrive(c.text);
    EXPECT_EQ(part.valid, c.valid) << c.text;
    EXPECT_EQ(part.currentDrive, c.current) << c.text;
    EXPECT_EQ(part.drive, c.drive) << c.text;
    EXPECT_EQ(part.rest, c.rest) << c.text;
  }
}

TEST(SpecCompletionTest, FoldersResolveFromTheRootOrTheCurrentDirectory) {
  const struct {
    std::string currentDir, rest, ext;
    int code;
    bool stopped;
    std::string result, last, missingExtension;
  } cases[] = {
      {"\\WORK", "X.WK1", "", 0, false, "C:\\WORK\\", "X.WK1", ""},
      {"\\WORK", "X", "", 0, false, "C:\\WORK\\", "X", "."},
      {"\\WORK", "X", ".wk1", 0, false, "C:\\WORK\\", "X", ".WK1"},
      {"\\WORK", "X", "wkslong", 0, false, "C:\\WORK\\", "X", ".WKS"},
      {"\\WORK", "..\\DATA\\Y", "", 0, false, "C:\\DATA\\", "Y", "."},
      {"\\WORK", "SUB\\..\\.\\X.WK1", "", 0, false, "C:\\WORK\\", "X.WK1", ""},
      {"", "\\LONGNAMEFILE.WK1", "", 0, false, "C:\\", "LONGNAME.WK1", ""},
      {"\\", "ABCDEFGHIJ.KLMNOP\\X", "", 0, false, "C:\\ABCDEFGH.KLM\\", "X", "."},
      {"\\WORK", ".", "", 0, false, "C:\\WORK\\", "", "."},
      {"\\WORK", "..", "", 0, false, "C:\\", "", "."},
      {"\\A\\B", "..\\..\\..\\X", "", -1, true, "C:\\", "", ""},
      {"\\WORK", "A\\\\B", "", -1, true, "C:\\WORK\\A\\", "", ""},
      {"\\WORK", "A.B.C", "", -1, false, "C:\\WORK\\", "A.B.C", ""},
  };
  for (const auto& c : cases) {
    const spec_completion::SpecParts parts =
        spec_completion::resolveParts("C:\\", c.currentDir, c.rest, c.ext, 0);
    const std::string label = c.currentDir + " " + c.rest;
    EXPECT_EQ(parts.code, c.code) << label;
    EXPECT_EQ(parts.stopped, c.stopped) << label;
    EXPECT_EQ(parts.result, c.result) << label;
    if (c.stopped) continue;
    EXPECT_EQ(parts.last, c.last) << label;
    EXPECT_EQ(parts.missingExtension, c.missingExtension) << label;
  }
}

TEST(SpecCompletionTest, FinishingAsksOnlyAboutTheFoldersItNeeds) {
  const std::set<std::string> folders = {"C:\\WORK", "C:\\WORK\\SUB"};
  const struct {
    int code;
    std::string result, last, missingExtension;
    std::string finished;
    int finalCode;
    std::vector<std::string> asked;
  } cases[] = {
      {0, "C:\\WORK\\", "X.WK1", "", "C:\\WORK\\X.WK1", 0, {"C:\\WORK\\X.WK1", "C:\\WORK"}},
      {0, "C:\\WORK\\", "SUB", ".", "C:\\WORK\\SUB\\*.*", 0, {"C:\\WORK\\SUB"}},
      {0, "C:\\WORK\\", "", ".", "C:\\WORK\\*.*", 0, {"C:\\WORK"}},
      {0, "C:\\", "X", ".", "C:\\X.", 0, {"C:\\X"}},
      {0, "C:\\", "", ".", "C:\\*.*", 0, {}},
      {0, "C:\\NOSUCH\\", "X", ".", "C:\\NOSUCH\\X.", 2, {"C:\\NOSUCH\\X", "C:\\NOSUCH"}},
      {0, "C:\\NOSUCH\\", "", ".", "C:\\NOSUCH\\*.*", 2, {"C:\\NOSUCH"}},
      // A drive that does not exist: nothing is asked of its names, but of its folders.
      {1, "D:\\", "X", ".", "D:\\X.", 1, {}},
      {1, "D:\\SUB\\", "", ".", "D:\\SUB\\*.*", 2, {"D:\\SUB"}},
      // A second dot in the name: the name as it was, the code kept.
      {-1, "C:\\WORK\\", "A.B.C", "", "C:\\WORK\\A.B.C", -1, {}},
  };
  for (const auto& c : cases) {
    spec_completion::SpecParts parts;
    parts.code = c.code;
    parts.result = c.result;
    parts.last = c.last;
    parts.missingExtension = c.missingExtension;
    std::vector<std::string> asked;
    int code = 99;
    const std::string finished =
        spec_completion::finishSpec(parts, code, [&](const std::string& path) {
          asked.push_back(path);
          return folders.count(path) > 0;
        });
    EXPECT_EQ(finished, c.finished) << c.result << c.last;
    EXPECT_EQ(code, c.finalCode) << c.result << c.last;
    EXPECT_EQ(asked, c.asked) << c.result << c.last;
  }
}

TEST(ParseFileSpecTest, SplitsIntoFixedWidthBuffers) {
  const struct {
    const char* spec;
    size_t dirWidth;
    const char* drive;
    int driveLength;
    const char* dir;
    int dirLength;
    const char* name;
    int nameLength;
  } cases[] = {
      {"C:\\WORK\\X.WK1", 8, "C", 1, "\\WORK###", 5, "X.WK1#######", 5},
      {"C:\\X.WK1", 8, "C", 1, "\\#######", 1, "X.WK1#######", 5},
      {"X.WK1", 8, "#", 0, "########", 0, "X.WK1#######", 5},
      {"C:X.WK1", 8, "C", 1, "########", 0, "X.WK1#######", 5},
      {"\\A\\B\\", 8, "#", 0, "\\A\\B####", 4, "############", 0},
      {"C:\\A\\VERYLONGNAME.TEXT", 8, "C", 1, "\\A######", 2, "VERYLONGNAME", 17},
      {"C:\\ABCDEF\\X", 3, "C", 1, "\\AB", 7, "X###########", 1},
      {"", 8, "#", 0, "########", 0, "############", 0},
  };
  for (const auto& c : cases) {
    std::string drive = "#", dir(c.dirWidth, '#'), name(12, '#');
    int driveLength = -1, dirLength = -1, nameLength = -1;
    PARSEFSP(c.spec, drive, driveLength, dir, dirLength, name, nameLength);
    EXPECT_EQ(drive, c.drive) << c.spec;
    EXPECT_EQ(driveLength, c.driveLength) << c.spec;
    EXPECT_EQ(dir, c.dir) << c.spec;
    EXPECT_EQ(dirLength, c.dirLength) << c.spec;
    EXPECT_EQ(name, c.name) << c.spec;
    EXPECT_EQ(nameLength, c.nameLength) << c.spec;
  }
}

TEST(ReverseFindTest, FindsTheLastOccurrence) {
  const struct {
    const char* text;
    const char* pattern;
    int position;
  } cases[] = {
      {"C:\\A\\B", "\\", 5}, {"ABC", "\\", 0}, {"", "\\", 0},    {"\\", "\\", 1},
      {"X\\", "\\", 2},      {"AAA", "AA", 2}, {"AB", "ABC", 0}, {"ABAB", "AB", 3},
  };
  for (const auto& c : cases) {
    int position = -1;
    RINSTR(c.text, c.pattern, position);
    EXPECT_EQ(position, c.position) << c.text << " / " << c.pattern;
  }
}

}  // namespace
}  // namespace gridly
