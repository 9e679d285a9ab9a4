// The records that describe the sheet rather than its cells: the columns a file hides, the
// window its author left, and its range names; read from crafted bodies, through the
// reader in both modes, and from the real files that have them.

#include "sheet/sheet_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/host_file_streams.h"
#include "sheet/sheet_test_support.h"
#include "sheet/whole_sheet_records.h"
#include "sheet/worksheet_reader.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

using W = WorksheetWriter;

std::vector<std::string> hiddenNames(const std::bitset<256>& hidden) {
  std::vector<std::string> names;
  for (int col = 0; col < 256; ++col) {
    if (hidden[static_cast<size_t>(col)]) names.push_back(columnNameFor(col));
  }
  return names;
}

std::string bytes(std::initializer_list<int> values, size_t size) {
  std::string body;
  for (const int value : values) body.push_back(static_cast<char>(value));
  body.resize(size, '\0');
  return body;
}

TEST(HiddenColumnsTest, OneBitAColumnTheLowestFirst) {
  struct Case {
    std::string body;
    std::vector<std::string> hidden;
  };
  std::string last(32, '\0');
  last[31] = '\x81';
  const Case cases[] = {
      // As paddy_CORE.WK1 has it.
      {bytes({0x78, 0x01}, 32), {"D", "E", "F", "G", "I"}},
      {bytes({0x48}, 32), {"D", "G"}},
      {bytes({0x01, 0x00, 0x00, 0x80}, 32), {"A", "AF"}},
      {last, {"IO", "IV"}},
      {bytes({}, 32), {}},
      // Longer than the 32 bytes: only they count.
      {bytes({0x02}, 40) + "\xFF", {"B"}},
  };
  for (const Case& c : cases) {
    const auto hidden = hiddenColumnsOf(c.body);
    ASSERT_TRUE(hidden.has_value());
    EXPECT_EQ(hiddenNames(*hidden), c.hidden);
  }
  EXPECT_FALSE(hiddenColumnsOf(bytes({0x78}, 31)).has_value()) << "too short for 256 columns";
}

TEST(AuthorWindowTest, Window1AndSymphonyWindowFields) {
  const WindowPlaces places{3, 17, 1, 9, 1, 2, 0, 7};
  const AuthorWindow expected{3, 17, 1, 9, 1, 2, 0, 7};
  // WINDOW1 from byte 0, as 1-2-3 writes it (31 bytes in release 1A, 32 in release 2).
  const std::string fields = W::windowFields(places, 0x71, 9);
  ASSERT_EQ(fields.size(), 24u);
  EXPECT_EQ(window1Of(fields + std::string(7, '\0')), expected);
  EXPECT_EQ(window1Of(fields), expected) << "the fields are all there";
  EXPECT_FALSE(window1Of(fields.substr(0, 23)).has_value()) << "the top title row is cut";
  // Symphony: a 16-byte window name, then the same fields.
  const std::string symphony = std::string("MAIN").append(12, '\0') + fields;
  EXPECT_EQ(symphonyWindowOf(symphony + std::string(104, '\0')), expected);
  EXPECT_FALSE(symphonyWindowOf(symphony.substr(0, 39)).has_value());
  // Words are signed, as every place of the file: a window far down keeps its row.
  const AuthorWindow far = *window1Of(W::windowFields({255, 8191, 250, 8180}, 0x71, 9));
  EXPECT_EQ(far.cursorCol, 255);
  EXPECT_EQ(far.topRow, 8180);
}

TEST(RangeNameTest, TheNameUpToItsNulAndTheCorners) {
  struct Case {
    std::string body;
    std::string name;
    SheetBounds range;
  };
  const std::string corners = W::word(2) + W::word(3) + W::word(5) + W::word(40);
  const Case cases[] = {
      {std::string("DATE").append(12, '\0') + W::word(1) + W::word(2) + W::word(1) + W::word(2),
       "DATE",
       {2, 2, 1, 1}},
      {std::string("TABLE\0old bytes", 16) + corners, "TABLE", {3, 40, 2, 5}},
      // Sixteen bytes and no NUL: the whole field.
      {std::string("ABCDEFGHIJKLMNOP") + corners, "ABCDEFGHIJKLMNOP", {3, 40, 2, 5}},
      // NNAME's range type byte after the corners changes nothing.
      {std::string("\\M").append(14, '\0') + corners + "\x01", "\\M", {3, 40, 2, 5}},
      {std::string(16, '\0') + corners, "", {3, 40, 2, 5}},
  };
  for (const Case& c : cases) {
    const std::optional<RangeName> name = rangeNameOf(c.body);
    ASSERT_TRUE(name.has_value()) << c.name;
    EXPECT_EQ(name->name, c.name);
    EXPECT_EQ(name->range, c.range) << c.name;
  }
  EXPECT_FALSE(rangeNameOf(std::string("X").append(15, '\0') + corners.substr(0, 7)));
}

class SheetRecordsReaderTest : public ::testing::Test {
 protected:
  LoadResult load(const std::string& bytes, bool showAll) {
    t.files.addFile("C:\\S.WK1", bytes);
    t.screen.clearScreen();
    return loadWorksheet("C:\\S.WK1", t.files, t.program.sheet, t.screen, showAll);
  }
  Worksheet& sheet() { return t.program.sheet; }
  TestProgram t;
};

// The sheet keeps them whatever the mode; what the default mode shows does not change.
TEST_F(SheetRecordsReaderTest, TheSheetKeepsWhatTheFileSaysOfIt) {
  const std::string file = W().bof()
                               .range(0, 0, 9, 30)
                               .window1(WindowPlaces{7, 9, 3, 2, 1, 1, 0, 0})
                               .hiddenColumns({3, 4, 8})
                               .rangeName("TOTAL", 1, 30, 1, 30)
                               .symphonyRangeName("TABLE", 0, 2, 9, 29)
                               .label(0, 0, "'Heading")
                               .eof()
                               .bytes();
  for (const bool showAll : {false, true}) {
    SCOPED_TRACE(showAll ? "everything shown" : "by default");
    ASSERT_EQ(load(file, showAll).outcome, LoadOutcome::Loaded);
    ASSERT_TRUE(sheet().authorWindow.has_value());
    EXPECT_EQ(*sheet().authorWindow, (AuthorWindow{7, 9, 3, 2, 1, 1, 0, 0}));
    EXPECT_EQ(hiddenNames(sheet().hiddenColumns), (std::vector<std::string>{"D", "E", "I"}));
    EXPECT_EQ(sheet().rangeNames,
              (std::vector<RangeName>{{"TOTAL", {30, 30, 1, 1}}, {"TABLE", {2, 29, 0, 9}}}));
    // A hidden column keeps its width: WINDOW1's 9 with everything shown, else 8.
    EXPECT_EQ(sheet().width(3), showAll ? 9 : 8);
    EXPECT_EQ(printedLines(t.screen).size(), 2u) << "nothing more is said while loading";
  }
  // The next file starts without them.
  ASSERT_EQ(load(W().bof().range(0, 0, 1, 1).eof().bytes(), false).outcome, LoadOutcome::Loaded);
  EXPECT_FALSE(sheet().authorWindow.has_value());
  EXPECT_TRUE(sheet().hiddenColumns.none());
  EXPECT_TRUE(sheet().rangeNames.empty());
}

TEST_F(SheetRecordsReaderTest, RecordsTooShortArePassedOver) {
  const std::string file = W().bof()
                               .range(0, 0, 3, 3)
                               .window1(0x71, 23)
                               .record(record_types::kHiddenColumns, std::string(31, '\xFF'))
                               .record(record_types::kName, std::string("X").append(22, '\0'))
                               .integer(1, 1, 5)
                               .eof()
                               .bytes();
  ASSERT_EQ(load(file, true).outcome, LoadOutcome::Loaded);
  EXPECT_FALSE(sheet().authorWindow.has_value());
  EXPECT_TRUE(sheet().hiddenColumns.none());
  EXPECT_TRUE(sheet().rangeNames.empty());
  EXPECT_EQ(sheet().cell(1, 1).value, 5);
  EXPECT_EQ(sheet().defaultFormat, 0x71) << "the default format is in the bytes there are";
}

// Symphony 1.0: the first SHEET window gives the author's window, as it gives the default
// format and the widths; windows of other types and later SHEET windows do not.
TEST_F(SheetRecordsReaderTest, TheFirstSymphonySheetWindowIsTheAuthors) {
  namespace rec = whole_sheet_records;
  const std::string file =
      W().bof(0x0405).range(0, 0, 40, 30).bytes() +
      rec::window("NOTES", rec::kDocWindow, formats::kGeneral, 9, 144, {5, 5, 5, 5}) +
      rec::window("MAIN", rec::kSheetWindow, formats::fixed(2), 9, 144,
                  {39, 13, 31, 5, 0, 1, 0, 22}) +
      rec::window("SECOND", rec::kSheetWindow, formats::kGeneral, 9, 144, {1, 1, 1, 1}) +
      W().eof().bytes();
  ASSERT_EQ(load(file, true).outcome, LoadOutcome::Loaded);
  ASSERT_TRUE(sheet().authorWindow.has_value());
  EXPECT_EQ(*sheet().authorWindow, (AuthorWindow{39, 13, 31, 5, 0, 1, 0, 22}));
  EXPECT_EQ(sheet().defaultFormat, formats::fixed(2));

  // Only DOC windows: no window of the sheet.
  ASSERT_EQ(load(W().bof(0x0405).range(0, 0, 1, 1).bytes() +
                     rec::window("NOTES", rec::kDocWindow, formats::kGeneral, 9, 144, {5, 5}) +
                     W().eof().bytes(),
                 true)
                .outcome,
            LoadOutcome::Loaded);
  EXPECT_FALSE(sheet().authorWindow.has_value());
}

// The real files that have these records, read in place.
class RealSheetRecordsTest : public SheetRecordsReaderTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(GRIDLY_REALDATA_DIR)) {
      GTEST_SKIP() << "No real worksheet files at " << GRIDLY_REALDATA_DIR;
    }
  }
  void loadReal(const std::string& name) {
    std::unique_ptr<ReadableFile> file =
        openHostFileForReading((std::filesystem::path(GRIDLY_REALDATA_DIR) / name).string());
    ASSERT_TRUE(file) << name;
    ASSERT_EQ(readWorksheetFile(*file, name, sheet(), t.screen, true).outcome, LoadOutcome::Loaded)
        << name;
  }
};

TEST_F(RealSheetRecordsTest, HiddenColumnsOfThePaddyFiles) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"paddy_CORE.WK1", {"D", "E", "F", "G", "I"}},
      {"paddy_CHITRA.WK1", {"I"}},
      {"paddy_DATR3.WK1", {"D", "G"}},
      {"paddy_FARM.WK1", {}},
  };
  for (const auto& [name, hidden] : cases) {
    loadReal(name);
    EXPECT_EQ(hiddenNames(sheet().hiddenColumns), hidden) << name;
  }
}

TEST_F(RealSheetRecordsTest, AuthorWindowsOfRealFiles) {
  const std::pair<const char*, AuthorWindow> cases[] = {
      // One title column (A), the window scrolled to I78, the cursor at N85.
      {"opf_KSBASE.WK1", {13, 84, 8, 77, 1, 0, 0, 0}},
      // Two title columns and one title row, the window at J97.
      {"opf_PF.WK1", {14, 97, 9, 96, 2, 1, 0, 0}},
      {"paddy_DATR2.WK1", {1, 71, 0, 59, 0, 0, 0, 0}},
      {"lotus1a_LESNF_1.WKS", {1, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& [name, window] : cases) {
    loadReal(name);
    ASSERT_TRUE(sheet().authorWindow.has_value()) << name;
    EXPECT_EQ(*sheet().authorWindow, window) << name;
  }
}

TEST_F(RealSheetRecordsTest, RangeNamesOfBothKindsOfRecord) {
  // Quattro Pro writes NAME records, as release 1A does.
  loadReal("opf_KSBASE.WK1");
  ASSERT_EQ(sheet().rangeNames.size(), 9u);
  EXPECT_EQ(sheet().rangeNames[0], (RangeName{"DATE", {2, 2, 1, 1}}));
  EXPECT_EQ(sheet().rangeNames[3], (RangeName{"OBSERV", {2, 2, 0, 0}}));
  // Release 2 writes NNAME records.
  loadReal("pcmag_DIALLIST.WK1");
  ASSERT_EQ(sheet().rangeNames.size(), 8u);
  EXPECT_EQ(sheet().rangeNames[5], (RangeName{"PHONELIST", {22, 28, 1, 2}}));
}

}  // namespace
}  // namespace gridly
