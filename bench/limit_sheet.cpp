#include "limit_sheet.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "worksheet_writer.h"

namespace gridly {

namespace {

const char* const kLabels[] = {"'Apples",      "\"Pears",
                               "^Office rent", "'Travel and lodging",
                               "\\-",          "'Salaries, second quarter"};

void writeCell(WorksheetWriter& writer, int row, int col) {
  const int place = row * LimitSheetSize::kColumns + col;
  switch (place % 3) {
    case 0:
      writer.integer(col, row, static_cast<int16_t>(place % 30000 - 15000), formats::kGeneral);
      break;
    case 1:
      writer.number(col, row, place * 1.25 - 1e5,
                    place % 2 ? formats::fixed(2) : formats::comma(0));
      break;
    default:
      writer.label(col, row, kLabels[place % 6]);
      break;
  }
}

// A relative reference in a compiled formula: bit 15 set, the offset in bits 0-13.
std::string relative(int offset) {
  return WorksheetWriter::word(0x8000 | (offset & 0x3FFF));
}

void writeFormulaRecord(WorksheetWriter& writer, int col, int row, double result,
                        const std::string& code, uint8_t format) {
  std::string body(1, static_cast<char>(format));
  body += WorksheetWriter::word(col) + WorksheetWriter::word(row) + WorksheetWriter::real(result);
  body += WorksheetWriter::word(static_cast<int>(code.size())) + code;
  writer.record(record_types::kFormula, body);
}

// Every place a formula on the cell to its left (the first column on the one above), as a
// model's columns are: +B1*1.05, and every sixth the text of +A1&" ok".
void writeFormula(WorksheetWriter& writer, int row, int col) {
  const int place = row * LimitSheetSize::kColumns + col;
  std::string left = "\x01";
  left += col > 0 ? relative(-1) + relative(0) : relative(0) + relative(row > 0 ? -1 : 0);
  if (place % 6 == 5) {
    const uint64_t textMark = 0x7FF0000000019FEBull;
    double result;
    std::memcpy(&result, &textMark, sizeof result);
    writeFormulaRecord(writer, col, row, result,
                       left + "\x06 ok" + std::string(1, '\0') + "\x18\x03", formats::kDefault);
    std::string body(1, static_cast<char>(formats::kDefault));
    body += WorksheetWriter::word(col) + WorksheetWriter::word(row) + "Row " +
            std::to_string(row + 1) + " ok";
    body.push_back('\0');
    writer.record(0x33, body);
    return;
  }
  writeFormulaRecord(writer, col, row, place * 1.05,
                     left + std::string(1, '\0') + WorksheetWriter::real(1.05) + "\x0B\x03",
                     place % 2 ? formats::fixed(2) : formats::kGeneral);
}

}  // namespace

bool writeLimitSheet(const std::string& hostPath, LimitSheetSize& written, LimitCells cells) {
  written = LimitSheetSize{};
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  WorksheetWriter head;
  head.bof(WorksheetWriter::kVersion2)
      .range(0, 0, LimitSheetSize::kColumns - 1, LimitSheetSize::kRows - 1)
      .window1(formats::fixed(2));
  for (int col = 0; col < LimitSheetSize::kColumns; col += 3) head.colw1(col, 6 + col % 10);
  out << head.bytes();
  written.bytes += static_cast<int64_t>(head.bytes().size());
  for (int row = 0; row < LimitSheetSize::kRows; ++row) {
    WorksheetWriter line;
    for (int col = 0; col < LimitSheetSize::kColumns; ++col) {
      if (cells == LimitCells::Formulas) {
        writeFormula(line, row, col);
      } else {
        writeCell(line, row, col);
      }
    }
    out << line.bytes();
    written.bytes += static_cast<int64_t>(line.bytes().size());
    written.cellRecords += LimitSheetSize::kColumns;
  }
  WorksheetWriter tail;
  tail.eof();
  out << tail.bytes();
  written.bytes += static_cast<int64_t>(tail.bytes().size());
  out.close();
  return static_cast<bool>(out);
}

bool writeLimitSheetApart(const std::string& hostPath, LimitSheetSize& written, LimitCells cells) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    LimitSheetSize size;
    const bool ok = writeLimitSheet(hostPath, size, cells);
    const bool told = write(pipeEnds[1], &size, sizeof size) == sizeof size;
    _exit(ok && told ? 0 : 1);
  }
  close(pipeEnds[1]);
  const bool got = child > 0 && read(pipeEnds[0], &written, sizeof written) == sizeof written;
  close(pipeEnds[0]);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0 && got;
}

}  // namespace gridly
