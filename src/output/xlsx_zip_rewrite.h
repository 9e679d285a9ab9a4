#pragma once
// Rewrites one member of a zip file (a workbook is one) into a new zip file, through a
// transform of its bytes, and copies every other member as it is, compressed bytes and all.
// Only what a zip writer such as libxlsxwriter's makes is read: members stored or deflated,
// no zip64, no encryption; anything else is refused, never misread.

#include <functional>
#include <string>
#include <string_view>

namespace gridly {

/// Takes the next bytes of the member (`last`: no more come) and appends what they become.
using ZipMemberTransform = std::function<void(std::string_view bytes, bool last, std::string& out)>;

/// Reads the zip file open at `in` (from its first byte) and writes the new one at `out`
/// (from its first byte, an empty file). False, with `message`, when the zip cannot be read
/// as described, the member is missing, or a read or write fails.
bool rewriteZipMember(int in, int out, std::string_view member, const ZipMemberTransform& transform,
                      std::string& message);

}  // namespace gridly
