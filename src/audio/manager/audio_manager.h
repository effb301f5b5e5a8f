// Placeholder until the audio subsystem lands: inert, it plays nothing and
// only keeps the switches and records the calls it receives.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/single_instance.h"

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

  bool music_enabled_ = true;
  bool sound_enabled_ = true;
  bool vibration_enabled_ = true;
  std::vector<std::string> calls_;
};
