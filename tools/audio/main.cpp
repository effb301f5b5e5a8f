// brimblow_audio: bakes one sound recipe or music score into an Ogg Vorbis clip.
//   brimblow_audio sound <recipe.json> <out.ogg>
//   brimblow_audio music <score.json> <out.ogg>
// Prints the clip's length, peak, RMS and loudness so a bake log shows its levels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "dsp.h"
#include "loudness.h"
#include "ogg_writer.h"
#include "render.h"

// Returns 2 for a wrong argument count, 1 when baking throws and 0 on success. Reading, rendering,
// writing and measuring share one try block, so an exception from any of them is reported with the
// source's name.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s sound|music <source.json> <out.ogg>\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  const std::string source = argv[2];
  const std::string target = argv[3];
  try {
    std::ifstream in(source);
    if (!in) throw std::runtime_error("cannot open");
    const auto json = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
    audio::Rendered clip;
    if (kind == "sound")
      clip = audio::RenderSound(json);
    else if (kind == "music")
      clip = audio::RenderMusic(json);
    else
      throw std::runtime_error("unknown kind " + kind);
    audio::WriteOggVorbis(target, clip.channels, audio::kSampleRate, clip.quality);

    // The levels are taken from the rendered samples, not from the encoded file. Peak and RMS run
    // over all channels together, so RMS is the average power per sample rather than per frame.
    double peak = 0.0, sum = 0.0;
    size_t count = 0;
    for (const auto& ch : clip.channels)
      for (float s : ch) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        sum += static_cast<double>(s) * s;
        ++count;
      }
    std::printf("%s: %.3f s, %zu ch, peak %.1f dBFS, rms %.1f dBFS, loudness %.1f LUFS",
                target.c_str(), static_cast<double>(clip.channels[0].size()) / audio::kSampleRate,
                clip.channels.size(), audio::GainToDb(peak),
                audio::GainToDb(std::sqrt(sum / static_cast<double>(count))),
                audio::IntegratedLoudness(clip.channels, audio::kSampleRate));
    // Anything smaller would be shown as 0.0 dB.
    if (clip.limited_db > 0.05) std::printf(", peaks limited by %.1f dB", clip.limited_db);
    std::printf("\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: error: %s\n", source.c_str(), e.what());
    // Removing the target keeps a failed bake from leaving a partial clip that looks finished. A
    // clip from an earlier run goes too.
    std::remove(target.c_str());
    return 1;
  }
  return 0;
}
