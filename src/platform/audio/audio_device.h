// The sound device behind the audio players. A device hands out voices; each
// audio player drives one voice, created the first time it plays. The desktop
// and web builds install a device that really sounds (OpenAL); the headless
// device keeps each voice's state and play position, taking the position from
// the game clock, so tests can read what would be heard.
//
// One device is in force at a time (SetCurrent); without one installed the
// shared headless device is used.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

struct AudioClip;

// One sounding channel.
class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  // Plays `clip` from its start, cutting off whatever this voice was playing.
  virtual void Play(const AudioClip* clip, float volume, bool loop) = 0;
  virtual void Stop() = 0;
  virtual void SetVolume(float volume) = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual bool IsPlaying() const = 0;
  // Seconds into the clip (wrapped for a loop).
  virtual double Position() const = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;

  static AudioDevice& Current();
  // Installs a device (nullptr puts the shared headless one back). Voices
  // already made stay on the device that made them.
  static void SetCurrent(AudioDevice* device);
};

// Plays nothing; each voice counts as playing from Play until Stop or, when
// it does not loop, until the clip's length has passed on the game clock.
class HeadlessAudioDevice : public AudioDevice {
 public:
  std::unique_ptr<AudioVoice> CreateVoice() override;
  int VoicesCreated() const { return voices_created_; }

  // The shared instance used when no other device is installed.
  static HeadlessAudioDevice& Shared();

 private:
  int voices_created_ = 0;
};

// Length of a clip in seconds (0 for none).
double ClipLengthSeconds(const AudioClip* clip);

}  // namespace engine
