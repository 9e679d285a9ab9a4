#pragma once
// The settings of the run that the rest of the program only reads: the printer (port and
// the four printer strings) and the colour scheme. They start from built-in defaults and the
// command line's choices, then ZEPH.INI, if one is found, has the last word.

namespace gridly {

struct Program;

/// Fills program.printer and program.colors from program.options and, unless
/// `skipConfigFile` is set, the first ZEPH.INI found: C:\ZEPH.INI, then the current
/// directory's, then the one beside the program file, then the one in the user's own
/// settings folder (DosFiles::userSettingsFolder). Prints "Using <name>..." for the
/// file read and, for each line it does not understand, "Invalid record type in ZEPH.INI: "
/// and the line, then waits up to 5 seconds for a key (the key is taken, so it does not
/// reach the viewer). The attribute bytes are made from the pairs in every case. A line
/// SHOWALL=ON or SHOWALL=OFF sets program.options.showAll, except that OFF leaves an /ALL
/// typed on the command line standing; FIT=ON or FIT=OFF sets program.options.fitWindow
/// the same way against a typed /FIT. LICS=OFF (or ON) sets program.options.licsText.
void loadConfiguration(Program& program);

}  // namespace gridly
