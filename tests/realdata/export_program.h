#pragma once
// ExportProgram: the whole program on the host's own files (drive C: is the host root), as
// a script runs it without a terminal: its standard output and error kept in strings.

#include "files/host_dos_files.h"
#include "support/plain_program.h"

namespace gridly {

using ExportProgram = PlainProgramOn<HostDosFiles>;

}  // namespace gridly
