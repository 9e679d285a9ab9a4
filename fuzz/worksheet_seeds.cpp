// Writes the worksheet reader's seed files into the folder named on the command line: good
// sheets of both releases and of every cell kind, and the broken files the reader must
// survive (wrong versions, strange first records, records cut short or longer than the
// decoding window, cells outside the range, sheets larger than the cell limit), the records
// that describe the sheet (hidden columns, the author's window, range names), cells written
// again and again, and what only a sheet shown whole reads (formulas and their STRING
// records, Symphony windows).

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "worksheet_writer.h"

namespace {

using gridly::WorksheetWriter;
namespace formats = gridly::formats;
namespace types = gridly::record_types;

WorksheetWriter smallSheet(uint16_t version) {
  WorksheetWriter w;
  w.bof(version).range(0, 0, 3, 4).window1(formats::fixed(2)).colw1(0, 12).colw1(2, 3);
  w.label(0, 0, "'Item").label(1, 0, "\"Price").label(2, 0, "^Qty").label(3, 0, "\\-");
  w.label(0, 1, "'Apples").number(1, 1, 1.25, formats::currency(2)).integer(2, 1, 12);
  w.label(0, 2, "'Pears").number(1, 2, -0.5, formats::comma(2)).integer(2, 2, -32768);
  w.number(0, 3, 36526, formats::kDayMonthYear).number(1, 3, 61, formats::kDayMonth);
  w.number(2, 3, 2958465, formats::kMonthYear).number(3, 3, 3.14159, formats::kGeneral);
  w.formula(0, 4, 99, formats::fixed(0)).number(1, 4, 1e300, formats::kDefault);
  w.eof();
  return w;
}

// A FORMULA record with a one-cell formula (+A1) and its result's eight bytes.
std::string formulaRecord(int col, int row, double result, uint8_t format) {
  std::string body(1, static_cast<char>(format));
  body += WorksheetWriter::word(col) + WorksheetWriter::word(row) + WorksheetWriter::real(result);
  const std::string code = std::string("\x01\x00\x00\x00\x00\x03", 6);
  body += WorksheetWriter::word(static_cast<int>(code.size())) + code;
  return WorksheetWriter().record(types::kFormula, body).bytes();
}

std::string stringRecord(int col, int row, std::string_view text) {
  std::string body = "\xFF" + WorksheetWriter::word(col) + WorksheetWriter::word(row);
  body += text;
  body.push_back('\0');
  return WorksheetWriter().record(0x33, body).bytes();
}

// A Symphony WINDOW record: name, default format (byte 20), width (22-23), type (79).
std::string windowRecord(std::string_view name, uint8_t type, uint8_t format, int width) {
  std::string body(144, '\0');
  body.replace(0, name.size(), name);
  body[20] = static_cast<char>(format);
  body.replace(22, 2, WorksheetWriter::word(width));
  body[79] = static_cast<char>(type);
  return WorksheetWriter().record(0x32, body).bytes();
}

std::vector<std::pair<std::string, std::string>> seeds() {
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back("small_wk1", smallSheet(WorksheetWriter::kVersion2).bytes());
  files.emplace_back("small_wks", smallSheet(WorksheetWriter::kVersion1).bytes());

  WorksheetWriter big;  // more than the cell limit, and more than one chunk of bytes
  big.bof().range(0, 0, 29, 199).window1(formats::kGeneral);
  for (int row = 0; row < 200; ++row) {
    for (int col = 0; col < 30; col += 3)
      big.number(col, row, row * 100.0 + col, formats::fixed(1));
  }
  files.emplace_back("over_limit", big.eof().bytes());

  WorksheetWriter longLabel;  // a record longer than the decoding window
  longLabel.bof().range(0, 0, 1, 1).label(0, 0, "'" + std::string(600, 'x'));
  files.emplace_back("long_label", longLabel.label(1, 1, "^end").eof().bytes());

  WorksheetWriter outside;  // cells outside the range, and before it
  outside.bof().number(0, 0, 1).range(2, 2, 4, 4).number(9, 3, 2).number(3, 9, 3);
  outside.integer(-1, -1, 4).label(3, 3, "'in").colw1(40, 20);
  files.emplace_back("outside", outside.eof().bytes());

  WorksheetWriter far;  // a range far from A1
  far.bof().range(200, 30000, 255, 32767).number(210, 30001, 5).label(255, 32767, "\"far");
  files.emplace_back("far_range", far.eof().bytes());

  files.emplace_back("bad_version", WorksheetWriter().bof(0x0405).eof().bytes());
  files.emplace_back("bad_start", WorksheetWriter().record(99, "xy").bof().eof().bytes());
  files.emplace_back("formula_first",
                     WorksheetWriter().formula(0, 0, 1).bof().range(0, 0, 0, 0).eof().bytes());

  WorksheetWriter lengths;  // length fields that lie
  lengths.bof().range(0, 0, 2, 2).recordWithLength(types::kLabel, 3, "\x80\x00\x00");
  lengths.recordWithLength(types::kNumber, 40000, "\xFF");
  files.emplace_back("lying_lengths", lengths.bytes());

  WorksheetWriter shortBodies;  // every record type the reader reads, too short
  shortBodies.bof().record(types::kRange, "\x01").record(types::kWindow1, "\x02\x03");
  shortBodies.range(0, 0, 1, 1).record(types::kColw1, "\x00").record(types::kInteger, "\xFF\x00");
  shortBodies.record(types::kLabel, std::string("\xFF\x00\x00\x00\x00", 5));
  files.emplace_back("short_bodies", shortBodies.eof().bytes());

  WorksheetWriter afterEof;
  afterEof.bof().range(0, 0, 0, 0).eof().raw(std::string(400, '\xAB'));
  files.emplace_back("after_eof", afterEof.bytes());

  // Formulas as a sheet shown whole reads them: a number, a string formula with its STRING
  // record, one without it, a STRING for another cell, ERR and NA.
  WorksheetWriter results;
  results.bof().range(0, 0, 3, 3).window1(formats::fixed(2));
  const uint64_t text = 0x7FF0000000019FEB, err = 0x7FF0000000000000, na = 0xFFF0000000000000;
  results.raw(formulaRecord(0, 0, 3.5, 0x82));
  results.raw(formulaRecord(1, 0, std::bit_cast<double>(text), 0xFF));
  results.raw(stringRecord(1, 0, "Smith"));
  results.raw(formulaRecord(2, 0, std::bit_cast<double>(text), 0xFF));
  results.raw(stringRecord(3, 3, "elsewhere"));
  results.raw(formulaRecord(0, 1, std::bit_cast<double>(err), 0x71));
  results.raw(formulaRecord(0, 2, std::bit_cast<double>(na), 0x72));
  files.emplace_back("formula_results", results.eof().bytes());

  // A Symphony 1.0 file: its windows of several kinds, each with its column widths.
  WorksheetWriter symphony;
  symphony.bof(0x0405).range(0, 0, 5, 5);
  symphony.raw(windowRecord("NOTES", 1, 0x71, 30)).colw1(0, 40);
  symphony.raw(windowRecord("MAIN", 0, 0x02, 12)).colw1(1, 5).colw1(3, 0);
  symphony.raw(windowRecord("SECOND", 0, 0x31, 7)).colw1(2, 2);
  symphony.number(1, 1, 1234.5, 0xFF).label(0, 0, "'Symphony");
  files.emplace_back("symphony", symphony.eof().bytes());

  // Past the classic limits: columns to IV and rows to 8192.
  WorksheetWriter wide;
  wide.bof().range(0, 0, 255, 8191).window1(formats::kGeneral);
  for (int col = 0; col < 256; col += 17) wide.number(col, col * 31, col, formats::fixed(0));
  wide.label(255, 8191, "\"IV8192").integer(0, 8191, 1);
  files.emplace_back("whole_limits", wide.eof().bytes());

  // What the file says of the sheet: its window with titles, hidden columns, range names of
  // both records; and cells written again, a label over a number over a label.
  WorksheetWriter described;
  described.bof().range(0, 0, 9, 9).window1(gridly::WindowPlaces{4, 7, 2, 3, 1, 2, 0, 0});
  described.hiddenColumns({1, 3, 200}).rangeName("TOTAL", 1, 1, 3, 3);
  described.symphonyRangeName("\\M", 0, 0, 0, 0).label(0, 0, "'first").number(0, 0, 2);
  described.label(0, 0, "'again").label(0, 0, "^and again").label(1, 1, "no prefix");
  files.emplace_back("described", described.eof().bytes());

  const std::string whole = smallSheet(WorksheetWriter::kVersion2).bytes();
  files.emplace_back("cut_short", whole.substr(0, whole.size() / 2 + 1));
  files.emplace_back("empty", "");
  files.emplace_back("five_bytes", whole.substr(0, 5));
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  for (const auto& [name, bytes] : seeds()) {
    const std::string path = std::string(argv[1]) + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      if (file) std::fclose(file);
      return 1;
    }
    std::fclose(file);
  }
  return 0;
}
