#pragma once
// The settings records settled at start-up and only read afterwards: what the command line
// chose (StartupOptions), the printer (PrinterSettings) and the colours (ColorScheme).

#include <cstdint>
#include <string>

#include "platform/text_screen.h"

namespace gridly {

/// What a run writes to standard output instead of showing the viewer.
enum class ExportFormat {
  None,  ///< nothing: the viewer shows the files
  Text,  ///< each file's whole sheet as its copy holds it, as plain text lines
  Csv,   ///< one file's cells as comma-separated values
};

struct StartupOptions {
  std::string fileSpec;  ///< "*.WK*" when the command line gave none
  bool fileSpecGiven = false;
  std::string listFile;  ///< after "@"; empty: no list file
  bool monochrome = false;
  std::string port = "LPT1:";
  bool skipConfigFile = false;
  int topRowSwitch = 1;  ///< the /row switch, rounded; 1 unless given
  bool showAll = false;  ///< show everything the file holds, beyond the classic limits
  ExportFormat exportFormat = ExportFormat::None;  ///< --text or --csv
};

struct PrinterSettings {
  std::string port = "LPT1:";
  std::string initNarrow;        ///< INITT, decoded bytes
  std::string initWide;          ///< INITW
  std::string afterFull = "\f";  ///< AFTERF
  std::string afterPart = "\f";  ///< AFTERP
};

struct ColorScheme {
  ColorPair sparePair{14, 3};
  ColorPair markPair{15, 7};
  ColorPair framePair{15, 1};
  ColorPair cellPair{15, 0};
  uint8_t spareAttr = 0x3E;
  uint8_t markAttr = 0x7F;
  uint8_t frameAttr = 0x1F;
  uint8_t cellAttr = 0x0F;
};

}  // namespace gridly
