#pragma once
// The settings records settled at start-up and only read afterwards: what the command line
// chose (StartupOptions), the printer (PrinterSettings) and the colours (ColorScheme).

#include <cstdint>
#include <string>

#include "platform/text_screen.h"

namespace gridly {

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
  bool showAll = false;  ///< show everything the file holds, beyond the classic limits
};

struct PrinterSettings {
  std::string port = "LPT1:";
  std::string initNarrow;  ///< INITT, decoded bytes
  std::string initWide;    ///< INITW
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
