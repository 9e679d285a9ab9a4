#include "sheet/worksheet_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "files/dos_files.h"
#include "platform/text_screen.h"
#include "sheet/record_decoder.h"

namespace gridly {

namespace {

constexpr char kCannotRead[] = "The file could not be read";

// Fills `count` bytes unless the file gives out first; returns how many were read.
size_t readChunk(ReadableFile& file, char* into, size_t count) {
  size_t total = 0;
  while (total < count) {
    const size_t got = file.read(into + total, count - total);
    if (got == 0) break;
    total += got;
  }
  return total;
}

void printLine(TextScreen& screen, const std::string& line) {
  screen.writeText(line, true);
}

// The bytes read and not yet decoded, in one buffer that is allocated once for the file:
// decoded records are only passed by (`start_` moves), and before the next chunk comes the
// few bytes left are moved to the front. So each byte of the file is copied a bounded
// number of times, and the buffer holds no more than the leftover, one chunk and one
// record that was waiting for its end.
class PendingBytes {
 public:
  std::string_view view() const { return std::string_view(bytes_.get() + start_, end_ - start_); }
  void consume(size_t count) { start_ += count; }

  /// Appends up to `count` bytes from the file; returns how many arrived.
  size_t appendFrom(ReadableFile& file, size_t count) {
    const size_t left = end_ - start_;
    if (left + count > capacity_) {
      const size_t capacity = left + count;
      std::unique_ptr<char[]> larger(new char[capacity]);
      if (left > 0) std::memcpy(larger.get(), bytes_.get() + start_, left);
      bytes_ = std::move(larger);
      capacity_ = capacity;
    } else if (left > 0 && start_ > 0) {
      std::memmove(bytes_.get(), bytes_.get() + start_, left);
    }
    start_ = 0;
    end_ = left;
    const size_t got = readChunk(file, bytes_.get() + end_, count);
    end_ += got;
    return got;
  }

 private:
  // Left uninitialised: only bytes read from the file are ever looked at.
  std::unique_ptr<char[]> bytes_;
  size_t capacity_ = 0;
  size_t start_ = 0;
  size_t end_ = 0;
};

}  // namespace

// The default format is the file's own too: a file without a WINDOW1 record must not show
// its default-format cells through the mask of whichever file the user looked at before,
// or the same file would show differently depending on the way the user came to it.
void startEmptySheet(Worksheet& sheet, bool showAll) {
  if (showAll) {
    sheet.sizeWholeSheet({0, 0, 0, 0});
    sheet.labels.clearLabels(LabelTable::kWholeSheetCapacity);
  } else {
    sheet.sizeWorksheet({0, 0, 0, 0});
    sheet.labels.clearLabels();
  }
  sheet.defaultFormat = -1;
  sheet.defaultDigits = 0;
  sheet.defaultMask.clear();
  sheet.version = 0;
}

LoadResult readWorksheetFile(ReadableFile& file, const std::string& name, Worksheet& sheet,
                             TextScreen& screen, bool showAll) {
  startEmptySheet(sheet, showAll);
  RecordDecoder decoder(sheet, screen, showAll);
  PendingBytes pending;
  int64_t remaining = std::max<int64_t>(file.size(), 0);
  bool readFailed = false;
  bool cutShort = false;

  while (remaining > 0 && !decoder.finished()) {
    const size_t chunk = static_cast<size_t>(std::min<int64_t>(remaining, kChunkSize));
    if (pending.appendFrom(file, chunk) < chunk) {
      readFailed = true;
      break;
    }
    remaining -= static_cast<int64_t>(chunk);
    const bool allRead = remaining == 0;
    // Records are decoded while more than the window is buffered, and at the end of the
    // file down to the last byte.
    bool stalled = false;
    pending.consume(
        decoder.readWorksheetRecords(pending.view(), allRead ? 0 : kDecodeWindow, stalled));
    // A record longer than the window waits for the next chunk; at the end of the file
    // there is none, and the record is cut short.
    if (stalled) cutShort = allRead;
  }

  if (!decoder.invalid()) decoder.finish();
  LoadResult result;
  result.seenBounds = decoder.seenBounds();
  result.recordCount = decoder.recordCount();
  if (decoder.invalid()) {
    result.outcome = LoadOutcome::InvalidFile;
    result.message = decoder.failure();
  } else if (readFailed) {
    printLine(screen, "Could not read " + name);
    result.outcome = LoadOutcome::CannotOpen;
    result.message = kCannotRead;
  } else if (cutShort) {
    result.message = "File ends inside a record; that record is ignored";
    printLine(screen, result.message);
  }
  return result;
}

LoadResult loadWorksheet(const std::string& path, DosFiles& files, Worksheet& sheet,
                         TextScreen& screen, bool showAll) {
  std::unique_ptr<ReadableFile> file = files.openForReading(path);
  if (!file) {
    startEmptySheet(sheet, showAll);
    printLine(screen, "Could not read " + path);
    LoadResult result;
    result.outcome = LoadOutcome::CannotOpen;
    result.message = kCannotRead;
    return result;
  }
  return readWorksheetFile(*file, path, sheet, screen, showAll);
}

}  // namespace gridly
