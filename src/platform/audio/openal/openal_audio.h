// The sound device of the desktop build: OpenAL Soft behind the engine's
// AudioDevice. Each AudioVoice is one OpenAL source; clips (the loader's
// 16-bit PCM, mono or stereo, any rate: the device resamples) are uploaded to
// an OpenAL buffer the first time a voice plays them and kept while the
// device is open. A streamed clip (music) is decoded as it plays into a few
// buffers queued on the voice's source: Update, once per frame, refills the
// buffers the source has finished with, so about a second of sound is
// always queued ahead and a long frame does not starve it.
//
// Without a sound device Open logs one line and returns false: the backend
// then leaves the headless device in force, so the game runs silent with
// players that still keep their state.
//
// Closing the device (or destroying it) releases every source and buffer;
// voices still held by audio players go quiet and report not playing, so
// the scene may outlive the device.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_device.h"

namespace engine {

struct AudioClip;

class OpenAlAudioDevice : public AudioDevice {
 public:
  OpenAlAudioDevice();
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  // Starts looking for the system's default device on a worker thread (the
  // sound system may take a while to answer), for Open to take.
  void StartOpening();
  // Opens the system's default device; false (one log line) when there is none.
  bool Open();
  void Close();
  bool Available() const;

  // A voice of this device; without an open device its voices stay silent.
  std::unique_ptr<AudioVoice> CreateVoice() override;

  // The clip's OpenAL buffer, uploaded on first use; 0 when it cannot sound
  // (no device, no clip, not 1 or 2 channels, no samples).
  unsigned BufferFor(const AudioClip& clip);
  size_t UploadedClips() const { return buffers_.size(); }

  // Feeds every voice that streams; the backend calls it once per frame.
  void Update();

  struct State;  // shared with the voices, so they know when the device closed

 private:
  struct Upload {
    unsigned buffer = 0;
    // What the clip was when uploaded: a clip freed and another made at the
    // same address is not taken for it.
    std::string name;
    size_t frames = 0;
    int rate = 0;
  };
  std::shared_ptr<State> state_;
  std::unordered_map<const AudioClip*, Upload> buffers_;
  std::future<void*> opening_;  // the device StartOpening found, if any
};

}  // namespace engine
