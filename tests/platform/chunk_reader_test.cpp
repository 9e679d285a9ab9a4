// The chunk reader in line and reading ahead on its thread: every byte of the file comes
// once and in order, behind whatever was carried; a file that gives out early, more carried
// than the room holds, a reader given up early, and a thread that takes no signals.

#include "platform/chunk_reader.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "platform/memory_file.h"

namespace gridly {
namespace {

std::string patternOf(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  return bytes;
}

struct Way {
  const char* name;
  int ringChunks;
};
const Way kWays[] = {{"in line", 1}, {"ahead, ring of 2", 2}, {"ahead, ring of 5", 5}};

TEST(ChunkReaderTest, EveryByteComesOnceInOrderBehindWhatWasCarried) {
  constexpr size_t kChunk = 1000;
  constexpr size_t kRoom = 300;
  for (const Way& way : kWays) {
    for (size_t size : {size_t{0}, size_t{1}, kChunk - 1, kChunk, kChunk + 1, 7 * kChunk + 17}) {
      SCOPED_TRACE(std::string(way.name) + ", " + std::to_string(size) + " bytes");
      const std::string file = patternOf(size);
      MemoryFile source(file);
      ChunkReader reader(source, static_cast<int64_t>(size), {kChunk, kRoom, way.ringChunks});
      std::string seen;  // the file's bytes as they came, each once
      std::string_view bytes;
      std::string_view carried;
      int chunks = 0;
      while (!reader.allHandedOut()) {
        const std::string expectedFront(carried);
        ASSERT_TRUE(reader.next(carried, bytes));
        ASSERT_GE(bytes.size(), expectedFront.size());
        EXPECT_EQ(bytes.substr(0, expectedFront.size()), expectedFront);
        seen += bytes.substr(expectedFront.size());
        // Carry a different tail each time, up to the whole room (or all there is).
        const size_t carry = std::min<size_t>(bytes.size(), (chunks * 97) % (kRoom + 1));
        carried = bytes.substr(bytes.size() - carry);
        ++chunks;
      }
      EXPECT_EQ(seen, file);
      EXPECT_EQ(chunks, static_cast<int>((size + kChunk - 1) / kChunk));
      EXPECT_FALSE(reader.next({}, bytes));
      EXPECT_TRUE(bytes.empty());
    }
  }
}

TEST(ChunkReaderTest, OnlyAFileOfMoreThanOneChunkIsReadAhead) {
  MemoryFile small(patternOf(100));
  EXPECT_FALSE(ChunkReader(small, 100, {100, 10, 4}).readsAhead());
  MemoryFile large(patternOf(101));
  EXPECT_TRUE(ChunkReader(large, 101, {100, 10, 4}).readsAhead());
  EXPECT_FALSE(ChunkReader(large, 101, {100, 10, 1}).readsAhead());
}

// A file that stops giving bytes part of the way, as a failing disk does.
class ShortFile final : public ReadableFile {
 public:
  ShortFile(std::string bytes, size_t gives) : bytes_(std::move(bytes)), gives_(gives) {}
  int64_t size() const override { return static_cast<int64_t>(bytes_.size()); }
  size_t read(void* buffer, size_t count) override {
    const size_t n = std::min(count, gives_ - std::min(position_, gives_));
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  bool seek(int64_t) override { return false; }

 private:
  std::string bytes_;
  size_t gives_;
  size_t position_ = 0;
};

TEST(ChunkReaderTest, AFileThatGivesOutEarlyFailsAtItsChunk) {
  constexpr size_t kChunk = 1000;
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    const std::string file = patternOf(10 * kChunk);
    ShortFile source(file, 3 * kChunk + 500);
    ChunkReader reader(source, static_cast<int64_t>(file.size()), {kChunk, 0, way.ringChunks});
    std::string_view bytes;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(reader.next({}, bytes));
      EXPECT_EQ(bytes, std::string_view(file).substr(i * kChunk, kChunk));
    }
    EXPECT_FALSE(reader.next({}, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(reader.allHandedOut());
  }
}

TEST(ChunkReaderTest, MoreCarriedThanTheRoomHoldsIsRefusedAndNothingWritten) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    const std::string file = patternOf(4000);
    MemoryFile source(file);
    ChunkReader reader(source, 4000, {1000, 100, way.ringChunks});
    std::string_view bytes;
    ASSERT_TRUE(reader.next({}, bytes));
    EXPECT_FALSE(reader.next(bytes.substr(bytes.size() - 101), bytes));
    EXPECT_TRUE(bytes.empty());
    // The chunk stays as it was: nothing was copied in front of the next one.
    std::string_view next;
    ASSERT_TRUE(reader.next({}, next));
    EXPECT_EQ(next, std::string_view(file).substr(1000, 1000));
  }
}

// A file that counts the bytes read from it.
class CountingFile final : public ReadableFile {
 public:
  explicit CountingFile(std::string bytes) : inner_(std::move(bytes)) {}
  int64_t size() const override { return inner_.size(); }
  size_t read(void* buffer, size_t count) override {
    const size_t got = inner_.read(buffer, count);
    given += got;
    return got;
  }
  bool seek(int64_t position) override { return inner_.seek(position); }

  std::atomic<size_t> given{0};

 private:
  MemoryFile inner_;
};

TEST(ChunkReaderTest, AReaderGivenUpEarlyStopsItsThread) {
  // A ring far smaller than the file: the thread is waiting for room when the reader goes;
  // it must end (the destructor returns) without reading the rest of the file.
  CountingFile source(patternOf(1000 * 1000));
  {
    ChunkReader reader(source, source.size(), {1000, 0, 3});
    ASSERT_TRUE(reader.readsAhead());
    std::string_view bytes;
    ASSERT_TRUE(reader.next({}, bytes));
  }
  EXPECT_LE(source.given.load(), size_t{4 * 1000});
}

// A file that notes, for each read, whether it ran off the test's thread with every
// signal that a handler of the program could take blocked.
class SignalCheckingFile final : public ReadableFile {
 public:
  explicit SignalCheckingFile(std::string bytes) : inner_(std::move(bytes)) {}
  int64_t size() const override { return inner_.size(); }
  size_t read(void* buffer, size_t count) override {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    const bool blocked = sigismember(&mask, SIGTERM) == 1 && sigismember(&mask, SIGWINCH) == 1 &&
                         sigismember(&mask, SIGHUP) == 1 && sigismember(&mask, SIGTSTP) == 1 &&
                         sigismember(&mask, SIGCONT) == 1 && sigismember(&mask, SIGINT) == 1;
    if (std::this_thread::get_id() != main_) {
      ++offMain;
      if (!blocked) ++unblocked;
    }
    return inner_.read(buffer, count);
  }
  bool seek(int64_t position) override { return inner_.seek(position); }

  std::atomic<int> offMain{0};
  std::atomic<int> unblocked{0};

 private:
  MemoryFile inner_;
  std::thread::id main_ = std::this_thread::get_id();
};

TEST(ChunkReaderTest, TheThreadTakesNoSignalsAndTheProgramsThreadKeepsItsOwn) {
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, nullptr, &before);
  SignalCheckingFile source(patternOf(20'000));
  {
    ChunkReader reader(source, 20'000, {1000, 0, 4});
    ASSERT_TRUE(reader.readsAhead());
    std::string_view bytes;
    while (!reader.allHandedOut()) ASSERT_TRUE(reader.next({}, bytes));
  }
  EXPECT_EQ(source.offMain, 20);
  EXPECT_EQ(source.unblocked, 0);
  sigset_t after;
  pthread_sigmask(SIG_BLOCK, nullptr, &after);
  for (int signal : {SIGTERM, SIGWINCH, SIGHUP, SIGTSTP, SIGINT}) {
    EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << signal;
  }
}

}  // namespace
}  // namespace gridly
