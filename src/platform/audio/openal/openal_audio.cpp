#include "platform/audio/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/resources/audio_clip.h"

namespace engine {

class Streamer;

struct OpenAlAudioDevice::State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  OpenAlAudioDevice* owner = nullptr;  // null once closed
  std::vector<ALuint> sources;         // every source a voice made, freed at close
  std::vector<ALuint> stream_buffers;  // every streaming voice's buffers, freed at close
  std::vector<Streamer*> streaming;    // the voices streaming now

  bool Open() const { return context != nullptr && owner != nullptr; }
};

namespace {

// Queued ahead of a streamed clip: kStreamBuffers pieces of kStreamFrames.
constexpr int kStreamBuffers = 4;
constexpr size_t kStreamFrames = 11025;  // a quarter of a second at 44.1 kHz

}  // namespace

// The streaming half of a voice: a decoder over the clip and the buffers
// queued on the voice's source.
class Streamer {
 public:
  Streamer(std::shared_ptr<OpenAlAudioDevice::State> state, ALuint source)
      : state_(std::move(state)), source_(source) {}
  ~Streamer() {
    Stop();
    if (buffers_[0] == 0 || !state_->Open()) return;
    alDeleteBuffers(kStreamBuffers, buffers_.data());
    auto& all = state_->stream_buffers;
    for (ALuint b : buffers_)
      all.erase(std::remove(all.begin(), all.end(), b), all.end());
  }
  Streamer(const Streamer&) = delete;
  Streamer& operator=(const Streamer&) = delete;

  // Starts `clip` from its beginning; false when it cannot sound.
  bool Start(const AudioClip& clip, bool loop) {
    Stop();
    if (!EnsureBuffers()) return false;
    // A source that played a whole clip still holds its buffer: queueing
    // needs it empty.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    stream_ = std::make_unique<AudioStream>(clip);
    if (!stream_->ok()) {
      stream_.reset();
      return false;
    }
    clip_ = &clip;
    loop_ = loop;
    ended_ = false;
    frames_done_ = 0;
    queued_frames_.clear();
    alSourcei(source_, AL_LOOPING, AL_FALSE);  // the stream loops itself
    for (ALuint b : buffers_) {
      if (!Fill(b)) break;
    }
    if (queued_frames_.empty()) {
      Stop();
      return false;
    }
    state_->streaming.push_back(this);
    alSourcePlay(source_);
    return true;
  }

  void Stop() {
    if (!stream_) return;
    if (state_->Open()) {
      alSourceStop(source_);
      alSourcei(source_, AL_BUFFER, 0);  // unqueues everything
      auto& s = state_->streaming;
      s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    stream_.reset();
    clip_ = nullptr;
    queued_frames_.clear();
  }

  // Refills what the source has played; restarts a source that ran dry.
  void Update() {
    if (!stream_) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
      ALuint b = 0;
      alSourceUnqueueBuffers(source_, 1, &b);
      if (!queued_frames_.empty()) {
        frames_done_ += queued_frames_.front();
        queued_frames_.erase(queued_frames_.begin());
      }
      if (!ended_) Fill(b);
    }
    if (queued_frames_.empty()) {
      Stop();  // the clip has played to its end
      return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);  // it starved: go on
  }

  bool active() const { return stream_ != nullptr; }
  void set_loop(bool loop) { loop_ = loop; }

  double Position() const {
    if (!stream_ || clip_->sample_rate <= 0) return 0.0;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    const size_t length = std::max<size_t>(clip_->Frames(), 1);
    const size_t at = (frames_done_ + static_cast<size_t>(std::max(offset, 0))) % length;
    return static_cast<double>(at) / clip_->sample_rate;
  }

 private:
  bool EnsureBuffers() {
    if (buffers_[0] != 0) return true;
    alGetError();
    alGenBuffers(kStreamBuffers, buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
      buffers_.fill(0);
      return false;
    }
    for (ALuint b : buffers_)
      state_->stream_buffers.push_back(b);
    return true;
  }

  // Decodes the next piece into `buffer` and queues it; false at the end.
  bool Fill(ALuint buffer) {
    const int channels = clip_->channels;
    pcm_.resize(kStreamFrames * static_cast<size_t>(channels));
    const size_t frames = stream_->Read(pcm_.data(), kStreamFrames, loop_);
    if (frames == 0) {
      ended_ = true;
      return false;
    }
    alBufferData(
        buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm_.data(),
        static_cast<ALsizei>(frames * static_cast<size_t>(channels) * sizeof(std::int16_t)),
        clip_->sample_rate);
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_frames_.push_back(frames);
    return true;
  }

  std::shared_ptr<OpenAlAudioDevice::State> state_;
  ALuint source_;
  std::array<ALuint, kStreamBuffers> buffers_{};
  std::unique_ptr<AudioStream> stream_;
  const AudioClip* clip_ = nullptr;
  bool loop_ = false;
  bool ended_ = false;
  size_t frames_done_ = 0;             // frames of the buffers already played
  std::vector<size_t> queued_frames_;  // frames in each queued buffer, oldest first
  std::vector<std::int16_t> pcm_;
};

namespace {

class OpenAlVoice : public AudioVoice {
 public:
  explicit OpenAlVoice(std::shared_ptr<OpenAlAudioDevice::State> state)
      : state_(std::move(state)) {}

  ~OpenAlVoice() override {
    streamer_.reset();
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
    if (streamer_) streamer_->Stop();
    alSourceStop(source_);
    alSourcef(source_, AL_GAIN, volume_);
    if (clip != nullptr && clip->Streamed()) {
      if (!streamer_) streamer_ = std::make_unique<Streamer>(state_, source_);
      if (!streamer_->Start(*clip, loop_)) {
        LogParts("ERROR: the sound device could not stream the clip \"", clip->name, "\"");
      }
      return;
    }
    const ALuint buffer = clip != nullptr ? state_->owner->BufferFor(*clip) : 0;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source_, AL_GAIN, volume_);
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    if (buffer != 0) alSourcePlay(source_);
  }
  void Stop() override {
    if (!Live()) return;
    if (streamer_) streamer_->Stop();
    alSourceStop(source_);
  }
  void SetVolume(float volume) override {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (Live()) alSourcef(source_, AL_GAIN, volume_);
  }
  void SetLoop(bool loop) override {
    // Turning the loop off lets the current pass play to the clip's end.
    loop_ = loop;
    if (streamer_ && streamer_->active()) {
      streamer_->set_loop(loop);
      return;
    }
    if (Live()) alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  }
  bool IsPlaying() const override {
    if (!Live()) return false;
    if (streamer_ && streamer_->active()) return true;  // even while it refills
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  double Position() const override {
    if (!IsPlaying()) return 0.0;
    if (streamer_ && streamer_->active()) return streamer_->Position();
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
  std::unique_ptr<Streamer> streamer_;  // made the first time the voice streams
};

}  // namespace

OpenAlAudioDevice::OpenAlAudioDevice() : state_(std::make_shared<State>()) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  Close();
  if (opening_.valid()) {
    if (auto* device = static_cast<ALCdevice*>(opening_.get())) alcCloseDevice(device);
  }
}

void OpenAlAudioDevice::StartOpening() {
#if !defined(__EMSCRIPTEN__)
  if (state_->Open() || opening_.valid()) return;
  try {
    opening_ =
        std::async(std::launch::async, [] { return static_cast<void*>(alcOpenDevice(nullptr)); });
  } catch (const std::system_error&) {
    // No thread to be had: Open looks for the device itself.
  }
#endif
}

bool OpenAlAudioDevice::Available() const {
  return state_->Open();
}

bool OpenAlAudioDevice::Open() {
  if (state_->Open()) return true;
  ALCdevice* device =
      opening_.valid() ? static_cast<ALCdevice*>(opening_.get()) : alcOpenDevice(nullptr);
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
  state_->streaming.clear();
  if (!state_->stream_buffers.empty()) {
    alDeleteBuffers(static_cast<ALsizei>(state_->stream_buffers.size()),
                    state_->stream_buffers.data());
  }
  state_->stream_buffers.clear();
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

void OpenAlAudioDevice::Update() {
  if (!state_->Open()) return;
  // A voice that reaches its end leaves the list while it is walked.
  auto streaming = state_->streaming;
  for (Streamer* s : streaming)
    s->Update();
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
