#pragma once
// BulkArena: many pieces of one size of zeroed memory, for data that lives as long as one
// sheet (blocks of cells, chunks of texts), handed out from large slabs and given back all
// at once. The first slab is small, so that a small sheet costs little; the later ones are
// 2 MiB slabs that the system may back with huge pages. A sheet of two million cells then
// takes a few dozen page faults instead of ten thousand, which would otherwise be most of
// the time its loading takes.

#include <cstddef>
#include <vector>

namespace gridly {

class BulkArena {
 public:
  /// Bytes in a large slab; a piece must fit the first, small slab.
  static constexpr size_t kSlabBytes = size_t{2} << 20;
  static constexpr size_t kFirstSlabBytes = size_t{128} << 10;

  /// Pieces of `pieceBytes` (1 .. kFirstSlabBytes) each.
  explicit BulkArena(size_t pieceBytes);
  ~BulkArena();
  BulkArena(BulkArena&& other) noexcept;
  BulkArena& operator=(BulkArena&& other) noexcept;
  BulkArena(const BulkArena&) = delete;
  BulkArena& operator=(const BulkArena&) = delete;

  /// A piece of zeroed memory, aligned for any type; null when the system has no memory
  /// to give. Valid until release().
  void* allocate();
  /// Gives every piece back to the system.
  void release();
  /// Bytes of address space taken (the memory touched is at most that).
  size_t bytesReserved() const;

 private:
  struct Slab {
    char* base = nullptr;
    size_t bytes = 0;
  };
  bool addSlab();

  size_t pieceBytes_;
  std::vector<Slab> slabs_;
  size_t used_ = 0;  ///< bytes handed out of the last slab
};

}  // namespace gridly
