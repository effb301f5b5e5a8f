/*
 * Keeps the settings of one sound player and passes them to a voice made on demand. The setters
 * store first and forward only when a voice exists; Play hands clip, volume and loop over
 * together, so earlier settings still count. Load only reads data, and Awake then resolves the
 * clip name and may start playing.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_device.h"
#include "platform/resources/resources.h"

namespace engine {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Prepare() {
  if (!voice_) voice_ = AudioDevice::Current().CreateVoice();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_) voice_->SetVolume(volume_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_) voice_->SetLoop(loop_);
}

void AudioSource::Play() {
  Prepare();
  ++play_count_;
  voice_->Play(clip_, volume_, loop_);
}

void AudioSource::Stop() {
  if (voice_) voice_->Stop();
}

bool AudioSource::IsPlaying() const {
  return voice_ && voice_->IsPlaying();
}

double AudioSource::Position() const {
  return voice_ ? voice_->Position() : 0.0;
}

void AudioSource::Load(const nlohmann::json& data) {
  // A missing key falls back to the current value, so that setting stays unchanged.
  clip_name_ = data.value("clip", clip_name_);
  SetVolume(data.value("volume", volume_));
  loop_ = data.value("loop", loop_);
  play_on_awake = data.value("play_on_awake", play_on_awake);
}

void AudioSource::Awake() {
  // A clip already given through SetClip wins over the name in the data.
  if (!clip_name_.empty() && !clip_) {
    owned_clip_ = Resources::Shared().LoadAudioClip(clip_name_);
    clip_ = owned_clip_.get();
  }
  Prepare();
  if (play_on_awake) Play();
}

}  // namespace engine
