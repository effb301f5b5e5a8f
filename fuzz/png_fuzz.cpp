// Pictures as the bundle loader reads them: the chunk check, then the
// decoder. An odd first byte makes the chunks' CRCs right first, so the
// decoder also sees crafted data that passed the check.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "checksums.h"
#include "platform/core/log.h"
#include "platform/resources/texture_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::SetLogToStandardError(false), true);
  static_cast<void>(quiet);
  if (size == 0) return 0;
  std::vector<std::uint8_t> png(data + 1, data + size);
  if (data[0] & 1) fuzz::FixPngChunks(png);
  if (engine::PngChunksIntact(png)) static_cast<void>(engine::DecodePng(png, "fuzz"));
  return 0;
}
