// Writes float samples as an Ogg Vorbis file (libvorbis VBR encoder).
#pragma once

#include <string>
#include <vector>

namespace audio {

// `channels` holds one buffer per channel (1 or 2), all the same length.
// `quality` is libvorbis' VBR quality (-0.1 .. 1.0). Throws on failure.
void WriteOggVorbis(const std::string& path, const std::vector<std::vector<float>>& channels,
                    int sample_rate, float quality);

}  // namespace audio
