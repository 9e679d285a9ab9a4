// How the reader takes a file in chunks: the read sizes, how far decoding gets before the
// next chunk, records that span chunks, the end of the file, and files cut at every byte.

#include <gtest/gtest.h>

#include "sheet/sheet_test_support.h"
#include "sheet/worksheet_reader.h"
#include "support/test_program.h"
#include "worksheet_writer.h"

namespace gridly {
namespace {

using W = WorksheetWriter;

const char* const kName = "C:\\BIG.WK1";
const char* const kCut = "File ends inside a record; that record is ignored";

class ChunkTest : public ::testing::Test {
 protected:
  LoadResult read(WatchedFile& file) {
    return readWorksheetFile(file, kName, t.program.sheet, t.screen);
  }
  Worksheet& sheet() { return t.program.sheet; }

  TestProgram t;
};

// Pads with a record passed over silently, so that the next record starts at `offset`.
void padTo(W& w, size_t offset) {
  const size_t at = w.bytes().size();
  if (at == offset) return;
  ASSERT_GE(offset, at + 4);
  w.record(0x96, std::string(offset - at - 4, '\0'));
}

TEST_F(ChunkTest, FortyThousandBytesComeIn16000_16000_8000) {
  // 799 label records of 50 bytes each after BOF and RANGE (18 bytes); the filler and EOF
  // make 40000 bytes.
  constexpr size_t kLabelSize = 50;
  W w;
  w.bof().range(0, 0, 9, 99);
  for (int i = 0; i < 799; ++i) w.label(i % 10, i / 10, "'" + std::string(39, 'a' + i % 26));
  padTo(w, 39996);
  w.eof();
  ASSERT_EQ(w.bytes().size(), 40000u);

  WatchedFile file(w.bytes());
  std::vector<int> labelsAtEachRead;
  file.probe = [&] { labelsAtEachRead.push_back(sheet().labels.labelCount()); };
  const LoadResult result = read(file);

  EXPECT_EQ(file.requests, (std::vector<size_t>{16000, 16000, 8000}));
  // Decoding runs while more than 300 bytes are buffered: a record is taken before the next
  // chunk arrives only when it starts more than 300 bytes before the end of those read.
  auto labelsStartingBefore = [&](size_t end) {
    return static_cast<int>((end - 300 - 18 + kLabelSize - 1) / kLabelSize);
  };
  EXPECT_EQ(labelsAtEachRead,
            (std::vector<int>{0, labelsStartingBefore(16000), labelsStartingBefore(32000)}));
  EXPECT_EQ(labelsAtEachRead[1], 314);
  EXPECT_EQ(sheet().labels.labelCount(), 799);
  EXPECT_EQ(result.recordCount, 803);
  EXPECT_EQ(result.seenBounds, (SheetBounds{0, 79, 0, 9}));
}

TEST_F(ChunkTest, ReadingStopsForGoodAtEndOfFileRecord) {
  // Stale records after EOF: a bad version where the next chunk starts, and where the one
  // after that starts. Neither may be decoded, wherever the EOF record falls.
  for (size_t eofAt : {size_t{1000}, size_t{15800}, size_t{15990}}) {
    SCOPED_TRACE(eofAt);
    W w;
    w.bof().range(0, 0, 1, 1).integer(1, 1, 5);
    padTo(w, eofAt);
    w.eof();
    padTo(w, 16000);
    w.bof(0x0405);
    padTo(w, 32000);
    w.bof(0x0405).raw(std::string(5000, '\x1A'));
    WatchedFile file(w.bytes());
    t.screen.clearScreen();
    const LoadResult result = read(file);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(result.recordCount, 5);
    EXPECT_EQ(printedLines(t.screen),
              (std::vector<std::string>{"Version 2.x spreadsheet",
                                        "Spreadsheet defined as having 2 rows, 2 cols"}));
    EXPECT_EQ(sheet().cell(1, 1).value, 5);
    // Within the last 300 bytes of the first chunk the EOF record waits for the second.
    EXPECT_EQ(file.requests.size(), eofAt < 15700 ? 1u : 2u);
  }
}

TEST_F(ChunkTest, LongRecordsAreDecodedOnlyWhenWhole) {
  const std::string text = "'" + std::string(997, 'x') + "!";
  W w;
  w.bof().range(0, 0, 2, 2);
  padTo(w, 15500);
  w.label(0, 0, text);  // runs from 15500 past the end of the first chunk
  padTo(w, 31990);
  w.record(0x2D, std::string(439, '\x01'));    // a graph record, across the second boundary
  w.record(0x96, std::string(40000, '\x0E'));  // longer than two chunks
  w.number(2, 2, 6.5).eof();
  WatchedFile file(w.bytes());
  const LoadResult result = read(file);
  EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(sheet().labels.label(1), text);
  EXPECT_EQ(sheet().cell(2, 2).value, 6.5);
  EXPECT_EQ(result.recordCount, 9);
  for (size_t request : file.requests) EXPECT_LE(request, kChunkSize);
}

TEST_F(ChunkTest, FileThatStopsGivingBytesCannotBeRead) {
  W w;
  w.bof().range(0, 0, 1, 1);
  padTo(w, 39996);
  w.eof();
  WatchedFile file(w.bytes());
  file.stopDeliveringAt(20000);
  const LoadResult result = read(file);
  EXPECT_EQ(result.outcome, LoadOutcome::Unreadable);
  EXPECT_EQ(printedLines(t.screen).back(), "Could not read C:\\BIG.WK1");
}

// A file that makes its bytes as they are read: BOF, RANGE, a long run of formula records,
// one number and EOF. Nothing of it is held in memory.
class GeneratedFile final : public ReadableFile {
 public:
  explicit GeneratedFile(size_t formulas) : formulas_(formulas) {
    head_ = W().bof().range(0, 0, 3, 3).bytes();
    body_ = W().formula(1, 1, 2.0).bytes();
    tail_ = W().number(3, 3, 1.25).eof().bytes();
  }
  int64_t size() const override {
    return static_cast<int64_t>(head_.size() + formulas_ * body_.size() + tail_.size());
  }
  size_t read(void* buffer, size_t count) override {
    char* out = static_cast<char*>(buffer);
    size_t n = 0;
    while (n < count && position_ < static_cast<size_t>(size())) out[n++] = byteAt(position_++);
    return n;
  }
  bool seek(int64_t) override { return false; }

 private:
  char byteAt(size_t at) const {
    if (at < head_.size()) return head_[at];
    at -= head_.size();
    if (at < formulas_ * body_.size()) return body_[at % body_.size()];
    return tail_[at - formulas_ * body_.size()];
  }
  size_t formulas_;
  std::string head_, body_, tail_;
  size_t position_ = 0;
};

TEST_F(ChunkTest, FileOfTensOfMegabytesLoadsInOnePass) {
  constexpr size_t kFormulas = 1'500'000;  // about 40 MB
  GeneratedFile file(kFormulas);
  ASSERT_GT(file.size(), 30'000'000);
  const LoadResult result = readWorksheetFile(file, kName, sheet(), t.screen);
  EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
  EXPECT_EQ(result.recordCount, static_cast<int>(kFormulas) + 4);
  EXPECT_EQ(sheet().cell(3, 3).value, 1.25);
  EXPECT_EQ(sheet().cell(1, 1).kind, CellKind::Empty);
}

TEST_F(ChunkTest, FileCutAtEveryByteEndsSoundly) {
  // One of each kind of record, a long one among them; `ends` holds where each one ends.
  W w;
  std::vector<size_t> ends;
  auto mark = [&] { ends.push_back(w.bytes().size()); };
  w.bof();
  mark();
  w.range(0, 0, 3, 3);
  mark();
  w.window1(0x72);
  mark();
  w.colw1(1, 14);
  mark();
  w.integer(0, 0, 7);
  mark();
  w.record(0x2D, std::string(439, '\x01'));
  mark();
  w.number(1, 1, 2.5);
  mark();
  w.label(2, 2, "'label text");
  mark();
  w.formula(3, 3, 1.0);
  mark();
  w.eof();
  mark();
  const std::string whole = w.bytes();

  for (size_t length = 0; length <= whole.size(); ++length) {
    SCOPED_TRACE(length);
    t.screen.clearScreen();
    WatchedFile file(whole.substr(0, length));
    const LoadResult result = read(file);
    int wholeRecords = 0;
    while (wholeRecords < static_cast<int>(ends.size()) && ends[wholeRecords] <= length) {
      ++wholeRecords;
    }
    EXPECT_EQ(result.recordCount, wholeRecords);
    if (wholeRecords == 0) {
      // Cut before its first record is whole: no worksheet at all.
      EXPECT_EQ(result.outcome, LoadOutcome::InvalidFile);
      EXPECT_EQ(
          printedLines(t.screen),
          (std::vector<std::string>{"Invalid beginning of file.  Is this really a WKS/WK1 file?",
                                    "**** Screwed up..."}));
      continue;
    }
    ASSERT_EQ(result.outcome, LoadOutcome::Loaded);
    const bool atBoundary = ends[wholeRecords - 1] == length;
    std::vector<std::string> lines;
    if (wholeRecords >= 1) lines.push_back("Version 2.x spreadsheet");
    if (wholeRecords >= 2) lines.push_back("Spreadsheet defined as having 4 rows, 4 cols");
    if (!atBoundary) lines.push_back(kCut);
    EXPECT_EQ(printedLines(t.screen), lines);
    EXPECT_EQ(sheet().cell(1, 1).kind, wholeRecords >= 7 ? CellKind::Number : CellKind::Empty);
    EXPECT_EQ(sheet().labels.labelCount(), wholeRecords >= 8 ? 1 : 0);
    // Column B exists once the RANGE record is in.
    EXPECT_EQ(sheet().width(1), wholeRecords >= 4 ? 14 : (wholeRecords >= 2 ? 8 : 0));
  }
}

}  // namespace
}  // namespace gridly
