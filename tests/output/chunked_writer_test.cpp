/*
 * Checks that a writer gathers text and hands it to its stream in large chunks, that flush sends
 * what is left, and that nothing more reaches the stream once a write has failed.
 */
#include "output/chunked_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/string_stream.h"

namespace gridly {
namespace {

// 100-byte lines, each telling its number, as many as make `total` bytes.
std::string lines(size_t total) {
  std::string all;
  for (int n = 0; all.size() < total; ++n) {
    std::string line = "line " + std::to_string(n);
    line.resize(99, '.');
    all += line + "\n";
  }
  return all;
}

TEST(ChunkedWriterTest, HandsOnWholeChunksAndTheRestAtTheEnd) {
  StringStream out;
  ChunkedWriter writer(out);
  const std::string text = lines(200 * 1024);
  // The text is 204,800 bytes in appends of 100: three chunks take 196,800 and the last 8,000 wait
  // for flush.
  for (size_t at = 0; at < text.size(); at += 100) writer.append(text.substr(at, 100));
  EXPECT_EQ(out.writes(), 3);  // 65,600 bytes three times; the rest waits
  EXPECT_EQ(out.bytes(), text.substr(0, 3 * 65600));
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(out.writes(), 4);
  EXPECT_EQ(out.bytes(), text);
  EXPECT_TRUE(writer.flush());  // nothing gathered: nothing written
  EXPECT_EQ(out.writes(), 4);
}

TEST(ChunkedWriterTest, WritesNothingMoreAfterAFailedWrite) {
  StringStream out;
  out.failAfter(1000);
  ChunkedWriter writer(out);
  const std::string text = lines(300 * 1024);
  for (size_t at = 0; at < text.size(); at += 100) {
    // Text put straight into the pending buffer is handed on only by the flushIfFull after it.
    writer.pending() += text.substr(at, 100);
    writer.flushIfFull();
  }
  EXPECT_FALSE(writer.ok());
  EXPECT_EQ(out.writes(), 1);
  EXPECT_FALSE(writer.flush());
  EXPECT_EQ(out.writes(), 1);
  EXPECT_EQ(out.bytes(), text.substr(0, 1000));
}

}  // namespace
}  // namespace gridly
