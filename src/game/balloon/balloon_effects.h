// The balloon's explosion parts: the particle burst with its blast, the
// explosion clip that ends by handing the balloon back (OnBalloonExploded),
// and the pop sound. The balloon drives them only through this class, so the
// engine's particle system, animator and audio source plug in here alone.
//
// Until those engine components exist, the parts keep their own timing on the
// game clock: the clip lasts kClipSeconds, one cycle of the burst lasts
// kBurstSeconds (looping bursts play until stopped), and the pop only records
// that it played and at which volume.
#pragma once

#include <string>

#include "platform/core/math.h"

class BalloonEffects {
 public:
  static constexpr double kClipSeconds = 0.25;
  static constexpr double kBurstSeconds = 0.6;

  struct Burst {
    engine::Color start_color;
    float start_size = 0.0f;
    float start_speed = 0.0f;
    bool looping = true;
    const char* sorting_layer = "Default";
    int sorting_order = 0;
    bool playing = false;
    double started_at = 0.0;
  };

  // Explosion and blast.
  Burst explosion;
  Burst blast;
  void PlayBursts(double now);
  void StopBursts();
  bool BurstsPlaying(double now) const;

  // The explosion clip: on while it plays; Finished once it has run its length.
  void SetAnimatorEnabled(bool enabled, double now);
  bool AnimatorEnabled() const { return animator_enabled_; }
  bool ClipFinished(double now) const;

  // The pop.
  float pop_volume = 1.0f;
  int pops_played = 0;
  void PlayPop() { ++pops_played; }

 private:
  static bool Playing(const Burst& burst, double now);
  bool animator_enabled_ = false;
  bool clip_reported_ = false;
  double clip_started_at_ = 0.0;

  friend class BalloonScript;
};
