// Every format as its spreadsheet showed it, on a real terminal: a release 2 sheet with one
// cell in each format that only /ALL shows, labels in LICS, and a cell in the default format
// of a sheet whose default is general. With /ALL the grid shows each as its format says
// (the last as general), the status line names the format, and a copy of the whole sheet
// (in this UTF-8 terminal) holds the letters themselves; by default the same file shows as
// it always did.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gridly_run.h"
#include "support/row_text.h"
#include "worksheet_writer.h"

namespace gridly::e2e {
namespace {

// Column A 12 wide, B the file's default of 9; the names in A, the cells in B.
std::string everyFormatSheet() {
  WorksheetWriter w;
  w.bof().range(0, 0, 1, 11).window1(formats::kGeneral).colw1(0, 12);
  const std::string names[] = {"'scientific", "'currency", "'percent",   "'+/-",      "'text",
                               "'hidden",     "'time",     "'intl date", "'intl time"};
  for (int row = 0; row < 9; ++row) w.label(0, row, names[row]);
  w.number(1, 0, 1234.5, formats::scientific(2));
  w.number(1, 1, -12.5, formats::currency(2));
  w.number(1, 2, 0.125, formats::percent(2));
  w.integer(1, 3, 3, formats::kPlusMinus);
  // +B2*2 from B5: the column itself, three rows up.
  const std::string code = FormulaCode()
                               .cell(FormulaCode::relative(0), FormulaCode::relative(-3))
                               .integer(2)
                               .op(0x0B)
                               .end()
                               .bytes();
  w.formulaWithCode(1, 4, -25, code, 0xF5);
  w.number(1, 5, 1234.5, 0xF6);
  w.number(1, 6, 0.5625, 0xF7);
  w.number(1, 7, 31485, 0xF9);
  w.number(1, 8, 0.5625, 0xFB);
  // LICS: an acute accent before the e, the pound sign, and an OE the code page lacks.
  w.label(0, 9,
          "'Caf\x91"
          "e \xA3"
          "5");
  w.label(0, 10, "'\xD7uvre");
  w.label(0, 11, "'default");
  w.integer(1, 11, 70, formats::kDefault);
  return w.eof().bytes();
}

class EveryFormatE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    ASSERT_TRUE(folder_.write("FORMS.WK1", everyFormatSheet()));
  }
  TempFolder folder_;
};

TEST_F(EveryFormatE2eTest, WithAllEachFormatShowsAsItsSpreadsheetShowedIt) {
  ProgramShell shell(folder_.path());
  ASSERT_TRUE(shell.started()) << shell.error();
  ASSERT_TRUE(shell.run({"FORMS.WK1", "/ALL"}));
  ASSERT_TRUE(shell.rowReads(2, "A1: 'scientific"));
  const std::vector<std::string> rows = {
      "1   scientific   1.23E+03",
      "2   currency      -$12.50",
      "3   percent        12.50%",
      "4   +/-         +++",
      "5   text        +B2*2",
      "6   hidden",
      "7   time        01:30:00 PM",
      "8   intl date   03/14/1986",
      "9   intl time   13:30:00",
      "10  Café £5",
      "11  ?uvre",
      "12  default            70",
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(shell.row(4 + static_cast<int>(i)), rows[i]) << shell.screen();
  }
  // The status line names each format and gives the value, a hidden one too.
  EXPECT_TRUE(shell.statusAfter({"Right"}, "B1: sci notation  1234.5"));
  EXPECT_TRUE(shell.statusAfter({"Down"}, "B2: currency -12.5"));
  EXPECT_TRUE(shell.statusAfter({"Down"}, "B3: percent  .125"));
  EXPECT_TRUE(shell.statusAfter({"Down"}, "B4: +/-  3"));
  EXPECT_TRUE(shell.statusAfter({"Down"}, "B5: text -25  +B2*2"));
  EXPECT_TRUE(shell.statusAfter({"Down"}, "B6: hidden  1234.5"));
  EXPECT_TRUE(shell.statusAfter({"Down"}, "B7: time  .5625"));
  EXPECT_TRUE(shell.statusAfter({"Down"}, "B8: intl date  31485"));
  EXPECT_TRUE(shell.statusAfter({"Down"}, "B9: intl time  .5625"));
  EXPECT_TRUE(shell.statusAfter({"Down", "Left"}, "A10: 'Café £5"));
  EXPECT_TRUE(shell.statusAfter({"Down"}, "A11: '?uvre"));
  EXPECT_TRUE(shell.statusAfter({"Down", "Right"}, "B12: default  70"));

  // A copy of the whole sheet: the screen's texts, the LICS letters in UTF-8.
  shell.keys({"M-d"});
  ASSERT_TRUE(shell.rowReads(25, "COPY <F>ile or <S>creen (F, S, or Esc)?"));
  shell.keys({"f"});
  ASSERT_TRUE(shell.rowReads(25, "Enter file name to write to?"));
  shell.text("WHOLE.TXT");
  shell.keys({"Enter"});
  ASSERT_TRUE(shell.waitFor("Max: B12"));
  const std::optional<std::string> copy = folder_.read("WHOLE.TXT");
  ASSERT_TRUE(copy.has_value());
  std::vector<std::string> lines;
  for (size_t at = 0; at < copy->size();) {
    const size_t end = copy->find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(trimmed(copy->substr(at, end - at)));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[1], "currency      -$12.50");
  EXPECT_EQ(lines[6], "time        01:30:00 PM");
  EXPECT_EQ(lines[9], "Café £5");
  EXPECT_EQ(lines[10], "Œuvre");
  EXPECT_EQ(lines[11], "default            70");

  shell.keys({"Escape"});
  EXPECT_EQ(shell.exitStatus(), 0);
}

TEST_F(EveryFormatE2eTest, ByDefaultTheSameFileShowsAsItAlwaysDid) {
  ProgramShell shell(folder_.path());
  ASSERT_TRUE(shell.started()) << shell.error();
  ASSERT_TRUE(shell.run({"FORMS.WK1"}));
  ASSERT_TRUE(shell.rowReads(2, "A1: 'scientific"));
  // Scientific, currency and percent as fixed numbers, the others nothing; formulas are
  // not read; the labels' bytes as code page 437 (91h is æ, A3h ú, D7h ╫); the default
  // format through the mask of general's one place. Columns are 8 wide but for A.
  const std::vector<std::string> rows = {
      "1   scientific   1234.50",
      "2   currency      -12.50",
      "3   percent         0.13",
      "4   +/-",
      "5   text",
      "6   hidden",
      "7   time",
      "8   intl date",
      "9   intl time",
      "10  Cafæe ú5",
      "11  ╫uvre",
      "12  default         70.0",
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(shell.row(4 + static_cast<int>(i)), rows[i]) << shell.screen();
  }
  EXPECT_TRUE(
      shell.statusAfter({"Right", "Down", "Down", "Down", "Down", "Down", "Down"}, "B7:   .5625"));
  shell.keys({"Escape"});
  EXPECT_EQ(shell.exitStatus(), 0);
}

}  // namespace
}  // namespace gridly::e2e
