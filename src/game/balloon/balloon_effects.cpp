/*
 * Keeps time for the bursts and the clip by storing start times and comparing them with the clock
 * value each caller passes in.
 */
#include "game/balloon/balloon_effects.h"

void BalloonEffects::PlayBursts(double now) {
  for (Burst* burst : {&explosion, &blast}) {
    burst->playing = true;
    burst->started_at = now;
  }
}

void BalloonEffects::StopBursts() {
  explosion.playing = false;
  blast.playing = false;
}

// A looping burst counts as playing until its flag is cleared; a single cycle started at 10.0 no
// longer counts at 10.7.
bool BalloonEffects::Playing(const Burst& burst, double now) {
  if (!burst.playing) return false;
  return burst.looping || now - burst.started_at < kBurstSeconds;
}

bool BalloonEffects::BurstsPlaying(double now) const {
  return Playing(explosion, now) || Playing(blast, now);
}

void BalloonEffects::SetAnimatorEnabled(bool enabled, double now) {
  animator_enabled_ = enabled;
  clip_reported_ = false;
  clip_started_at_ = now;
}

bool BalloonEffects::ClipFinished(double now) const {
  return animator_enabled_ && !clip_reported_ && now - clip_started_at_ >= kClipSeconds;
}
