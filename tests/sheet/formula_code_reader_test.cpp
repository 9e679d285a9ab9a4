// Reading a formula's compiled code: never past its bytes, and the places its reference
// words name, worked out by hand from the two ways files write a step back.

#include "sheet/formula_code_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gridly {
namespace {

TEST(FormulaCodeReaderTest, ReferenceWordsNameTheirPlaces) {
  struct Case {
    uint16_t word;
    int own;
    int size;
    std::optional<int> place;
  };
  const Case cases[] = {
      {0x0005, 0, 256, 5},              // absolute: the place itself, wherever the formula is
      {0x0005, 200, 256, 5},            //
      {0x00FF, 0, 256, 255},            // the last column
      {0x0100, 0, 256, std::nullopt},   // past the last column: no cell
      {0x2000, 0, 8192, std::nullopt},  // past the last row of a release 2 sheet
      {0x07FF, 0, 2048, 2047},          // the last row of a release 1A sheet
      {0x0800, 0, 2048, std::nullopt},  //
      {0x8003, 10, 256, 13},            // three to the right of the formula
      {0x8000, 10, 256, 10},            // its own column
      {0x80FF, 10, 256, 9},             // one back, written as the sheet's size less one
      {0xBFFF, 10, 256, 9},             // one back, written sign-extended in 14 bits
      {0xBFFF, 0, 8192, 8191},          // one back from the first row: the last
      {0x9FFF, 0, 8192, 8191},          // one back as 8192 less one
      {0x8005, 254, 256, 3},            // past the right edge: round to the left
  };
  for (const Case& c : cases) {
    EXPECT_EQ(referencePlace(c.word, c.own, c.size), c.place)
        << std::hex << c.word << std::dec << " from " << c.own << " in " << c.size;
  }
}

TEST(FormulaCodeReaderTest, OnlyBothWordsFFFFMarkADeletedCell) {
  EXPECT_TRUE(isDeletedReference(0xFFFF, 0xFFFF));
  EXPECT_FALSE(isDeletedReference(0xFFFF, 0x0000));
  EXPECT_FALSE(isDeletedReference(0x0000, 0xFFFF));
  EXPECT_TRUE(isRelativeWord(0x8000));
  EXPECT_FALSE(isRelativeWord(0x7FFF));
}

TEST(FormulaCodeReaderTest, ReadsOperandsFrontToBackAndNothingPastTheEnd) {
  // A reference to the cell below the formula's, the integer 1, the string "ok" and the
  // return opcode.
  const std::string code("\x01\x00\x80\x01\x80\x05\x01\x00\x06ok\x00\x03", 13);
  FormulaCodeReader reader(code);
  EXPECT_EQ(reader.takeByte(), 0x01);
  uint16_t words[2] = {};
  ASSERT_TRUE(reader.takeWords(2, words));
  EXPECT_EQ(words[0], 0x8000);
  EXPECT_EQ(words[1], 0x8001);
  EXPECT_EQ(reader.takeByte(), 0x05);
  ASSERT_TRUE(reader.takeWords(1, words));
  EXPECT_EQ(words[0], 1);
  EXPECT_EQ(reader.takeByte(), 0x06);
  EXPECT_EQ(reader.takeString(), "ok");
  // Fewer bytes than asked for take nothing, so what is left still reads.
  EXPECT_EQ(reader.takeReal(), std::nullopt);
  EXPECT_FALSE(reader.takeWords(1, words));
  EXPECT_EQ(reader.takeString(), std::nullopt);
  EXPECT_EQ(reader.takeByte(), 0x03);
  EXPECT_EQ(reader.takeByte(), std::nullopt);
}

TEST(FormulaCodeReaderTest, ADoubleIsItsEightLittleEndianBytes) {
  // 1.5 is 3FF8000000000000h.
  const std::string code("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8);
  FormulaCodeReader reader(code);
  EXPECT_EQ(reader.takeReal(), 1.5);
  EXPECT_EQ(reader.takeByte(), std::nullopt);
}

}  // namespace
}  // namespace gridly
