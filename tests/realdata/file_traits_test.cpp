// Traits of real files, each rebuilt in a small file of its own, where what the program
// did with the real file fell short.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/ascii_text.h"
#include "platform/key_code.h"
#include "realdata/real_files.h"
#include "realdata/real_program.h"
#include "startup/startup.h"
#include "support/row_text.h"
#include "support/temp_folder.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

// A sheet whose WINDOW1 record gives the default format two decimal places, and one written
// without any WINDOW1 record, as pylotus123 writes its files; both hold the same number in
// the default format.
std::string sheetWithWindow() {
  return WorksheetWriter()
      .bof()
      .range(0, 0, 0, 0)
      .window1(0x72)
      .number(0, 0, 1234.5, formats::kDefault)
      .eof()
      .bytes();
}
std::string sheetWithoutWindow() {
  return WorksheetWriter()
      .bof()
      .range(0, 0, 0, 0)
      .number(0, 0, 1234.5, formats::kDefault)
      .eof()
      .bytes();
}

TEST(FileTraitsTest, AFileWithoutWindowShowsTheSameWhicheverFileCameBefore) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    std::string row2, row4;
  };
  // Width 8 cuts the mask of two places to "#####.##": 1234.5 shows " 1234.50". Without a
  // WINDOW1 record there is no default mask, and the cell shows nothing on its row.
  const Case cases[] = {
      {"the first file alone", {keys::kEscape}, "A1: default  1234.5", "1    1234.50"},
      {"the second file after the first",
       {keys::kCtrlPgDn, keys::kEscape},
       "A1: default  1234.5",
       "1"},
      {"back to the first",
       {keys::kCtrlPgDn, keys::kCtrlPgUp, keys::kEscape},
       "A1: default  1234.5",
       "1    1234.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram t;
    t.files.addFile("C:\\A.WK1", sheetWithWindow());
    t.files.addFile("C:\\B.WK1", sheetWithoutWindow());
    for (KeyCode key : c.keys) t.input.keyCode(key);
    EXPECT_EQ(runGridly(t.program, ""), 0);
    EXPECT_EQ(t.input.fallbacks(), 0);
    EXPECT_EQ(t.row(2), padded(c.row2));
    EXPECT_EQ(t.row(4), padded(c.row4));
  }

  // Shown alone, the file without a WINDOW1 record looks just as it does after the other.
  TestProgram alone;
  alone.files.addFile("C:\\B.WK1", sheetWithoutWindow());
  alone.input.keyCode(keys::kEscape);
  runGridly(alone.program, "B.WK1");
  EXPECT_EQ(alone.row(4), padded("1"));
}

// Files of one folder whose long names share their 8.3 form, as the pylotus123 and the
// 1-2-3 tutorial files do (PYLOTUS1.WK1, LOTUS1A_.WKS): each one named on the command line
// must open itself, with its own date, not the file the shared form reaches.
TEST(FileTraitsTest, ALongNameOpensItsOwnFileWhenItsShortFormIsShared) {
  TempFolder folder;
  ASSERT_TRUE(folder.ok());
  WorkingDirectory inside(folder.path());
  const struct {
    const char* name;
    const char* label;
    int year;
  } files[] = {
      {"pylotus123_example.wk1", "'example", 1991},
      {"pylotus123_sample1.wk1", "'sample1", 1993},
  };
  for (const auto& file : files) {
    folder.write(file.name,
                 WorksheetWriter().bof().range(0, 0, 0, 0).label(0, 0, file.label).eof().bytes());
    std::tm local{};
    local.tm_year = file.year - 1900;
    local.tm_mon = 4;
    local.tm_mday = 17;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const std::filesystem::file_time_type stamp =
        std::filesystem::file_time_type::clock::now() +
        (std::chrono::system_clock::from_time_t(when) - std::chrono::system_clock::now());
    std::filesystem::last_write_time(folder.path() + "/" + file.name, stamp);
  }
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    RealProgram p;
    p.input.key(keys::kEscape);
    EXPECT_EQ(runGridly(p.program, folder.path() + "/" + file.name), 0);
    EXPECT_EQ(p.row(4), padded(std::string("1   ") + (file.label + 1)));
    const std::string path = realdata::dosPath(folder.path() + "/" + file.name);
    EXPECT_EQ(p.program.infoLine, asciiUpper(path) + "   created 05/17/" +
                                      std::to_string(file.year % 100) + " 09:05  Min: A1  Max: A1");
  }
}

}  // namespace
}  // namespace gridly
