/*
 * Checks the note that counts hidden columns and its place at the right end of an 80-character
 * status row.
 */
#include "viewer/hidden_columns.h"

#include <gtest/gtest.h>

#include <string>

namespace gridly {
namespace {

TEST(HiddenColumnsNoteTest, SaysHowManyAndWhichKeyShowsThem) {
  EXPECT_EQ(hiddenColumnsNote(0), "");
  EXPECT_EQ(hiddenColumnsNote(1), "1 col hidden (Alt-H)");
  EXPECT_EQ(hiddenColumnsNote(19), "19 cols hidden (Alt-H)");
}

// The note starts at index 59 (80 - 21) and needs a blank at index 58. With 58 characters used it
// appears; with 59 it is left out whole.
TEST(HiddenColumnsNoteTest, StandsAtTheRightEndOnlyWithABlankBeforeIt) {
  const std::string note = "2 cols hidden (Alt-H)";  // 21 characters
  const struct {
    const char* name;
    int used;  ///< characters of status text before the blanks
    bool shown;
  } cases[] = {
      {"AnEmptyCell", 4, true},   {"ABlankLeftBeforeTheNote", 58, true},
      {"NoBlankLeft", 59, false}, {"ALongLabelFillingTheRow", 80, false},
      {"AllBlank", 0, true},
  };
  for (const auto& c : cases) {
    std::string status(static_cast<size_t>(c.used), 'x');
    status.resize(80, ' ');
    const std::string shown = withNote(status, note);
    ASSERT_EQ(shown.size(), 80u) << c.name;
    EXPECT_EQ(shown.substr(0, static_cast<size_t>(c.used)), std::string(c.used, 'x')) << c.name;
    EXPECT_EQ(shown.substr(59) == note, c.shown) << c.name;
  }
  // An empty note returns the status as it came, without padding it to 80.
  EXPECT_EQ(withNote("A1: 'x", ""), "A1: 'x");
}

}  // namespace
}  // namespace gridly
