#include "platform/audio/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/resources/audio_clip.h"

namespace engine {

struct OpenAlAudioDevice::State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  OpenAlAudioDevice* owner = nullptr;  // null once closed
  std::vector<ALuint> sources;         // every source a voice made, freed at close

  bool Open() const { return context != nullptr && owner != nullptr; }
};

namespace {

class OpenAlVoice : public AudioVoice {
 public:
  explicit OpenAlVoice(std::shared_ptr<OpenAlAudioDevice::State> state)
      : state_(std::move(state)) {}

  ~OpenAlVoice() override {
    if (source_ == 0 || !state_->Open()) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    auto& sources = state_->sources;
    sources.erase(std::remove(sources.begin(), sources.end(), source_), sources.end());
  }

  void Play(const AudioClip* clip, float volume, bool loop) override {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    loop_ = loop;
    if (!EnsureSource()) return;
    alSourceStop(source_);
    const ALuint buffer = clip != nullptr ? state_->owner->BufferFor(*clip) : 0;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source_, AL_GAIN, volume_);
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    if (buffer != 0) alSourcePlay(source_);
  }
  void Stop() override {
    if (Live()) alSourceStop(source_);
  }
  void SetVolume(float volume) override {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (Live()) alSourcef(source_, AL_GAIN, volume_);
  }
  void SetLoop(bool loop) override {
    // Turning the loop off lets the current pass play to the clip's end.
    loop_ = loop;
    if (Live()) alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  }
  bool IsPlaying() const override {
    if (!Live()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  double Position() const override {
    if (!IsPlaying()) return 0.0;
    ALfloat seconds = 0.0f;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
  }

 private:
  bool Live() const { return source_ != 0 && state_->Open(); }
  bool EnsureSource() {
    if (!state_->Open()) return false;
    if (source_ != 0) return true;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR || s == 0) return false;
    source_ = s;
    state_->sources.push_back(s);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // a phone game's sound is flat: no 3D panning
    return true;
  }

  std::shared_ptr<OpenAlAudioDevice::State> state_;
  ALuint source_ = 0;
  float volume_ = 1.0f;
  bool loop_ = false;
};

}  // namespace

OpenAlAudioDevice::OpenAlAudioDevice() : state_(std::make_shared<State>()) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  Close();
}

bool OpenAlAudioDevice::Available() const {
  return state_->Open();
}

bool OpenAlAudioDevice::Open() {
  if (state_->Open()) return true;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    Log("WARNING: no sound device: the game runs silent");
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    Log("WARNING: the sound device did not start: the game runs silent");
    return false;
  }
  state_->device = device;
  state_->context = context;
  state_->owner = this;
  return true;
}

void OpenAlAudioDevice::Close() {
  if (!state_->Open()) return;
  for (ALuint s : state_->sources) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }
  if (!state_->sources.empty()) {
    alDeleteSources(static_cast<ALsizei>(state_->sources.size()), state_->sources.data());
  }
  state_->sources.clear();
  for (auto& [clip, upload] : buffers_)
    alDeleteBuffers(1, &upload.buffer);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(state_->context);
  alcCloseDevice(state_->device);
  // Voices still alive see a closed device and stay quiet from now on.
  state_->context = nullptr;
  state_->device = nullptr;
  state_->owner = nullptr;
  state_ = std::make_shared<State>();
}

std::unique_ptr<AudioVoice> OpenAlAudioDevice::CreateVoice() {
  return std::make_unique<OpenAlVoice>(state_);
}

unsigned OpenAlAudioDevice::BufferFor(const AudioClip& clip) {
  if (!state_->Open()) return 0;
  if (auto it = buffers_.find(&clip); it != buffers_.end()) {
    const Upload& u = it->second;
    if (u.name == clip.name && u.frames == clip.Frames() && u.rate == clip.sample_rate) {
      return u.buffer;
    }
    alDeleteBuffers(1, &it->second.buffer);
    buffers_.erase(it);
  }
  Upload upload{0, clip.name, clip.Frames(), clip.sample_rate};
  if ((clip.channels == 1 || clip.channels == 2) && clip.sample_rate > 0 && clip.Frames() > 0) {
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.Frames() * static_cast<size_t>(clip.channels) *
                                      sizeof(std::int16_t)),
                 clip.sample_rate);
    if (alGetError() == AL_NO_ERROR) {
      upload.buffer = b;
    } else {
      alDeleteBuffers(1, &b);
    }
  }
  if (upload.buffer == 0) LogParts("ERROR: the sound device refused the clip \"", clip.name, "\"");
  // A refused clip is remembered too, so it is not offered again at every play.
  buffers_.emplace(&clip, upload);
  return upload.buffer;
}

}  // namespace engine
