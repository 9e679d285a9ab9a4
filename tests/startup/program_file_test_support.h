#pragma once
// Helpers for the tests that work on program files on disk: whole-file reads and writes,
// and running a program (their folders are TempFolders).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/command_run.h"
#include "support/host_file.h"
#include "support/temp_folder.h"

namespace gridly {

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace gridly
