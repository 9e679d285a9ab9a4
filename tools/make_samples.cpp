// Writes the sample sheets and their README into the folder named on the command line.

#include <cstdio>
#include <fstream>
#include <string>

#include "sample_sheets.h"

namespace {

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: gridly_make_samples <folder>\n");
    return 1;
  }
  const std::string folder = argv[1];
  for (const gridly::SampleSheet& sample : gridly::sampleSheets()) {
    if (!writeFile(folder + "/" + sample.name, sample.bytes)) {
      std::fprintf(stderr, "Cannot write %s/%s\n", folder.c_str(), sample.name.c_str());
      return 1;
    }
    std::printf("%-13s %6zu bytes\n", sample.name.c_str(), sample.bytes.size());
  }
  if (!writeFile(folder + "/README.md", gridly::samplesReadme())) {
    std::fprintf(stderr, "Cannot write %s/README.md\n", folder.c_str());
    return 1;
  }
  return 0;
}
