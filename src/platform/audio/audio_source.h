// An audio player on a scene object: a clip, a volume 0..1, a loop flag, play,
// stop and whether it is sounding. It plays through a voice of the audio
// device in force (made on the first Play, never during later plays).
//
// Data keys: {"type": "AudioSource", "clip": "Audio/sound/Sound_Regular_Button",
//             "volume": 1, "loop": false, "play_on_awake": false}
#pragma once

#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace engine {

struct AudioClip;
class AudioVoice;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  void SetClip(const AudioClip* clip) { clip_ = clip; }
  const AudioClip* clip() const { return clip_; }
  // Clamped to 0..1; a sounding voice follows at once.
  void SetVolume(float volume);
  float volume() const { return volume_; }
  void SetLoop(bool loop);
  bool loop() const { return loop_; }
  bool play_on_awake = false;

  // From the start of the clip, cutting off what was playing. Without a clip
  // nothing sounds.
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip.
  double Position() const;
  // How many times Play has been called (for tests and diagnostics).
  int PlayCount() const { return play_count_; }

  // Creates the voice now, so the first Play during a match allocates nothing.
  void Prepare();

  void Load(const nlohmann::json& data) override;
  void Awake() override;

 private:
  std::string clip_name_;
  std::shared_ptr<const AudioClip> owned_clip_;  // a clip named in data
  const AudioClip* clip_ = nullptr;
  std::unique_ptr<AudioVoice> voice_;
  float volume_ = 1.0f;
  bool loop_ = false;
  int play_count_ = 0;
};

}  // namespace engine
