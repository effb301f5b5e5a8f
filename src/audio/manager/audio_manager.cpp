/*
 * Plays music, sound effects and vibration through audio players that Start adds to the manager's
 * own object. Clips are looked up in the current theme at the moment of playing. Music calls end
 * in StartFade, which runs one of two coroutines that move the volume frame by frame.
 * music_is_playing_ records that a match wants music, not that any is heard, so the music switch
 * can be turned in mid-match and the sound follows.
 */
#include "audio/manager/audio_manager.h"

#include "game/shared/services.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "themes/manager/theme_manager.h"
#include "themes/record/theme.h"

namespace {
// Together with the owner, these names are the keys by which StartFade finds and stops a running
// fade.
constexpr const char* kFadeIn = "FadeIn";
constexpr const char* kFadeOut = "FadeOut";
}  // namespace

void AudioManager::Start() {
  CreatePools();
  music_is_playing_ = false;
}

void AudioManager::OnRelease() {
  // The fades use this object each time they resume, so they must end before it goes.
  engine().motion().StopAllOf(this);
}

void AudioManager::CreatePools() {
  for (auto& player : music_pool_) {
    player = &object().AddComponent<engine::AudioSource>();
    player->play_on_awake = false;
    player->SetLoop(true);
  }
  current_music_index_ = 0;
  for (auto& player : sounds_pool_) {
    player = &object().AddComponent<engine::AudioSource>();
    player->play_on_awake = false;
    player->SetLoop(false);
  }
  current_sound_index_ = 0;
}

void AudioManager::SetMusicEnabled(bool enabled) {
  music_enabled_ = enabled;
  SetMusicVolume();
}

// Null when there is no theme manager or no current theme; callers hand that on as an empty clip.
const engine::AudioClip* AudioManager::ThemedSound(quor::SoundEffect sound) const {
  const Theme* theme = services().themes() ? services().themes()->CurrentTheme() : nullptr;
  return theme ? theme->SoundEffectRef(sound) : nullptr;
}

const engine::AudioClip* AudioManager::ThemedMusic() const {
  const Theme* theme = services().themes() ? services().themes()->CurrentTheme() : nullptr;
  return theme ? theme->MusicTrackRef() : nullptr;
}

int32_t AudioManager::PlaySound(quor::SoundEffect sound, bool loop) {
  // Returns before the ring moves, so muted calls use up no player.
  if (!sound_enabled_) return -1;
  const int32_t i = current_sound_index_;
  engine::AudioSource* player = sounds_pool_[static_cast<size_t>(i)];
  if (player) {
    player->SetLoop(loop);
    player->SetClip(ThemedSound(sound));
    player->Play();
  }
  // After player 9 comes (9 + 1) % 10 = 0. Ten calls later the same player gets a new clip, even
  // if the old one is still looping.
  current_sound_index_ = (i + 1) % kMaxSoundEffectInPool;
  return i;
}

void AudioManager::StopSound(int32_t id) {
  if (id < 0 || id >= kMaxSoundEffectInPool || !sound_enabled_) return;
  if (engine::AudioSource* player = sounds_pool_[static_cast<size_t>(id)]) player->Stop();
}

void AudioManager::StopAllSounds() {
  for (engine::AudioSource* player : sounds_pool_) {
    if (player && player->IsPlaying()) player->Stop();
  }
}

void AudioManager::Vibrate() {
  if (!vibration_enabled_) return;
  ++vibration_count_;
  engine().device().Vibrate();
}

void AudioManager::PlayMusic() {
  ++play_music_count_;
  // Set even with music off: switching it on later in the match then starts the fade-in.
  music_is_playing_ = true;
  if (music_enabled_) StartFade(true);
}

void AudioManager::StopMusic() {
  ++stop_music_count_;
  music_is_playing_ = false;
  if (music_enabled_) StartFade(false);
}

void AudioManager::SetMusicVolume() {
  // Outside a match there is nothing to follow; the next PlayMusic reads the switch itself.
  if (!music_is_playing_) return;
  StartFade(music_enabled_);
}

void AudioManager::StartFade(bool fade_in) {
  if (!music_pool_[static_cast<size_t>(current_music_index_)]) return;
  // One fade at a time: a fade left running against a new one would pull the
  // volume the other way and could stop the track the new one just started.
  engine::Sequences& sequences = engine().motion().sequences();
  sequences.Stop(this, kFadeIn);
  sequences.Stop(this, kFadeOut);
  if (fade_in) {
    sequences.Start(this, kFadeIn, FadeIn());
  } else {
    sequences.Start(this, kFadeOut, FadeOut());
  }
}

engine::Sequence AudioManager::FadeIn() {
  engine::AudioSource& player = *music_pool_[static_cast<size_t>(current_music_index_)];
  music_is_playing_ = true;
  player.SetVolume(0.0f);
  player.SetClip(ThemedMusic());
  player.Play();
  for (;;) {
    if (player.volume() < 1.0f) {
      // Adds the frame time in seconds: at 60 frames a second, full volume takes about 60 frames.
      // The last branch sets exactly 1 after an overshoot.
      player.SetVolume(player.volume() + engine().time().delta_time);
      co_await engine::NextFrame();
    } else {
      player.SetVolume(1.0f);
      co_await engine::NextFrame();
      co_return;
    }
  }
}

engine::Sequence AudioManager::FadeOut() {
  engine::AudioSource& player = *music_pool_[static_cast<size_t>(current_music_index_)];
  for (;;) {
    // Fades from the present volume, not from 1: a fade-in broken off at 0.4 is gone after about
    // 0.3 s. From 0.1 down the track is cut.
    if (player.volume() > 0.1f) {
      player.SetVolume(player.volume() - engine().time().delta_time);
      co_await engine::NextFrame();
    } else {
      player.SetVolume(0.0f);
      player.Stop();
      co_await engine::NextFrame();
      co_return;
    }
  }
}
