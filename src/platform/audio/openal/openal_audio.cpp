/*
 * Opens the OpenAL device and wraps its buffers and sources as clips and voices. One flag shared
 * by them, set by Open and cleared by Close, decides whether AL objects may be created or deleted.
 * A voice makes its source only when first needed, and until then its settings are just stored. It
 * keeps a plain pointer to its clip, so the clip must live as long as the voice uses it.
 */
#include "platform/audio/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

// Clips and players need the device's context; without one they stay silent.
bool g_have_context = false;

}  // namespace

OpenAlDevice::~OpenAlDevice() {
  Close();
}

bool OpenAlDevice::Open() {
  if (context_ != nullptr) return true;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    std::fprintf(stderr, "WARNING: no sound device: the game runs silent\n");
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    std::fprintf(stderr, "WARNING: the sound device did not start: the game runs silent\n");
    return false;
  }
  device_ = device;
  context_ = context;
  g_have_context = true;
  return true;
}

void OpenAlDevice::Close() {
  if (context_ == nullptr) return;
  // The context is detached first, because OpenAL expects a context to be released before it is
  // destroyed; the device goes last.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
  context_ = nullptr;
  device_ = nullptr;
  g_have_context = false;
}

SoundBuffer::~SoundBuffer() {
  Release();
}

// The moved-from object is left with id 0, so its destructor deletes nothing and the AL buffer
// keeps a single owner.
SoundBuffer::SoundBuffer(SoundBuffer&& other) noexcept
    : buffer_(std::exchange(other.buffer_, 0)), length_seconds_(other.length_seconds_) {}

SoundBuffer& SoundBuffer::operator=(SoundBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    buffer_ = std::exchange(other.buffer_, 0);
    length_seconds_ = other.length_seconds_;
  }
  return *this;
}

void SoundBuffer::Release() {
  if (buffer_ != 0 && g_have_context) {
    ALuint b = buffer_;
    alDeleteBuffers(1, &b);
  }
  buffer_ = 0;
}

bool SoundBuffer::Load(std::span<const int16_t> samples, int channels, int sample_rate) {
  Release();
  if ((channels != 1 && channels != 2) || sample_rate <= 0 || samples.empty()) {
    std::fprintf(stderr, "ERROR: audio clip needs 1 or 2 channels and samples (got %d, %zu)\n",
                 channels, samples.size());
    length_seconds_ = 0.0f;
    return false;
  }
  // The span counts samples of both channels, so 88200 stereo samples at 44100 Hz are 44100
  // frames, or 1 second. This comes before the context check so that the length is known in silent
  // mode too.
  length_seconds_ = static_cast<float>(samples.size() / static_cast<size_t>(channels)) /
                    static_cast<float>(sample_rate);
  if (!g_have_context) return false;
  ALuint b = 0;
  alGenBuffers(1, &b);
  alBufferData(b, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), sample_rate);
  // One check covers generating and filling. On failure buffer_ stays 0, so Valid reports false
  // and voices will not play the clip.
  if (alGetError() != AL_NO_ERROR) {
    std::fprintf(stderr, "ERROR: the sound device refused an audio clip\n");
    alDeleteBuffers(1, &b);
    return false;
  }
  buffer_ = b;
  return true;
}

SoundVoice::~SoundVoice() {
  if (source_ != 0 && g_have_context) {
    ALuint s = source_;
    alSourceStop(s);
    alDeleteSources(1, &s);
  }
}

bool SoundVoice::EnsureSource() {
  if (source_ != 0) return true;
  if (!g_have_context) return false;
  ALuint s = 0;
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR) return false;
  source_ = s;
  // A new source has OpenAL's defaults, so volume and loop set while source_ was 0 are applied
  // here.
  alSourcef(s, AL_GAIN, volume_);
  alSourcei(s, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // no 3D panning: a phone game's sound is flat
  return true;
}

void SoundVoice::SetClip(const SoundBuffer* clip) {
  if (clip_ == clip) return;
  // OpenAL rejects a buffer change on a playing or paused source, hence the stop before the swap.
  // Buffer 0 below detaches the old clip when the new one is null or not valid.
  Stop();
  clip_ = clip;
  if (EnsureSource()) {
    alSourcei(source_, AL_BUFFER,
              clip != nullptr && clip->Valid() ? static_cast<ALint>(clip->Buffer()) : 0);
  }
}

void SoundVoice::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (source_ != 0) alSourcef(source_, AL_GAIN, volume_);
}

void SoundVoice::SetLoop(bool loop) {
  loop_ = loop;
  if (source_ != 0) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void SoundVoice::Play() {
  if (clip_ == nullptr || !clip_->Valid() || !EnsureSource()) return;
  // Returning to the start first makes Play restart a voice that is still sounding.
  alSourceStop(source_);
  alSourceRewind(source_);
  alSourcePlay(source_);
}

void SoundVoice::Stop() {
  if (source_ != 0) alSourceStop(source_);
}

bool SoundVoice::IsPlaying() const {
  if (source_ == 0) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace engine
