#include "startup/export_outputs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "files/dos_files.h"
#include "files/file_list.h"
#include "files/host_text.h"
#include "output/csv_writer.h"
#include "output/range_line.h"
#include "output/sheet_text.h"
#include "output/xlsx_layout.h"
#include "output/xlsx_writer.h"
#include "platform/staged_file.h"
#include "platform/stream_target.h"
#include "platform/text_streams.h"
#include "sheet/worksheet_reader.h"
#include "startup/export_run.h"
#include "startup/output_failure.h"
#include "startup/output_names.h"
#include "startup/program.h"
#include "startup/sheet_preparation.h"

namespace gridly {

namespace {

std::string leafOf(const std::string& path, char separator) {
  const size_t at = path.rfind(separator);
  return at == std::string::npos ? path : path.substr(at + 1);
}

// The host name of the entry's file, which its outputs are named after; on a file system
// without host names its DOS name.
std::string hostNameOf(Program& program, const FileEntry& entry) {
  if (const std::optional<std::string> path = program.files.hostPath(entry.openedPath())) {
    return leafOf(*path, '/');
  }
  return cp437TextOnHost(leafOf(entry.path, '\\'));
}

const char* extensionOf(ExportFormat format) {
  switch (format) {
    case ExportFormat::Csv:
      return "csv";
    case ExportFormat::Xlsx:
      return "xlsx";
    case ExportFormat::None:
    case ExportFormat::Text:
    case ExportFormat::Find:
      break;
  }
  return "txt";
}

// The files an export must never replace, even with --force: those it reads (the list file
// among them), and those it has written (two outputs whose names a file system takes for one
// would otherwise meet).
class Untouchable {
 public:
  /// The files of the list and the list file itself.
  void addInputs(Program& program) {
    for (const FileEntry& entry : program.fileList.entries) addInput(program, entry.openedPath());
    const StartupOptions& options = program.options;
    if (!options.listFile.empty()) {
      addInput(program, options.hostListFile.empty() ? options.listFile : options.hostListFile);
    }
  }
  void addInput(Program& program, const std::string& name) {
    const std::optional<std::string> path = program.files.hostPath(name);
    if (!path) return;
    if (const std::optional<FileIdentity> identity = identityOf(*path, true)) {
      files_.insert({identity->device, identity->inode});
    }
  }
  void addOutput(const std::string& path) {
    if (const std::optional<FileIdentity> identity = identityOf(path)) {
      files_.insert({identity->device, identity->inode});
    }
  }
  bool holds(const std::string& path) const {
    const std::optional<FileIdentity> identity = identityOf(path);
    return identity && files_.count({identity->device, identity->inode}) > 0;
  }

 private:
  std::set<std::pair<dev_t, ino_t>> files_;
};

std::string existsMessage(const std::string& target) {
  return target + " exists (use --force to replace it)";
}

// Why the output at `target` cannot be written, before anything is read for it; empty when
// it can.
std::string checkTarget(Program& program, const std::string& target,
                        const Untouchable& untouchable) {
  switch (outputEntryAt(target)) {
    case OutputEntry::Folder:
      return target + " is a folder";
    case OutputEntry::Stream:
      return {};  // written into: nothing is replaced
    case OutputEntry::Other:
      return target + " is neither a file nor a stream to write into";
    case OutputEntry::None:
    case OutputEntry::File:
      break;
  }
  if (!identityOf(target)) return {};
  if (!program.options.force) return existsMessage(target);
  if (untouchable.holds(target)) {
    return target + " is a file this export reads or has written, and stays as it is";
  }
  return {};
}

// Gives the staged output the target's name; empty, or why not.
std::string commitOutput(Program& program, StagedFile& staged, const std::string& target,
                         Untouchable& untouchable) {
  const bool force = program.options.force;
  // Checked again: the target may have come meanwhile.
  if (force && untouchable.holds(target)) {
    return target + " is a file this export reads or has written, and stays as it is";
  }
  std::string message;
  switch (
      staged.commit(force ? StagedFile::Existing::Replace : StagedFile::Existing::Keep, message)) {
    case StagedFile::Commit::Done:
      untouchable.addOutput(target);
      return {};
    case StagedFile::Commit::TargetExists:
      return existsMessage(target);
    case StagedFile::Commit::Failed:
      break;
  }
  return message;
}

XlsxStage stageFor(const std::string& target) {
  return [target](std::string& message) { return StagedFile::create(target, message); };
}

// The loaded sheet as the export's format, staged for `target`; null with a message.
std::unique_ptr<StagedFile> stageSheet(Program& program, TextStreams& streams,
                                       const FileEntry& entry, const std::string& target,
                                       std::string& message) {
  if (program.options.exportFormat == ExportFormat::Xlsx) {
    return writeXlsx(program.sheet, xlsxLayoutOf(program.sheet, hostNameOf(program, entry)),
                     stageFor(target), message);
  }
  std::unique_ptr<StagedFile> staged = StagedFile::create(target, message);
  if (!staged) return nullptr;
  DescriptorStream out(staged->descriptor());
  if (!writeSheetAs(program, streams, out, false)) {
    message = target + " could not be written (" + std::strerror(errno) + ")";
    return nullptr;
  }
  return staged;
}

// Why a stream could not take what was written into it; empty when it could.
std::string streamFailure(StreamTarget& stream, bool written, const std::string& target) {
  const int error = errno;
  const bool closed = stream.close();
  if (written && closed) return {};
  return target + " could not be written (" + std::strerror(written ? errno : error) + ")";
}

// Writes the loaded sheet into the stream at `target` (a device or a named pipe), a
// workbook only once it is whole, as to standard output; empty, or why not.
std::string writeIntoStream(Program& program, TextStreams& streams, const FileEntry& entry,
                            const std::string& target) {
  std::string why;
  const std::unique_ptr<StreamTarget> stream = StreamTarget::open(target, why);
  if (!stream) return why;
  if (program.options.exportFormat != ExportFormat::Xlsx) {
    const bool written = writeSheetAs(program, streams, *stream, stream->isTerminal());
    return streamFailure(*stream, written, target);
  }
  if (stream->isTerminal()) return target + " is a terminal";
  const XlsxStage scratch = [](std::string& message) { return StagedFile::scratch(message); };
  const std::unique_ptr<StagedFile> staged = writeXlsx(
      program.sheet, xlsxLayoutOf(program.sheet, hostNameOf(program, entry)), scratch, why);
  if (!staged) return why;
  return streamFailure(*stream, staged->copyTo(*stream), target);
}

// Exports one loaded file of the list to `target`; empty, or why not.
std::string exportOne(Program& program, TextStreams& streams, const FileEntry& entry, int file,
                      const std::string& target, Untouchable& untouchable) {
  std::string why = checkTarget(program, target, untouchable);
  if (!why.empty()) return why;
  std::string loadMessage;
  if (!loadQuietly(program, streams, entry, file, &loadMessage)) {
    return loadMessage.empty() ? "it could not be read" : loadMessage;
  }
  // A file that loaded in part (it ends inside a record) is written as far as it goes.
  if (!loadMessage.empty()) streams.writeError("gridly: " + entry.path + ": " + loadMessage);
  if (outputEntryAt(target) == OutputEntry::Stream) {
    return writeIntoStream(program, streams, entry, target);
  }
  std::unique_ptr<StagedFile> staged = stageSheet(program, streams, entry, target, why);
  if (!staged) return why;
  return commitOutput(program, *staged, target, untouchable);
}

// A folder path with the separators at its end dropped ("/" stays "/").
std::string folderPath(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

bool loadQuietly(Program& program, TextStreams& streams, const FileEntry& entry, int file,
                 std::string* message) {
  SheetPreparation prepared;
  const ConsoleRoute route = streams.consoleRoute();
  streams.routeConsole(ConsoleRoute::Nowhere);
  const bool worksheet = prepareSheet(program, entry, &prepared);
  streams.routeConsole(route);
  const LoadResult& loaded = prepared.loaded;
  program.hiddenData.record(file, loaded.formulasNotShown, loaded.cellsCut);
  if (message != nullptr) {
    *message = loaded.message;
  } else if (!loaded.message.empty()) {
    streams.writeError("gridly: " + entry.path + ": " + loaded.message);
  }
  return worksheet && loaded.outcome == LoadOutcome::Loaded;
}

bool writeSheetAs(Program& program, TextStreams& streams, WritableFile& out, bool outIsTerminal) {
  if (program.options.exportFormat == ExportFormat::Csv) return writeCsv(program.sheet, out);
  const TextForm form = streams.utf8()  ? TextForm::Utf8
                        : outIsTerminal ? TextForm::AsciiStandIns
                                        : TextForm::Bytes;
  return writeSheetText(program.sheet, lineLengthFor(program.options.showAll), form, out);
}

bool writeEachSheet(Program& program, TextStreams& streams, WritableFile& out, bool outIsTerminal,
                    bool& allWritten) {
  const bool headed = program.fileList.fileCount() > 1;
  allWritten = true;
  int file = 0;
  for (const FileEntry& entry : program.fileList.entries) {
    ++file;
    if (!loadQuietly(program, streams, entry, file)) {
      allWritten = false;
      continue;
    }
    bool written = !headed || out.write(streams.plainText(exportHeading(entry.path)) + "\n");
    written = written && writeSheetAs(program, streams, out, outIsTerminal);
    if (headed && written) written = out.write("\n");
    if (!written) return false;
  }
  return true;
}

void exportToFile(Program& program) {
  TextStreams& streams = *program.streams;
  const std::string& target = program.options.outputFile;
  Untouchable untouchable;
  untouchable.addInputs(program);
  std::string why = checkTarget(program, target, untouchable);
  if (why.empty()) {
    if (program.options.exportFormat == ExportFormat::Xlsx) {
      const FileEntry& entry = program.fileList.entries.front();
      why = exportOne(program, streams, entry, 1, target, untouchable);
      if (!why.empty()) {
        streams.writeError("gridly: " + entry.path + ": not written: " + shownHostText(why));
        setExitCode(program, kExitFileNotExported);
        return;
      }
    } else if (outputEntryAt(target) == OutputEntry::Stream) {
      bool allWritten = true;
      if (const std::unique_ptr<StreamTarget> stream = StreamTarget::open(target, why)) {
        const bool written =
            writeEachSheet(program, streams, *stream, stream->isTerminal(), allWritten);
        why = streamFailure(*stream, written, target);
      }
      if (!allWritten) setExitCode(program, kExitFileNotExported);
    } else {
      std::unique_ptr<StagedFile> staged = StagedFile::create(target, why);
      bool allWritten = true;
      if (staged) {
        DescriptorStream out(staged->descriptor());
        if (writeEachSheet(program, streams, out, false, allWritten)) {
          why = commitOutput(program, *staged, target, untouchable);
        } else {
          why = target + " could not be written (" + std::strerror(errno) + ")";
        }
      }
      if (!allWritten) setExitCode(program, kExitFileNotExported);
    }
  }
  if (!why.empty()) {
    streams.writeError("gridly: " + shownHostText(why));
    setExitCode(program, kExitFileNotExported);
  }
}

void exportIntoFolder(Program& program) {
  TextStreams& streams = *program.streams;
  const std::string folder = folderPath(program.options.outputDir);
  if (!isHostFolder(folder)) {
    // The folder asked for is made, as a converter's output folder is; its parent must be
    // there already.
    if (identityOf(folder, true) || mkdir(folder.c_str(), 0777) != 0) {
      const std::string reason =
          identityOf(folder, true) ? "it is not a folder" : std::strerror(errno);
      streams.writeError("gridly: " +
                         shownHostText("cannot write into " + folder + " (" + reason + ")"));
      setExitCode(program, kExitFileNotExported);
      return;
    }
  }
  Untouchable untouchable;
  untouchable.addInputs(program);
  std::vector<const FileEntry*> entries;
  std::vector<int> positions;  // in the list, from 1
  std::vector<std::string> names;
  std::set<std::pair<dev_t, ino_t>> seen;
  for (const FileEntry& entry : program.fileList.entries) {
    // A file the list names twice is written once.
    const std::optional<std::string> path = program.files.hostPath(entry.openedPath());
    const std::optional<FileIdentity> identity = path ? identityOf(*path, true) : std::nullopt;
    if (identity && !seen.insert({identity->device, identity->inode}).second) {
      streams.writeError("gridly: " + entry.path + ": listed before, written once");
      continue;
    }
    entries.push_back(&entry);
    positions.push_back(static_cast<int>(&entry - program.fileList.entries.data()) + 1);
    names.push_back(hostNameOf(program, entry));
  }
  names = outputNames(names, extensionOf(program.options.exportFormat));
  bool allWritten = true;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string target = (folder == "/" ? "" : folder) + "/" + names[i];
    const std::string why =
        exportOne(program, streams, *entries[i], positions[i], target, untouchable);
    if (why.empty()) {
      streams.writeError("gridly: " + entries[i]->path + ": written to " + shownHostText(target));
    } else {
      streams.writeError("gridly: " + entries[i]->path + ": not written: " + shownHostText(why));
      allWritten = false;
    }
  }
  if (!allWritten) setExitCode(program, kExitFileNotExported);
}

void exportXlsxToOutput(Program& program) {
  TextStreams& streams = *program.streams;
  const FileEntry& entry = program.fileList.entries.front();
  std::string why;
  if (!loadQuietly(program, streams, entry, 1)) {
    setExitCode(program, kExitFileNotExported);
    return;
  }
  // libxlsxwriter writes a file: the workbook is made as a scratch file, and only a whole
  // one is copied on, so that a reader never gets half a workbook.
  const XlsxStage scratch = [](std::string& message) { return StagedFile::scratch(message); };
  std::unique_ptr<StagedFile> staged = writeXlsx(
      program.sheet, xlsxLayoutOf(program.sheet, hostNameOf(program, entry)), scratch, why);
  if (!staged) {
    streams.writeError("gridly: " + entry.path + ": not written: " + shownHostText(why));
    setExitCode(program, kExitFileNotExported);
    return;
  }
  if (!staged->copyTo(streams.output())) reportOutputFailure(program);
}

}  // namespace gridly
