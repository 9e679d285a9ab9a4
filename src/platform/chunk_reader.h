#pragma once
// ChunkReader: reads a file front to back in chunks of one size, for a reader that decodes
// records out of them. Whatever a chunk's last, unfinished record left over is carried to
// the front of the next chunk, so that the decoder always finds its records whole.
//
// Reading can run ahead on a second thread, into a ring of chunks: the system copies the
// bytes of the next chunks while the records of this one are decoded, so that loading a
// large file takes about as long as the slower of the two rather than both. That thread
// touches nothing but the file and the ring, and takes no signals: they stay with the
// program's own thread, whose handlers restore the terminal. Where no thread can be
// started, the chunks are read in line, as they are when reading ahead is not asked for.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace gridly {

class ReadableFile;

class ChunkReader {
 public:
  struct Shape {
    size_t chunkBytes = 0;  ///< bytes read into each chunk (the last one may be shorter)
    size_t carryRoom = 0;   ///< the most bytes that may be carried into a chunk
    int ringChunks = 1;     ///< chunks read ahead of the one in use; 1: read in line
  };

  /// Reads `total` bytes of `file` from its current position; `file` must outlive the
  /// reader and is used by nothing else meanwhile.
  ChunkReader(ReadableFile& file, int64_t total, const Shape& shape);
  /// Stops reading ahead and waits for the thread to end (after a read it has begun).
  ~ChunkReader();
  ChunkReader(const ChunkReader&) = delete;
  ChunkReader& operator=(const ChunkReader&) = delete;

  /// Every chunk has been handed out.
  bool allHandedOut() const { return handedOut_ == chunkCount_; }
  /// Whether a second thread reads ahead.
  bool readsAhead() const { return reader_.joinable(); }

  /// The next chunk, with `carried` in front of it: a part of the bytes the last call gave
  /// (or nothing on the first call), which stay valid until this call. The bytes given
  /// stay valid until the next call. False, with no bytes, when the file gave fewer bytes
  /// than it should have, when more is carried than the room holds, or when every chunk
  /// was handed out.
  bool next(std::string_view carried, std::string_view& bytes);

 private:
  struct Chunk {
    std::unique_ptr<char[]> memory;  ///< the carry room, then the chunk's bytes
    size_t size = 0;                 ///< bytes read into it
    bool failed = false;             ///< the file gave out before the chunk was full
  };

  char* bytesOf(Chunk& chunk) const { return chunk.memory.get() + shape_.carryRoom; }
  size_t expectedSize(int64_t index) const;
  /// Fills `chunk` with the bytes of chunk number `index`.
  void fill(Chunk& chunk, int64_t index);
  void readAhead();
  bool startThread();

  ReadableFile& file_;
  const int64_t total_;
  const Shape shape_;
  const int64_t chunkCount_;
  int64_t handedOut_ = 0;
  std::vector<Chunk> ring_;

  // Shared with the thread that reads ahead: the chunks read so far and the chunks the
  // decoder is done with, counted from the file's first chunk. Chunk n lies in
  // ring_[n % ring size]; it may be read into once chunk n - ring size is done with.
  std::mutex mutex_;
  std::condition_variable filledMore_;
  std::condition_variable roomMade_;
  int64_t filled_ = 0;
  int64_t released_ = 0;
  bool stop_ = false;
  bool decoderWaits_ = false;
  bool readerWaits_ = false;
  std::thread reader_;
};

}  // namespace gridly
