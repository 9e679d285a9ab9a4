/*
 * Hands gathered bytes on, emptying the buffer even when a write fails.
 */
#include "output/chunked_writer.h"

#include "platform/byte_stream.h"

namespace gridly {

bool ChunkedWriter::flush() {
  if (ok_ && !pending_.empty()) ok_ = out_.write(pending_);
  pending_.clear();
  return ok_;
}

}  // namespace gridly
