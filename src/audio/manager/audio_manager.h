// Placeholder until the audio subsystem lands: inert, it plays nothing and
// only keeps the switches and records the calls it receives. The match's
// sounds, music starts and vibrations are counted, not recorded as text, so
// a match allocates nothing here.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/scene/single_instance.h"
#include "themes/record/theme_types.h"

class AudioManager : public engine::SingleInstance<AudioManager> {
 public:
  bool SoundEnabled() const { return sound_enabled_; }
  void SetSoundEnabled(bool enabled) { sound_enabled_ = enabled; }
  bool MusicEnabled() const { return music_enabled_; }
  void SetMusicEnabled(bool enabled) {
    music_enabled_ = enabled;
    SetMusicVolume();
  }
  bool VibrationEnabled() const { return vibration_enabled_; }
  void SetVibrationEnabled(bool enabled) { vibration_enabled_ = enabled; }
  void SetMusicVolume() { calls_.push_back("SetMusicVolume"); }
  void StopMusic() { calls_.push_back("StopMusic"); }
  void PlayMusic() { ++music_starts_; }
  int PlaySound(quor::SoundEffect sound, bool /*loop*/) {
    if (!sound_enabled_) return -1;
    ++sounds_played_[static_cast<std::size_t>(sound)];
    const int used = current_sound_index_;
    current_sound_index_ = (current_sound_index_ + 1) % 10;
    return used;
  }
  void Vibrate() {
    if (vibration_enabled_) ++vibrations_;
  }
  int SoundsPlayed(quor::SoundEffect sound) const {
    return sounds_played_[static_cast<std::size_t>(sound)];
  }

  bool music_enabled_ = true;
  bool sound_enabled_ = true;
  bool vibration_enabled_ = true;
  std::vector<std::string> calls_;
  std::array<int, quor::kSoundEffectCount> sounds_played_{};
  int current_sound_index_ = 0;
  int music_starts_ = 0;
  int vibrations_ = 0;
};
