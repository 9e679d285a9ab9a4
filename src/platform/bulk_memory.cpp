/*
 * Hands out equal pieces of zeroed memory from mapped slabs by moving a fill mark, `dirty`,
 * through the current one. When that has no room for a piece, allocate has nextSlab move to a slab
 * kept by reset or map a new one. Pieces are not freed singly: reset, trim and release work on
 * whole slabs.
 */
#include "platform/bulk_memory.h"

#include <sys/mman.h>

#include <cstring>
#include <utility>

namespace gridly {

namespace {

constexpr size_t kAlignment = 16;

size_t roundUp(size_t bytes, size_t unit) {
  return (bytes + unit - 1) / unit * unit;
}

char* mapZeroed(size_t bytes) {
  void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return at == MAP_FAILED ? nullptr : static_cast<char*>(at);
}

}  // namespace

BulkArena::BulkArena(size_t pieceBytes) : pieceBytes_(roundUp(pieceBytes, kAlignment)) {
  // Size 0 would give out one address again and again, and a piece larger than the first slab
  // would run past its end; both become one whole first slab.
  if (pieceBytes_ == 0 || pieceBytes_ > kFirstSlabBytes) pieceBytes_ = kFirstSlabBytes;
}

BulkArena::~BulkArena() {
  release();
}

BulkArena::BulkArena(BulkArena&& other) noexcept
    : pieceBytes_(other.pieceBytes_), slabs_(std::move(other.slabs_)), current_(other.current_) {
  other.slabs_.clear();
  other.current_ = 0;
}

BulkArena& BulkArena::operator=(BulkArena&& other) noexcept {
  if (this != &other) {
    release();
    pieceBytes_ = other.pieceBytes_;
    slabs_ = std::move(other.slabs_);
    current_ = other.current_;
    other.slabs_.clear();
    other.current_ = 0;
  }
  return *this;
}

bool BulkArena::nextSlab() {
  // After a reset current_ equals the slab count, which leads back to slab 0. From the last of
  // three slabs, current_ 2, next is 3 and a new slab is mapped.
  const size_t next = current_ < slabs_.size() ? current_ + 1 : 0;
  if (next < slabs_.size()) {
    // A kept slab: only the part the last sheet used needs zeroing again.
    Slab& slab = slabs_[next];
    std::memset(slab.base, 0, slab.dirty);
    slab.dirty = 0;
    current_ = next;
    return true;
  }
  const size_t bytes = slabs_.empty() ? kFirstSlabBytes : kSlabBytes;
  char* base = mapZeroed(bytes);
  if (base == nullptr) return false;
  slabs_.push_back({base, bytes, 0});
  current_ = slabs_.size() - 1;
  return true;
}

void* BulkArena::allocate() {
  if (current_ >= slabs_.size() || slabs_[current_].bytes - slabs_[current_].dirty < pieceBytes_) {
    if (!nextSlab()) return nullptr;
  }
  Slab& slab = slabs_[current_];
  void* piece = slab.base + slab.dirty;
  slab.dirty += pieceBytes_;
  return piece;
}

void BulkArena::reset() {
  // The first slab is zeroed as the first piece is handed out again, like every other.
  current_ = slabs_.size();
}

void BulkArena::trim() {
  // Slabs are filled in order, so those after the current one hold no live piece. Straight after a
  // reset that is all of them.
  const size_t keep = current_ < slabs_.size() ? current_ + 1 : 0;
  for (size_t i = keep; i < slabs_.size(); ++i) munmap(slabs_[i].base, slabs_[i].bytes);
  slabs_.resize(keep);
  if (keep == 0) {
    slabs_.shrink_to_fit();
    current_ = 0;
  }
}

void BulkArena::release() {
  for (const Slab& slab : slabs_) munmap(slab.base, slab.bytes);
  slabs_.clear();
  slabs_.shrink_to_fit();
  current_ = 0;
}

size_t BulkArena::bytesReserved() const {
  size_t total = 0;
  for (const Slab& slab : slabs_) total += slab.bytes;
  return total;
}

}  // namespace gridly
