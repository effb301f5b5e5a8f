// Sound clips as the bundle loader reads them: the page check, the clip
// check and the decoder. An odd first byte makes the pages' CRCs right
// first, so the clip check and the decoder also see crafted data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "checksums.h"
#include "platform/core/log.h"
#include "platform/resources/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::SetLogToStandardError(false), true);
  static_cast<void>(quiet);
  if (size == 0) return 0;
  std::vector<std::uint8_t> ogg(data + 1, data + size);
  if (data[0] & 1) fuzz::FixOggPages(ogg);
  static_cast<void>(engine::DecodeOggVorbis(ogg, "fuzz"));
  return 0;
}
