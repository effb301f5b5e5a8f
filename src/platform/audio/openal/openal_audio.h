// Sound through OpenAL Soft: the device, clips (decoded 16-bit PCM, mono or
// stereo, any rate) and players (clip, volume 0..1, loop, play, stop, is
// playing). Without a sound device the game stays silent but runs: the device
// logs one line, clips and players keep their settings and do nothing.
#pragma once

#include <cstdint>
#include <span>

namespace engine {

class OpenAlDevice {
 public:
  OpenAlDevice() = default;
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  // Opens the default device; false (silent mode) when there is none.
  bool Open();
  void Close();
  bool Available() const { return context_ != nullptr; }

 private:
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
};

// Samples of one sound, uploaded to the device.
class SoundBuffer {
 public:
  SoundBuffer() = default;
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;
  SoundBuffer(SoundBuffer&& other) noexcept;
  SoundBuffer& operator=(SoundBuffer&& other) noexcept;

  // Interleaved samples; channels 1 or 2. False (with a log line) on bad input
  // or without a device (the length is still kept).
  bool Load(std::span<const int16_t> samples, int channels, int sample_rate);
  bool Valid() const { return buffer_ != 0; }
  float LengthSeconds() const { return length_seconds_; }
  unsigned Buffer() const { return buffer_; }

 private:
  void Release();
  unsigned buffer_ = 0;
  float length_seconds_ = 0.0f;
};

// One voice: plays a clip at a volume, once or looping.
class SoundVoice {
 public:
  SoundVoice() = default;
  ~SoundVoice();
  SoundVoice(const SoundVoice&) = delete;
  SoundVoice& operator=(const SoundVoice&) = delete;

  void SetClip(const SoundBuffer* clip);
  const SoundBuffer* Clip() const { return clip_; }
  void SetVolume(float volume);  // clamped to 0..1
  float Volume() const { return volume_; }
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }
  void Play();  // from the start
  void Stop();
  bool IsPlaying() const;

 private:
  bool EnsureSource();
  unsigned source_ = 0;
  const SoundBuffer* clip_ = nullptr;
  float volume_ = 1.0f;
  bool loop_ = false;
};

}  // namespace engine
