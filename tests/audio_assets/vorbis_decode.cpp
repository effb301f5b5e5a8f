// The one translation unit that compiles the stb_vorbis decoder.
#include "clip_metrics.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

bool DecodeOggVorbis(const std::string& path, DecodedClip& out) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
  // On this path out keeps whatever it held before the call.
  if (!v) return false;
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  out.channels = info.channels;
  out.sample_rate = static_cast<int>(info.sample_rate);
  out.samples.clear();
  std::vector<float> chunk(4096 * static_cast<size_t>(info.channels));
  for (;;) {
    // The call takes the buffer size in floats but returns frames per channel: a stereo chunk of
    // 8192 floats yields at most 4096 frames, hence the multiplication by the channel count when
    // appending.
    const int frames = stb_vorbis_get_samples_float_interleaved(v, info.channels, chunk.data(),
                                                                static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    out.samples.insert(out.samples.end(), chunk.begin(),
                       chunk.begin() + static_cast<long>(frames) * info.channels);
  }
  stb_vorbis_close(v);
  // A stream that opens but yields no samples also counts as a failure, although out already
  // carries its channel count and rate.
  return out.channels > 0 && !out.samples.empty();
}
