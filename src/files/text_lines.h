#pragma once
// Reading a text file line by line, as a DOS program reads ZEPH.INI or a list file.

#include <string>
#include <vector>

namespace gridly {

class ReadableFile;

/// The lines of a text file, without their line ends. A line ends at LF, CR LF or a lone
/// CR; a Ctrl-Z (1Ah) ends the text, as DOS text files end there.
std::vector<std::string> readTextLines(ReadableFile& file);

}  // namespace gridly
