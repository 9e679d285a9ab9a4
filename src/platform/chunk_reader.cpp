#include "platform/chunk_reader.h"

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "platform/byte_stream.h"

namespace gridly {

ChunkReader::ChunkReader(ReadableFile& file, int64_t total, const Shape& shape)
    : file_(file),
      total_(std::max<int64_t>(total, 0)),
      shape_(shape),
      chunkCount_(shape.chunkBytes == 0 ? 0
                                        : (total_ + static_cast<int64_t>(shape.chunkBytes) - 1) /
                                              static_cast<int64_t>(shape.chunkBytes)) {
  // Reading ahead pays for a thread only when there is more than a chunk ahead to read.
  const bool ahead = shape_.ringChunks >= 2 && chunkCount_ >= 2;
  const size_t chunks = ahead ? static_cast<size_t>(shape_.ringChunks) : 1;
  ring_.resize(chunks);
  // Left uninitialised: only bytes read from the file are ever looked at.
  for (Chunk& chunk : ring_) {
    chunk.memory.reset(new char[shape_.carryRoom + shape_.chunkBytes]);
  }
  if (ahead && !startThread()) ring_.resize(1);
}

ChunkReader::~ChunkReader() {
  if (!reader_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  roomMade_.notify_one();
  reader_.join();
}

bool ChunkReader::startThread() {
  // The thread begins with every signal blocked, so that no handler ever runs on it.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  if (pthread_sigmask(SIG_BLOCK, &all, &before) != 0) return false;
  bool started = true;
  try {
    reader_ = std::thread(&ChunkReader::readAhead, this);
  } catch (const std::system_error&) {
    started = false;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return started;
}

size_t ChunkReader::expectedSize(int64_t index) const {
  const int64_t left = total_ - index * static_cast<int64_t>(shape_.chunkBytes);
  return static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(shape_.chunkBytes)));
}

void ChunkReader::fill(Chunk& chunk, int64_t index) {
  const size_t expected = expectedSize(index);
  char* into = bytesOf(chunk);
  size_t got = 0;
  while (got < expected) {
    const size_t more = file_.read(into + got, expected - got);
    if (more == 0) break;
    got += more;
  }
  chunk.size = got;
  chunk.failed = got < expected;
}

void ChunkReader::readAhead() {
  const auto ringSize = static_cast<int64_t>(ring_.size());
  for (int64_t index = 0; index < chunkCount_; ++index) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      readerWaits_ = true;
      roomMade_.wait(lock, [&] { return stop_ || index - released_ < ringSize; });
      readerWaits_ = false;
      if (stop_) return;
    }
    // The chunk is the thread's alone until it is counted as filled.
    Chunk& chunk = ring_[static_cast<size_t>(index % ringSize)];
    fill(chunk, index);
    bool wake = false;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      filled_ = index + 1;
      wake = decoderWaits_;
    }
    if (wake) filledMore_.notify_one();
    if (chunk.failed) return;
  }
}

bool ChunkReader::next(std::string_view carried, std::string_view& bytes) {
  bytes = {};
  if (allHandedOut() || carried.size() > shape_.carryRoom) return false;
  const int64_t index = handedOut_;
  Chunk& chunk = ring_[static_cast<size_t>(index % static_cast<int64_t>(ring_.size()))];
  if (readsAhead()) {
    std::unique_lock<std::mutex> lock(mutex_);
    decoderWaits_ = true;
    filledMore_.wait(lock, [&] { return filled_ > index; });
    decoderWaits_ = false;
  }
  char* front = bytesOf(chunk) - carried.size();
  // In line, the carried bytes lie in this very chunk: they may overlap where they go.
  if (!carried.empty()) std::memmove(front, carried.data(), carried.size());
  if (readsAhead()) {
    // The chunk before, which held the carried bytes, is free to be read into again.
    bool wake = false;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      released_ = index;
      const auto free = static_cast<int64_t>(ring_.size()) - (filled_ - released_);
      // Woken only once half the ring is free, so that it reads several chunks a time.
      wake = readerWaits_ && free >= static_cast<int64_t>(ring_.size()) / 2;
    }
    if (wake) roomMade_.notify_one();
  } else {
    fill(chunk, index);
  }
  ++handedOut_;
  if (chunk.failed) {
    handedOut_ = chunkCount_;
    return false;
  }
  bytes = std::string_view(front, carried.size() + chunk.size);
  return true;
}

}  // namespace gridly
