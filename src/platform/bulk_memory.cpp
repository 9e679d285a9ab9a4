#include "platform/bulk_memory.h"

#include <sys/mman.h>

#include <cstdint>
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

// A slab on a 2 MiB boundary, so that the whole of it can be one huge page: twice the size
// is mapped and what lies outside the aligned middle is given back at once.
char* mapLargeSlab() {
  const size_t bytes = BulkArena::kSlabBytes;
  char* wide = mapZeroed(2 * bytes);
  if (wide == nullptr) return nullptr;
  const auto address = reinterpret_cast<uintptr_t>(wide);
  char* aligned = wide + (roundUp(address, bytes) - address);
  if (aligned > wide) munmap(wide, static_cast<size_t>(aligned - wide));
  char* end = aligned + bytes;
  if (end < wide + 2 * bytes) munmap(end, static_cast<size_t>(wide + 2 * bytes - end));
  // Only a wish: a system without huge pages keeps ordinary ones, which work the same.
  madvise(aligned, bytes, MADV_HUGEPAGE);
  return aligned;
}

}  // namespace

BulkArena::BulkArena(size_t pieceBytes) : pieceBytes_(roundUp(pieceBytes, kAlignment)) {
  if (pieceBytes_ == 0 || pieceBytes_ > kFirstSlabBytes) pieceBytes_ = kFirstSlabBytes;
}

BulkArena::~BulkArena() {
  release();
}

BulkArena::BulkArena(BulkArena&& other) noexcept
    : pieceBytes_(other.pieceBytes_), slabs_(std::move(other.slabs_)), used_(other.used_) {
  other.slabs_.clear();
  other.used_ = 0;
}

BulkArena& BulkArena::operator=(BulkArena&& other) noexcept {
  if (this != &other) {
    release();
    pieceBytes_ = other.pieceBytes_;
    slabs_ = std::move(other.slabs_);
    used_ = other.used_;
    other.slabs_.clear();
    other.used_ = 0;
  }
  return *this;
}

bool BulkArena::addSlab() {
  const bool first = slabs_.empty();
  char* base = first ? mapZeroed(kFirstSlabBytes) : mapLargeSlab();
  if (base == nullptr) return false;
  slabs_.push_back({base, first ? kFirstSlabBytes : kSlabBytes});
  used_ = 0;
  return true;
}

void* BulkArena::allocate() {
  if ((slabs_.empty() || slabs_.back().bytes - used_ < pieceBytes_) && !addSlab()) return nullptr;
  void* piece = slabs_.back().base + used_;
  used_ += pieceBytes_;
  return piece;
}

void BulkArena::release() {
  for (const Slab& slab : slabs_) munmap(slab.base, slab.bytes);
  slabs_.clear();
  slabs_.shrink_to_fit();
  used_ = 0;
}

size_t BulkArena::bytesReserved() const {
  size_t total = 0;
  for (const Slab& slab : slabs_) total += slab.bytes;
  return total;
}

}  // namespace gridly
