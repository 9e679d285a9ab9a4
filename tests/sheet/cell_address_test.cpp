#include "sheet/cell_address.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace gridly {
namespace {

struct Case {
  std::string text;
  std::optional<CellAddress> address;  // 0-based row, column
};

TEST(CellAddressTest, ReadsTheAddressesUsersWrite) {
  const Case cases[] = {
      {"A1", CellAddress{0, 0}},
      {"B12", CellAddress{11, 1}},
      {"b12", CellAddress{11, 1}},
      {"$B$12", CellAddress{11, 1}},
      {"$B12", CellAddress{11, 1}},
      {"B$12", CellAddress{11, 1}},
      {"ab120", CellAddress{119, 27}},
      {"Ab120", CellAddress{119, 27}},
      {"Z1", CellAddress{0, 25}},
      {"AA1", CellAddress{0, 26}},
      {"IV8192", CellAddress{8191, 255}},
      {"  C3  ", CellAddress{2, 2}},
      {"B012", CellAddress{11, 1}},
      // beyond the format's area, for the caller to bring to the nearest cell
      {"IW1", CellAddress{0, 256}},
      {"ZZ1", CellAddress{0, 701}},
      {"A9999", CellAddress{9998, 0}},
      {"A99999999999999", CellAddress{INT_MAX - 1, 0}},
      // no address
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"A", std::nullopt},
      {"12", std::nullopt},
      {"A0", std::nullopt},
      {"ABC1", std::nullopt},
      {"B 12", std::nullopt},
      {"B12x", std::nullopt},
      {"$$B12", std::nullopt},
      {"B12$", std::nullopt},
      {"B-12", std::nullopt},
      {"B1.5", std::nullopt},
      {"$", std::nullopt},
      {"TOTALS", std::nullopt},
      {"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ1", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<CellAddress> read = parseCellAddress(c.text);
    ASSERT_EQ(read.has_value(), c.address.has_value()) << "[" << c.text << "]";
    if (read) {
      EXPECT_EQ(read->row, c.address->row) << "[" << c.text << "]";
      EXPECT_EQ(read->col, c.address->col) << "[" << c.text << "]";
    }
  }
}

TEST(CellAddressTest, WritesAnAddressAsTheStatusLineShowsIt) {
  EXPECT_EQ(cellAddressText(0, 0), "A1");
  EXPECT_EQ(cellAddressText(11, 1), "B12");
  EXPECT_EQ(cellAddressText(119, 27), "AB120");
  EXPECT_EQ(cellAddressText(8191, 255), "IV8192");
}

}  // namespace
}  // namespace gridly
