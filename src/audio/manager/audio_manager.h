// Music, sound effects and vibration, each behind its own switch.
//
// The manager owns eleven audio players on its own object, made once when it
// first becomes active: one for the music (looping) and a ring of ten for the
// sound effects, handed out in strict turn 0, 1, ..., 9, 0 without asking
// whether a player is still busy. Sounds and music are themed: a generic
// SoundEffect goes to the current theme, which picks the clip.
//
// The music fades in over about one second when a match starts and fades out
// over about 0.9 s when it ends or when music is switched off; the fades are
// sequences stepped once per frame by the frame time. Starting a fade does not
// end one still running: each applies its own step until its own end.
//
// The three switches start off and are set from the saved data (or by the
// web build's defaults) at start-up.
#pragma once

#include <array>
#include <cstdint>

#include "platform/motion/sequence.h"
#include "platform/scene/single_instance.h"
#include "themes/record/theme_types.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

class AudioManager : public engine::SingleInstance<AudioManager> {
 public:
  static constexpr int kMaxSoundEffectInPool = 10;
  static constexpr int kMaxMusicTrackInPool = 1;

  // Switches. Writing the music switch applies it (SetMusicVolume).
  bool MusicEnabled() const { return music_enabled_; }
  void SetMusicEnabled(bool enabled);
  bool SoundEnabled() const { return sound_enabled_; }
  void SetSoundEnabled(bool enabled) { sound_enabled_ = enabled; }
  bool VibrationEnabled() const { return vibration_enabled_; }
  void SetVibrationEnabled(bool enabled) { vibration_enabled_ = enabled; }

  // A match wants music: fades it in when music is on.
  void PlayMusic();
  // The match is over: fades it out when music is on.
  void StopMusic();
  // After the music switch changed: during a match, fades in or out to follow it.
  void SetMusicVolume();

  // Plays the current theme's clip for `sound` on the next player of the ring
  // and returns that player's index, or -1 (nothing plays) when sound is off.
  int32_t PlaySound(quor::SoundEffect sound, bool loop);
  // Stops player `id` (whatever it plays by now); nothing for -1 or sound off.
  void StopSound(int32_t id);
  // Stops every sounding player, whatever the sound switch says.
  void StopAllSounds();
  // One short vibration through the device services when vibration is on.
  void Vibrate();

  // Read access for the HUD, the tests and diagnostics.
  bool MusicIsPlaying() const { return music_is_playing_; }
  int32_t CurrentSoundIndex() const { return current_sound_index_; }
  const engine::AudioSource* MusicPlayer() const { return music_pool_[current_music_index_]; }
  const engine::AudioSource* SoundPlayer(int index) const { return sounds_pool_[index]; }
  // Vibrations passed on to the device while vibration was on.
  int VibrationCount() const { return vibration_count_; }
  // How many times a match asked for the music to start and to stop.
  int PlayMusicCount() const { return play_music_count_; }
  int StopMusicCount() const { return stop_music_count_; }

  void Start() override;

 protected:
  void OnRelease() override;

 private:
  void CreatePools();
  // Starts FadeIn or FadeOut, ending the fade that was running.
  void StartFade(bool fade_in);
  engine::Sequence FadeIn();
  engine::Sequence FadeOut();
  const engine::AudioClip* ThemedSound(quor::SoundEffect sound) const;
  const engine::AudioClip* ThemedMusic() const;

  bool music_enabled_ = false;
  bool sound_enabled_ = false;
  bool vibration_enabled_ = false;
  std::array<engine::AudioSource*, kMaxMusicTrackInPool> music_pool_{};
  std::array<engine::AudioSource*, kMaxSoundEffectInPool> sounds_pool_{};
  int32_t current_sound_index_ = 0;
  int32_t current_music_index_ = 0;
  bool music_is_playing_ = false;
  int vibration_count_ = 0;
  int play_music_count_ = 0;
  int stop_music_count_ = 0;
};
