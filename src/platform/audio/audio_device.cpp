/*
 * Picks the audio device in force and supplies the silent fallback. A headless voice runs no
 * timer: it stores its start time and works out its state from the game clock when asked.
 */
#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/resources/audio_clip.h"

namespace engine {
namespace {

// Not owned: whoever installs a device must keep it alive until another, or nullptr, is installed.
AudioDevice* g_current = nullptr;

// Game time in seconds, or 0 outside an engine.
double Now() {
  const Engine* e = Engine::Current();
  return e ? e->time().time : 0.0;
}

class HeadlessVoice : public AudioVoice {
 public:
  void Play(const AudioClip* clip, float volume, bool loop) override {
    clip_ = clip;
    volume_ = volume;
    loop_ = loop;
    length_ = ClipLengthSeconds(clip);
    started_at_ = Now();
    playing_ = clip != nullptr;
  }
  void Stop() override { playing_ = false; }
  void SetVolume(float volume) override { volume_ = volume; }
  void SetLoop(bool loop) override {
    // Turning the loop off lets the current pass run to the end of the clip.
    if (loop_ && !loop && playing_ && length_ > 0.0) {
      const double elapsed = Now() - started_at_;
      // Moves the start to that of the current pass. For a 2 s clip looping for 5 s, the start
      // becomes 1 s ago, leaving 1 s to play; unmoved, the elapsed 5 s would end it at once.
      started_at_ = Now() - std::fmod(elapsed, length_);
    }
    loop_ = loop;
  }
  // playing_ stays true after a clip runs out, so the clock decides here, and Position then rests
  // at the clip's length.
  bool IsPlaying() const override {
    if (!playing_) return false;
    if (loop_) return true;
    return Now() - started_at_ < length_;
  }
  double Position() const override {
    // The length test also keeps fmod from dividing by zero.
    if (!playing_ || length_ <= 0.0) return 0.0;
    const double elapsed = Now() - started_at_;
    return loop_ ? std::fmod(elapsed, length_) : std::min(elapsed, length_);
  }

 private:
  const AudioClip* clip_ = nullptr;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
  double length_ = 0.0;
  double started_at_ = 0.0;
};

}  // namespace

AudioDevice& AudioDevice::Current() {
  return g_current ? *g_current : HeadlessAudioDevice::Shared();
}

void AudioDevice::SetCurrent(AudioDevice* device) {
  g_current = device;
}

HeadlessAudioDevice& HeadlessAudioDevice::Shared() {
  static HeadlessAudioDevice device;
  return device;
}

std::unique_ptr<AudioVoice> HeadlessAudioDevice::CreateVoice() {
  ++voices_created_;
  return std::make_unique<HeadlessVoice>();
}

double ClipLengthSeconds(const AudioClip* clip) {
  return clip ? clip->LengthSeconds() : 0.0;
}

}  // namespace engine
