// Every clip the game asks for is in the bundle, decodes, has a sensible
// length and level, and the looped ones wrap around without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "clip_metrics.h"
#include "loudness.h"

namespace {

constexpr double kMaxPeak = 0.891;  // -1 dBFS

const std::vector<std::string> kSounds = {
    "Sound_Regular_BalloonDeath", "Sound_Regular_BalloonExplosion", "Sound_Regular_BalloonFail",
    "Sound_Regular_BrokenGlass",  "Sound_Regular_Button",           "Sound_Regular_CuckooClock",
    "Sound_Regular_Gong",         "Sound_Regular_MenuIn",           "Sound_Regular_MenuOut",
    "Sound_Regular_Powerup",      "Sound_Regular_TickCombo",        "Sound_Regular_TickPoints",
    "Sound_Regular_Yeah",         "Sound_Halloween_BalloonDeath"};
const std::vector<std::string> kMusic = {"Rainbows_Loop_2", "One-eyed Maestro Loop Short",
                                         "Jingle Bells Full Loop"};
// The results panel loops these two while it counts up.
const std::vector<std::string> kLoopedSounds = {"Sound_Regular_TickCombo",
                                                "Sound_Regular_TickPoints"};

std::string SoundPath(const std::string& name) {
  return std::string(BRIMBLOW_BUNDLE_DIR) + "/Audio/sound/" + name + ".ogg";
}
std::string MusicPath(const std::string& name) {
  return std::string(BRIMBLOW_BUNDLE_DIR) + "/Audio/music/" + name + ".ogg";
}

DecodedClip Load(const std::string& path) {
  DecodedClip clip;
  EXPECT_TRUE(DecodeOggVorbis(path, clip)) << "missing or undecodable: " << path;
  return clip;
}

void ExpectSeamless(const DecodedClip& clip, bool check_level) {
  const SeamReport r = MeasureSeam(clip, 0.01);
  // A wrapped tail joins like any other pair of samples; a cut waveform jumps.
  EXPECT_LE(r.seam_step, 0.5 * r.nearby_step + 1e-4) << "the loop steps across its seam";
  if (check_level) {
    EXPECT_LE(r.seam_jump_db, r.interior_jump_db + 1.0) << "the level jumps across the seam";
  }
}

TEST(AudioAssets, EffectsDecodeWithinLengthAndLevel) {
  for (const auto& name : kSounds) {
    SCOPED_TRACE(name);
    const DecodedClip clip = Load(SoundPath(name));
    EXPECT_EQ(clip.sample_rate, 44100);
    EXPECT_GE(clip.Seconds(), 0.05);
    EXPECT_LE(clip.Seconds(), 2.5);
    EXPECT_GT(RmsDbOf(clip), -40.0) << "too quiet to hear";
    EXPECT_LE(PeakOf(clip), kMaxPeak);
  }
}

TEST(AudioAssets, MusicLoopsDecodeWithinLengthAndLevel) {
  for (const auto& name : kMusic) {
    SCOPED_TRACE(name);
    const DecodedClip clip = Load(MusicPath(name));
    EXPECT_EQ(clip.sample_rate, 44100);
    EXPECT_EQ(clip.channels, 2);
    EXPECT_GE(clip.Seconds(), 20.0);
    EXPECT_LE(clip.Seconds(), 90.0);
    EXPECT_GT(RmsDbOf(clip), -40.0) << "too quiet to hear";
    EXPECT_LE(PeakOf(clip), kMaxPeak);
  }
}

double LoudnessOf(const DecodedClip& clip) {
  return audio::IntegratedLoudnessInterleaved(clip.samples, clip.channels, clip.sample_rate);
}

TEST(AudioAssets, MusicSitsUnderEveryEffectAndThePopIsTheLoudest) {
  // The game plays them at these levels (the pop scaled by its depth): a bed
  // of music under every effect, the pop over the rest of the match's sounds.
  double quietest_effect = 0.0;
  for (const auto& name : kSounds)
    quietest_effect = std::min(quietest_effect, LoudnessOf(Load(SoundPath(name))));
  const double pop = LoudnessOf(Load(SoundPath("Sound_Regular_BalloonExplosion")));
  for (const auto& name : kMusic) {
    SCOPED_TRACE(name);
    const double music = LoudnessOf(Load(MusicPath(name)));
    EXPECT_LT(music, quietest_effect - 3.0);
    EXPECT_GT(pop, music + 12.0);
  }
  for (const auto& name : kSounds) {
    if (name.find("BalloonExplosion") == std::string::npos) {
      EXPECT_LE(LoudnessOf(Load(SoundPath(name))), pop + 0.5) << name;
    }
  }
}

TEST(AudioAssets, LoopedClipsJoinEndToStartWithoutClick) {
  for (const auto& name : kMusic) {
    SCOPED_TRACE(name);
    ExpectSeamless(Load(MusicPath(name)), true);
  }
  // A tick starts on its own onset, so only the sample step is compared.
  for (const auto& name : kLoopedSounds) {
    SCOPED_TRACE(name);
    ExpectSeamless(Load(SoundPath(name)), false);
  }
}

TEST(AudioAssets, AudioFitsItsShareOfTheBundle) {
  uintmax_t total = 0;
  for (const auto& name : kSounds)
    total += std::filesystem::file_size(SoundPath(name));
  for (const auto& name : kMusic)
    total += std::filesystem::file_size(MusicPath(name));
  EXPECT_LE(total, 2'500'000u);
}

// The seam measure itself: a whole number of cycles loops cleanly, half a
// cycle too many is a click, and a fade-out before a loud start is a level
// jump (a loop rendered without its tail wrapped onto the start).
DecodedClip Synth(double cycles, bool fade_tail) {
  DecodedClip clip{1, 44100, std::vector<float>(44100)};
  const double n = static_cast<double>(clip.samples.size());
  const double fade_start = n - 0.3 * 44100;
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    const double x = static_cast<double>(i);
    double s = 0.5 * std::cos(2.0 * 3.14159265358979 * cycles * x / n);
    if (fade_tail && x > fade_start)
      s *= std::pow(10.0, -3.0 * (x - fade_start) / (n - fade_start));
    clip.samples[i] = static_cast<float>(s);
  }
  return clip;
}

TEST(ClipMetrics, SeamMeasureTellsCleanLoopsFromClicks) {
  const SeamReport clean = MeasureSeam(Synth(440.0, false), 0.01);
  EXPECT_LE(clean.seam_step, 0.5 * clean.nearby_step);
  EXPECT_LE(clean.seam_jump_db, clean.interior_jump_db + 1.0);

  const SeamReport cut = MeasureSeam(Synth(440.5, false), 0.01);
  EXPECT_GT(cut.seam_step, 10.0 * cut.nearby_step);

  const SeamReport faded = MeasureSeam(Synth(440.0, true), 0.01);
  EXPECT_GT(faded.seam_jump_db, faded.interior_jump_db + 20.0);
}

}  // namespace
