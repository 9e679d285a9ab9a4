#include "sheet/worksheet_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "files/dos_files.h"
#include "platform/chunk_reader.h"
#include "sheet/load_lines.h"
#include "sheet/record_decoder.h"

namespace gridly {

namespace {

constexpr char kCannotRead[] = "The file could not be read";

// How the file is read: as the default mode always has, or for a sheet kept whole from a
// file of a megabyte or more, ahead on a second thread in larger chunks (see ChunkReader).
// Either way the records are decoded the same: a chunk's unfinished record is carried to
// the front of the next one, which has room for the longest record there is.
ChunkReader::Shape readingShape(int64_t size, bool showAll) {
  constexpr size_t kLongestRecord = worksheet_record::kHeaderSize + 65535;
  constexpr int64_t kReadAheadFrom = int64_t{1} << 20;
  if (showAll && size >= kReadAheadFrom) return {size_t{256} << 10, kLongestRecord, 4};
  return {kChunkSize, kLongestRecord, 1};
}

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
  sheet.hiddenColumns.reset();
  sheet.authorWindow.reset();
  sheet.rangeNames.clear();
}

LoadResult readWorksheetFile(ReadableFile& file, const std::string& name, Worksheet& sheet,
                             TextScreen& screen, bool showAll) {
  startEmptySheet(sheet, showAll);
  RecordDecoder decoder(sheet, screen, showAll);
  const int64_t size = file.size();
  ChunkReader chunks(file, size, readingShape(size, showAll));
  std::string_view pending;
  bool readFailed = false;
  bool cutShort = false;

  while (!chunks.allHandedOut() && !decoder.finished()) {
    if (!chunks.next(pending, pending)) {
      readFailed = true;
      break;
    }
    const bool allRead = chunks.allHandedOut();
    // Records are decoded while more than the window is buffered, and at the end of the
    // file down to the last byte.
    bool stalled = false;
    pending.remove_prefix(
        decoder.readWorksheetRecords(pending, allRead ? 0 : kDecodeWindow, stalled));
    // A record longer than the window waits for the next chunk; at the end of the file
    // there is none, and the record is cut short.
    if (stalled) cutShort = allRead;
  }

  // A file that could not be read to its end is reported as such, not judged by the part
  // that came.
  if (!readFailed) decoder.finish();
  // What the last sheet took beyond this one's needs goes back to the system.
  sheet.trimMemory();
  LoadResult result;
  result.seenBounds = decoder.seenBounds();
  result.recordCount = decoder.recordCount();
  result.formulasNotShown = decoder.formulasPassedOver();
  result.cellsCut = decoder.cellsCut();
  if (decoder.invalid()) {
    result.outcome = LoadOutcome::InvalidFile;
    result.message = decoder.failure();
  } else if (readFailed) {
    LoadLines(screen).print("Could not read " + name);
    result.outcome = LoadOutcome::Unreadable;
    result.message = kCannotRead;
  } else if (cutShort) {
    result.message = "File ends inside a record; that record is ignored";
    LoadLines(screen).print(result.message);
  }
  result.droppedCells = decoder.droppedCells();
  if (result.message.empty()) result.message = decoder.dropNotice();
  return result;
}

LoadResult loadWorksheet(const std::string& path, DosFiles& files, Worksheet& sheet,
                         TextScreen& screen, bool showAll) {
  std::unique_ptr<ReadableFile> file = files.openForReading(path);
  if (!file) {
    startEmptySheet(sheet, showAll);
    sheet.trimMemory();
    LoadLines(screen).print("Could not read " + path);
    LoadResult result;
    result.outcome = LoadOutcome::Unreadable;
    result.message = kCannotRead;
    return result;
  }
  return readWorksheetFile(*file, path, sheet, screen, showAll);
}

}  // namespace gridly
