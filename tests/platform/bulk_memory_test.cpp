#include "platform/bulk_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace gridly {
namespace {

bool allZero(const char* piece, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) {
    if (piece[i] != 0) return false;
  }
  return true;
}

TEST(BulkArenaTest, PiecesAreZeroedAlignedAndApartAcrossSlabs) {
  constexpr size_t kPiece = 2560;
  BulkArena arena(kPiece);
  std::vector<char*> pieces;
  // Past the small first slab and across several large ones.
  const size_t count = (BulkArena::kFirstSlabBytes + 3 * BulkArena::kSlabBytes) / kPiece;
  for (size_t i = 0; i < count; ++i) {
    char* piece = static_cast<char*>(arena.allocate());
    ASSERT_NE(piece, nullptr) << i;
    ASSERT_EQ(reinterpret_cast<uintptr_t>(piece) % 16, 0u) << i;
    ASSERT_TRUE(allZero(piece, kPiece)) << i;
    std::memset(piece, static_cast<int>(i % 251) + 1, kPiece);
    pieces.push_back(piece);
  }
  // No piece was handed out twice or overlaps another: each still holds its own bytes.
  for (size_t i = 0; i < pieces.size(); ++i) {
    ASSERT_EQ(pieces[i][0], static_cast<char>(i % 251 + 1)) << i;
    ASSERT_EQ(pieces[i][kPiece - 1], static_cast<char>(i % 251 + 1)) << i;
  }
  EXPECT_GE(arena.bytesReserved(), BulkArena::kFirstSlabBytes + 3 * BulkArena::kSlabBytes);
  EXPECT_LE(arena.bytesReserved(), BulkArena::kFirstSlabBytes + 4 * BulkArena::kSlabBytes);
}

TEST(BulkArenaTest, ASmallUseTakesOnlyTheSmallSlab) {
  BulkArena arena(2560);
  for (int i = 0; i < 10; ++i) ASSERT_NE(arena.allocate(), nullptr);
  EXPECT_EQ(arena.bytesReserved(), BulkArena::kFirstSlabBytes);
  arena.release();
  EXPECT_EQ(arena.bytesReserved(), 0u);
  char* again = static_cast<char*>(arena.allocate());
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(allZero(again, 2560));
}

TEST(BulkArenaTest, AResetArenaHandsOutItsSlabsAgainZeroedAndTrimGivesBackTheRest) {
  constexpr size_t kPiece = 4096;
  BulkArena arena(kPiece);
  const size_t many = (BulkArena::kFirstSlabBytes + 3 * BulkArena::kSlabBytes) / kPiece;
  std::vector<char*> first;
  for (size_t i = 0; i < many; ++i) {
    first.push_back(static_cast<char*>(arena.allocate()));
    ASSERT_NE(first.back(), nullptr);
    std::memset(first.back(), 0x5A, kPiece);
  }
  const size_t reserved = arena.bytesReserved();

  // The next sheet needs less: it gets the same memory, zeroed, and no more is mapped.
  arena.reset();
  const size_t fewer = (BulkArena::kFirstSlabBytes + BulkArena::kSlabBytes) / kPiece + 3;
  for (size_t i = 0; i < fewer; ++i) {
    char* piece = static_cast<char*>(arena.allocate());
    ASSERT_EQ(piece, first[i]) << i;
    ASSERT_TRUE(allZero(piece, kPiece)) << i;
    std::memset(piece, 0x33, kPiece);
  }
  EXPECT_EQ(arena.bytesReserved(), reserved);
  arena.trim();
  EXPECT_EQ(arena.bytesReserved(), BulkArena::kFirstSlabBytes + 2 * BulkArena::kSlabBytes);
  // What it still holds is untouched, and it grows again from there.
  EXPECT_EQ(first[fewer - 1][0], 0x33);
  for (size_t i = fewer; i < many; ++i) {
    char* piece = static_cast<char*>(arena.allocate());
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(allZero(piece, kPiece)) << i;
  }
  arena.reset();
  arena.trim();
  EXPECT_EQ(arena.bytesReserved(), 0u) << "a reset with nothing handed out keeps nothing";
  ASSERT_NE(arena.allocate(), nullptr);
}

TEST(BulkArenaTest, AMovedArenaKeepsItsPieces) {
  BulkArena first(64);
  char* piece = static_cast<char*>(first.allocate());
  std::memcpy(piece, "kept", 5);
  BulkArena second(std::move(first));
  EXPECT_EQ(first.bytesReserved(), 0u);
  EXPECT_STREQ(piece, "kept");
  BulkArena third(16);
  third = std::move(second);
  EXPECT_STREQ(piece, "kept");
  EXPECT_EQ(third.bytesReserved(), BulkArena::kFirstSlabBytes);
}

TEST(BulkArenaTest, APieceLargerThanTheFirstSlabIsCutToIt) {
  BulkArena arena(BulkArena::kFirstSlabBytes * 4);
  char* a = static_cast<char*>(arena.allocate());
  char* b = static_cast<char*>(arena.allocate());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace gridly
