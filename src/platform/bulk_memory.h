#pragma once
// BulkArena: many pieces of one size of zeroed memory, for data that lives as long as one
// sheet (blocks of cells, chunks of texts), handed out from large slabs and taken back all
// at once. The first slab is small, so that a small sheet costs little; the later ones are
// 2 MiB each.
//
// Memory the system gives a process for the first time costs a page fault for every page
// (on a virtual machine, a large part of the time a whole sheet takes to load), so the
// slabs of one sheet are kept when the arena is reset for the next one and handed out
// again, zeroed over the part the last sheet used; trim() gives back those the new sheet
// did not need. Huge pages are not asked for: where the host reclaims free memory, as
// virtual machines do, a huge page that is touched for the first time costs far more than
// the small pages it replaces, and the slabs are kept anyway.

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
  /// to give. Valid until reset() or release().
  void* allocate();
  /// Takes every piece back; the slabs stay for the pieces to come.
  void reset();
  /// Gives back to the system the slabs that no piece handed out since the last reset lies
  /// in.
  void trim();
  /// Gives every piece and every slab back to the system.
  void release();
  /// Bytes of address space taken (the memory touched is at most that).
  size_t bytesReserved() const;

 private:
  struct Slab {
    char* base = nullptr;
    size_t bytes = 0;
    size_t dirty = 0;  ///< bytes handed out since the slab was mapped or last zeroed
  };
  /// Moves on to the next slab, kept or new; false when the system has none to give.
  bool nextSlab();

  size_t pieceBytes_;
  std::vector<Slab> slabs_;
  size_t current_ = 0;  ///< the slab pieces come from; slabs_.size() while there is none
};

}  // namespace gridly
