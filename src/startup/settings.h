#pragma once
// The settings records settled at start-up and only read afterwards: what the command line
// chose (StartupOptions), the printer (PrinterSettings, output/printer_settings.h) and the
// colours (ColorScheme, viewer/color_scheme.h).

#include <string>

#include "output/printer_settings.h"
#include "viewer/color_scheme.h"

namespace gridly {

/// What a run writes to standard output instead of showing the viewer.
enum class ExportFormat {
  None,  ///< nothing: the viewer shows the files
  Text,  ///< each file's whole sheet as its copy holds it, as plain text lines
  Csv,   ///< one file's cells as comma-separated values
  Find,  ///< the cells of the files that hold a text, one line each
  Xlsx,  ///< one file's sheet as an Excel workbook
};

struct StartupOptions {
  std::string fileSpec;  ///< "*.WK*" when the command line gave none
  bool fileSpecGiven = false;
  std::string listFile;  ///< after "@"; empty: no list file
  /// The word of `fileSpec` and the name of `listFile` as the host gave them (the command
  /// tail is read in upper case and code page 437): they reach a host name as written.
  std::string hostFileSpec;
  std::string hostListFile;
  bool monochrome = false;
  std::string port = "LPT1:";
  bool skipConfigFile = false;
  int topRowSwitch = 1;  ///< the /row switch, rounded; 1 unless given
  /// A /row switch was given (stored or typed): it decides the rows a file opens at, also
  /// where the file keeps its author's window.
  bool topRowGiven = false;
  bool showAll = false;  ///< show everything the file holds, beyond the classic limits
  /// /ALL was typed on the command line (not only stored in the program file): ZEPH.INI's
  /// SHOWALL=OFF does not turn it off.
  bool showAllTyped = false;
  /// The screen takes the terminal window's size (at least 80 x 25) and follows it.
  bool fitWindow = false;
  /// /FIT was typed on the command line: ZEPH.INI's FIT=OFF does not turn it off.
  bool fitWindowTyped = false;
  ExportFormat exportFormat = ExportFormat::None;  ///< --text, --csv, --xlsx or --find
  /// What --find looks for, in code page 437 (a character the code page lacks as a NUL,
  /// which no cell holds).
  std::string findText;
  /// --output (-o): the host path the export goes to instead of standard output; empty:
  /// standard output.
  std::string outputFile;
  /// --output-dir: the host folder that takes one output for each file of the list;
  /// empty: none.
  std::string outputDir;
  bool force = false;  ///< --force: an output that exists already is replaced
  /// With showAll: release 2 and Symphony files keep their text in LICS (LICS=OFF in
  /// ZEPH.INI: in code page 437, as release 1A files do).
  bool licsText = true;
};

}  // namespace gridly
