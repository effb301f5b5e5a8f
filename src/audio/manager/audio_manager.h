// Placeholder until the audio subsystem lands: inert, it plays nothing and
// only keeps the switches and records the calls it receives.
#pragma once

#include <cstdint>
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
  // Sound effects on a ring of ten players: the index of the player used, or
  // -1 when sound is off. The placeholder only keeps what was asked.
  int32_t PlaySound(quor::SoundEffect sound, bool loop) {
    if (!sound_enabled_) return -1;
    played_.push_back({sound, loop});
    current_sound_index_ = (current_sound_index_ + 1) % 10;
    return current_sound_index_;
  }
  void StopSound(int32_t id) {
    if (id >= 0 && sound_enabled_) stopped_.push_back(id);
  }
  void StopAllSounds() { ++stop_all_count_; }
  void Vibrate() {
    if (vibration_enabled_) ++vibration_count_;
  }

  struct Played {
    quor::SoundEffect sound;
    bool loop;
  };

  bool music_enabled_ = true;
  bool sound_enabled_ = true;
  bool vibration_enabled_ = true;
  std::vector<std::string> calls_;
  std::vector<Played> played_ = Reserved<Played>();
  std::vector<int32_t> stopped_ = Reserved<int32_t>();
  int32_t current_sound_index_ = -1;
  int stop_all_count_ = 0;
  int vibration_count_ = 0;

 private:
  template <class T>
  static std::vector<T> Reserved() {
    std::vector<T> v;
    v.reserve(4096);
    return v;
  }
};
