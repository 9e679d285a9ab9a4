#include "output/csv_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "format/cell_formatter.h"
#include "sheet/worksheet.h"
#include "support/string_stream.h"

namespace gridly {
namespace {

// Format bytes as files store them.
constexpr int kFixed2 = 0x82;
constexpr int kPercent2 = 0xB2;
constexpr int kCurrency0 = 0xA0;
constexpr int kComma2 = 0xC2;
constexpr int kPlusMinus = 0xF0;
constexpr int kGeneral = 0xF1;
constexpr int kDayMonthYear = 0xF2;
constexpr int kDayMonth = 0xF3;
constexpr int kMonthYear = 0xF4;
constexpr int kText = 0xF5;
constexpr int kHidden = 0xF6;
constexpr int kTime = 0xF7;
constexpr int kShortTime = 0xF8;
constexpr int kIntlDate = 0xF9;
constexpr int kShortIntlDate = 0xFA;
constexpr int kIntlTime = 0xFB;
constexpr int kShortIntlTime = 0xFC;
constexpr int kUnnamed = 0xFD;  // a special format no release defines
constexpr int kUnused = 0xD5;   // format type 5
constexpr int kDefault = 0xFF;

constexpr double kErr = std::numeric_limits<double>::infinity();
constexpr double kNa = -std::numeric_limits<double>::infinity();

CellRecord number(double value, int format) {
  return {CellKind::Number, static_cast<int16_t>(format), value};
}
CellRecord integer(int value, int format) {
  return {CellKind::Integer, static_cast<int16_t>(format), static_cast<double>(value)};
}

std::string fieldOf(const CellRecord& cell, int defaultFormat = -1) {
  Worksheet sheet;
  sheet.sizeWorksheet({0, 0, 0, 0});
  sheet.defaultFormat = defaultFormat;
  sheet.setCell(0, 0, cell);
  std::string field = "<";
  appendCsvField(sheet, 0, 0, field);
  return field + ">";
}

std::string labelField(const std::string& label) {
  Worksheet sheet;
  sheet.sizeWorksheet({0, 0, 0, 0});
  sheet.labels.addLabel("'first label, so that the cell's is number 2");
  const int number = sheet.labels.addLabel(label);
  sheet.setCell(0, 0, {CellKind::Label, kDefault, static_cast<double>(number)});
  std::string field = "<";
  appendCsvField(sheet, 0, 0, field);
  return field + ">";
}

struct NumberCase {
  const char* name;
  CellRecord cell;
  int defaultFormat;
  const char* field;
};

TEST(CsvWriterTest, NumbersAreTheirShortestTextDatesTheirDayErrorsTheirWord) {
  const NumberCase cases[] = {
      {"integer", integer(42, kFixed2), -1, "42"},
      {"negative integer", integer(-7, kGeneral), -1, "-7"},
      {"tenth", number(0.1, kFixed2), -1, "0.1"},
      {"third", number(1.0 / 3, kFixed2), -1, "0.3333333333333333"},
      {"comma", number(1234.5, kComma2), -1, "1234.5"},
      {"percent is not scaled", number(0.125, kPercent2), -1, "0.125"},
      {"currency keeps its decimals", number(2.75, kCurrency0), -1, "2.75"},
      {"large", number(1e20, kGeneral), -1, "1e+20"},
      {"small", number(1.5e-9, kGeneral), -1, "1.5e-09"},
      {"negative zero", number(-0.0, kFixed2), -1, "-0"},
      {"plus-minus bars hide nothing", number(5, kPlusMinus), -1, "5"},
      {"hidden format hides nothing", number(3.25, kHidden), -1, "3.25"},
      {"unused format type", number(8, kUnused), -1, "8"},
      {"ERR", number(kErr, kFixed2), -1, "ERR"},
      {"NA", number(kNa, kGeneral), -1, "NA"},
      {"not a number", number(std::nan(""), kFixed2), -1, "NaN"},
      {"ERR in a date format", number(kErr, kDayMonthYear), -1, "ERR"},
      {"NA in a date format", number(kNa, kDayMonth), -1, "NA"},
      // Dates of the worksheet calendar, which has a 29 February 1900.
      {"serial 1", number(1, kDayMonthYear), -1, "1900-01-01"},
      {"serial 59", number(59, kDayMonthYear), -1, "1900-02-28"},
      {"serial 60", number(60, kDayMonthYear), -1, "1900-02-29"},
      {"serial 61", number(61, kDayMonthYear), -1, "1900-03-01"},
      {"serial 366", number(366, kDayMonthYear), -1, "1900-12-31"},
      {"serial 36526", number(36526, kDayMonthYear), -1, "2000-01-01"},
      {"day-month keeps the year", number(36526, kDayMonth), -1, "2000-01-01"},
      {"month-year keeps the day", number(36540, kMonthYear), -1, "2000-01-15"},
      {"integer cell", integer(34000, kDayMonthYear), -1, "1993-01-31"},
      {"halves round to even, down", number(60.5, kDayMonthYear), -1, "1900-02-29"},
      {"halves round to even, up", number(61.5, kDayMonthYear), -1, "1900-03-02"},
      {"a time of day goes", number(36526.75, kDayMonthYear), -1, "2000-01-02"},
      {"last day of 9999", number(2958465, kDayMonthYear), -1, "9999-12-31"},
      // What the date formats cannot show as a day of their calendar stays a number.
      {"year 10000", number(2958466, kDayMonthYear), -1, "2958466"},
      {"serial 0", number(0, kDayMonthYear), -1, "0"},
      {"rounds to 0", number(0.5, kDayMonthYear), -1, "0.5"},
      {"negative", number(-5, kDayMonthYear), -1, "-5"},
      {"beyond 32 bits", number(1e12, kDayMonthYear), -1, "1e+12"},
      // The default format decides for a cell in it.
      {"default date format", number(36526, kDefault), 0xF2, "2000-01-01"},
      {"default month-year", integer(36526, kDefault), 0x74, "2000-01-01"},
      {"default fixed", number(36526, kDefault), 0x02, "36526"},
      {"default general", number(36526, kDefault), 0xF1, "36526"},
      {"no default format", number(36526, kDefault), -1, "36526"},
      {"own format beats the default", number(36526, kFixed2), 0xF2, "36526"},
      {"text format", number(2.5, kText), -1, "2.5"},
      {"unnamed special format", number(2.5, kUnnamed), -1, "2.5"},
      // The international dates are days as the others are.
      {"intl date", number(31485, kIntlDate), -1, "1986-03-14"},
      {"short intl date keeps the year", number(31485, kShortIntlDate), -1, "1986-03-14"},
      {"intl date serial 60", integer(60, kIntlDate), -1, "1900-02-29"},
      {"intl date serial 0", number(0, kIntlDate), -1, "0"},
      {"default intl date", number(31485, kDefault), 0xF9, "1986-03-14"},
      // Times: the time of day below 1, the day and its time from 1 on.
      {"time", number(0.5625, kTime), -1, "13:30:00"},
      {"short time keeps the seconds", number(0.5625 + 7 / 86400.0, kShortTime), -1, "13:30:07"},
      {"intl time", number(0.5625, kIntlTime), -1, "13:30:00"},
      {"short intl time", number(0.25, kShortIntlTime), -1, "06:00:00"},
      {"midnight", number(0, kTime), -1, "00:00:00"},
      {"nearest second, down", number(0.4 / 86400, kTime), -1, "00:00:00"},
      {"nearest second, up", number(0.6 / 86400, kTime), -1, "00:00:01"},
      // Rounded to the second it is 1, a whole day: the time of day alone would be a day off.
      {"just below 1", number(1 - 1e-9, kTime), -1, "1900-01-01T00:00:00"},
      {"a second below 1", number(86399.0 / 86400, kTime), -1, "23:59:59"},
      {"last second of the day", number(86399.4 / 86400, kTime), -1, "23:59:59"},
      {"day and time", number(31485.5625, kTime), -1, "1986-03-14T13:30:00"},
      {"serial 60 at noon", number(60.5, kIntlTime), -1, "1900-02-29T12:00:00"},
      {"a time that rounds to the next day", number(59 + (86399.6 / 86400), kTime), -1,
       "1900-02-29T00:00:00"},
      {"default time", number(1.25, kDefault), 0xFB, "1900-01-01T06:00:00"},
      {"negative time", number(-0.25, kTime), -1, "-0.25"},
      {"time past 9999", number(2958466.5, kTime), -1, "2958466.5"},
      {"ERR in a time format", number(kErr, kTime), -1, "ERR"},
      {"NA in a time format", number(kNa, kIntlTime), -1, "NA"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(fieldOf(c.cell, c.defaultFormat), std::string("<") + c.field + ">") << c.name;
  }
}

TEST(CsvWriterTest, NumbersReadBackAsTheSameDouble) {
  const double values[] = {0.1,
                           1.0 / 3,
                           745.3124999999999,
                           2.0 / 3 * 1e-300,
                           1.7976931348623157e308,
                           4.9e-324,
                           123456789012345680.0,
                           -2.5e-5};
  for (double value : values) {
    const std::string field = fieldOf(number(value, kFixed2));
    const std::string text = field.substr(1, field.size() - 2);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << field;
  }
}

TEST(CsvWriterTest, LabelsLoseTheirPrefixAndAreQuotedWhereNeeded) {
  struct LabelCase {
    const char* label;
    const char* field;
  };
  const LabelCase cases[] = {
      {"'Hello", "Hello"},
      {"\"Right", "Right"},
      {"^Centre", "Centre"},
      {"\\-", "-"},
      {"\\=-", "=-"},
      {"|not printed", "not printed"},
      {"'", ""},
      {"", ""},
      {"' blanks kept ", " blanks kept "},
      {"'a,b", "\"a,b\""},
      {"'say \"hi\"", "\"say \"\"hi\"\"\""},
      {"'\"", "\"\"\"\""},
      {"'caf\x82", "café"},
      {"'\xC9\xCD\xBB", "╔═╗"},
      {"'12", "12"},
      {"'2000-01-01", "2000-01-01"},
      // Written by other programs without a prefix: the whole text.
      {"noprefix", "noprefix"},
      {"7 dwarfs", "7 dwarfs"},
      {"a,b", "\"a,b\""},
  };
  for (const LabelCase& c : cases) {
    EXPECT_EQ(labelField(c.label), std::string("<") + c.field + ">") << c.label;
  }
}

// The date a CSV field gives and the date the date format shows agree for every value,
// halves and fractions included.
TEST(CsvWriterTest, DatesAreTheDaysTheDateFormatShows) {
  const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const double values[] = {1,     1.5, 2.5, 59.49,   59.5,    60,       60.5,     61.5,
                           365.5, 366, 367, 36525.5, 36526.5, 45000.25, 45000.75, 2958465.4};
  for (double value : values) {
    Worksheet sheet;
    sheet.sizeWorksheet({0, 0, 0, 0});
    sheet.column(0)->width = 12;
    sheet.setCell(0, 0, number(value, kDayMonthYear));
    const std::string shown = cellText(sheet, 0, 0);  // "01-Mar-1900"
    ASSERT_EQ(shown.size(), 11u) << value;
    std::string month = "??";
    for (int m = 0; m < 12; ++m) {
      if (shown.substr(3, 3) == months[m]) month = (m < 9 ? "0" : "") + std::to_string(m + 1);
    }
    const std::string iso = shown.substr(7, 4) + "-" + month + "-" + shown.substr(0, 2);
    std::string field;
    appendCsvField(sheet, 0, 0, field);
    EXPECT_EQ(field, iso) << value;
  }
}

// With every format a cell in the default format shows on the grid as the sheet's default
// format shows it, and the CSV writes it as that format gives it: a day where the grid
// shows a date, a time where it shows a time, the number where it shows a number.
TEST(CsvWriterTest, ADefaultFormatCellIsWhatTheGridShows) {
  struct Case {
    int sheetDefault;
    CellRecord cell;
    const char* shown;  // at width 12
    const char* field;
  };
  const Case cases[] = {
      {0xF2, number(34000, kDefault), "31-Jan-1993", "1993-01-31"},
      {0x74, integer(36526, kDefault), "Jan-2000", "2000-01-01"},
      {0xF9, number(31485, kDefault), "03/14/1986", "1986-03-14"},
      {0x77, number(0.5625, kDefault), "01:30:00 PM", "13:30:00"},
      {0xFB, number(1.25, kDefault), "06:00:00", "1900-01-01T06:00:00"},
      {0x71, integer(70, kDefault), "          70", "70"},
      {0x02, number(36526, kDefault), "    36526.00", "36526"},
      {0x7F, number(36526, kDefault), "     36526.0", "36526"},
      {-1, number(36526, kDefault), "     36526.0", "36526"},
  };
  for (const Case& c : cases) {
    Worksheet sheet;
    sheet.sizeWholeSheet({0, 0, 0, 0});
    sheet.everyFormat = true;
    sheet.defaultFormat = c.sheetDefault;
    sheet.column(0)->setWidth(12);
    sheet.setCell(0, 0, c.cell);
    EXPECT_EQ(cellText(sheet, 0, 0), c.shown) << "sheet default 0x" << std::hex << c.sheetDefault;
    std::string field;
    appendCsvField(sheet, 0, 0, field);
    EXPECT_EQ(field, c.field) << "sheet default 0x" << std::hex << c.sheetDefault;
  }
}

class CsvSheetTest : public ::testing::Test {
 protected:
  void label(int row, int col, const std::string& text) {
    const int number = sheet.labels.addLabel(text);
    sheet.setCell(row, col, {CellKind::Label, kDefault, static_cast<double>(number)});
  }
  std::string csv() {
    StringStream out;
    EXPECT_TRUE(writeCsv(sheet, out));
    return out.bytes();
  }

  Worksheet sheet;
};

TEST_F(CsvSheetTest, RecordsRunFromA1ToTheLastRowAndColumnHoldingACell) {
  // Cells from B2 to C3; the RANGE reaches to E10, which holds nothing further.
  sheet.sizeWorksheet({0, 9, 0, 4});
  label(1, 1, "'x");
  sheet.setCell(2, 2, number(5, kFixed2));
  sheet.bounds = {1, 2, 1, 2};
  EXPECT_EQ(csv(), ",,\n,x,\n,,5\n");
  // The bounds as the file gave them make no difference.
  sheet.bounds = sheet.extent;
  EXPECT_EQ(csv(), ",,\n,x,\n,,5\n");
}

TEST_F(CsvSheetTest, EveryCellKindInOneSheet) {
  sheet.sizeWorksheet({0, 2, 0, 3});
  sheet.defaultFormat = 0xF2;
  label(0, 0, "'Name");
  label(0, 1, "^When");
  label(0, 2, "\"Amount");
  label(0, 3, "'Note");
  label(1, 0, "'Smith, J.");
  sheet.setCell(1, 1, number(34000, kDefault));
  sheet.setCell(1, 2, integer(-12, kFixed2));
  label(1, 3, "'text from a formula");
  label(2, 0, "'Total");
  sheet.setCell(2, 2, number(kErr, kComma2));
  sheet.setCell(2, 3, number(kNa, kGeneral));
  EXPECT_EQ(csv(),
            "Name,When,Amount,Note\n"
            "\"Smith, J.\",1993-01-31,-12,text from a formula\n"
            "Total,,ERR,NA\n");
}

// A reader takes an empty line for a record without fields; a one-column sheet's empty
// rows must still have their one field, and rows of several columns need no quotes for it.
TEST_F(CsvSheetTest, ARowWhoseOnlyFieldIsEmptyIsQuoted) {
  const struct {
    const char* name;
    SheetBounds extent;
    std::vector<std::pair<int, int>> labelCells;  // each holds the label "'x"
    const char* csv;
  } cases[] = {
      {"one column, empty row between", {0, 2, 0, 0}, {{0, 0}, {2, 0}}, "x\n\"\"\nx\n"},
      {"one column, empty first row", {0, 1, 0, 0}, {{1, 0}}, "\"\"\nx\n"},
      {"two columns, empty row", {0, 2, 0, 1}, {{0, 1}, {2, 0}}, ",x\n,\nx,\n"},
  };
  for (const auto& c : cases) {
    sheet.sizeWorksheet(c.extent);
    sheet.labels.clearLabels();
    for (const auto& [row, col] : c.labelCells) label(row, col, "'x");
    EXPECT_EQ(csv(), c.csv) << c.name;
  }
  // A label of no text is an empty field too.
  sheet.sizeWorksheet({0, 1, 0, 0});
  sheet.labels.clearLabels();
  label(0, 0, "'");
  label(1, 0, "'x");
  EXPECT_EQ(csv(), "\"\"\nx\n");
}

TEST_F(CsvSheetTest, AnEmptySheetGivesNoRecords) {
  sheet.sizeWorksheet({0, 0, 0, 0});
  EXPECT_EQ(csv(), "");
  sheet.sizeWorksheet({0, 20, 0, 5});
  EXPECT_EQ(csv(), "");
}

TEST_F(CsvSheetTest, ALargeSheetIsWrittenInPiecesAndAFailureIsReported) {
  sheet.sizeWorksheet({0, 4999, 0, 4});
  std::string expected;
  for (int row = 0; row < 5000; ++row) {
    for (int col = 0; col < 5; ++col) sheet.setCell(row, col, integer(row * 5 + col, kFixed2));
    expected += std::to_string(row * 5) + "," + std::to_string(row * 5 + 1) + "," +
                std::to_string(row * 5 + 2) + "," + std::to_string(row * 5 + 3) + "," +
                std::to_string(row * 5 + 4) + "\n";
  }
  StringStream out;
  EXPECT_TRUE(writeCsv(sheet, out));
  EXPECT_EQ(out.bytes(), expected);
  EXPECT_GT(out.writes(), 1);

  StringStream full;
  full.failAfter(1000);
  EXPECT_FALSE(writeCsv(sheet, full));
  EXPECT_EQ(full.writes(), 1);  // nothing more is tried after the failure
}

}  // namespace
}  // namespace gridly
