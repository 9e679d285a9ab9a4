#include "files/file_spec.h"

#include <gtest/gtest.h>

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
