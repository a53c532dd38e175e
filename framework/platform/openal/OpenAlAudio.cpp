#include "platform/Audio.h"

#include "platform/Platform.h"

#include "platform/Store.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// The open output. Buffers and sources belong to the output they were made
// with; the generation tells a sample or channel that its copy is from an
// output since closed, so it makes a new one.
struct Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    uint64_t generation = 0;
    bool closeAtExit = false;
    // Channels let go while still playing (see KeepUntilSilent).
    std::vector<SoundChannel> detached;
};

// Never destroyed, so samples and channels freed while the program ends
// still find it.
Output& State() {
    static Output* output = new Output;
    return *output;
}

bool Current(uint64_t generation) {
    const Output& s = State();
    return s.context != nullptr && generation == s.generation;
}

void CloseAudioAtExit() {
    CloseAudio();
}

// ALSA, which OpenAL Soft loads, reports each failed step of looking up the
// default device through this handler: a dozen lines when the machine has no
// sound card. The game says it once in its own words instead.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Opens the system's default device and makes a context on it current.
bool OpenDefaultOutput(Output& s) {
    s.device = alcOpenDevice(nullptr);
    if (s.device == nullptr) return false;
    s.context = alcCreateContext(s.device, nullptr);
    if (s.context == nullptr || alcMakeContextCurrent(s.context) != ALC_TRUE) {
        if (s.context != nullptr) alcDestroyContext(s.context);
        alcCloseDevice(s.device);
        s.context = nullptr;
        s.device = nullptr;
        return false;
    }
    return true;
}

} // namespace

// The bytes were decoded once to check them and take the length; they are
// decoded again when first played, as most sounds are loaded long before and
// many are never played in a session.
AudioSample::AudioSample(std::string encoded, const PcmSound& pcm, int flags)
    : encoded_(std::move(encoded)), frames_(pcm.Frames()), rate_(pcm.rate),
      looped_((flags & kSampleLoop) != 0) {}

AudioSample::~AudioSample() {
    if (buffer_ != 0 && Current(generation_)) alDeleteBuffers(1, &buffer_);
}

double AudioSample::Seconds() const {
    return rate_ > 0 ? static_cast<double>(frames_) / rate_ : 0.0;
}

unsigned AudioSample::Buffer() const {
    if (State().context == nullptr) return 0;
    if (Current(generation_)) return buffer_;
    buffer_ = 0;
    generation_ = State().generation;
    PcmSound pcm;
    if (!DecodeSound(encoded_, pcm)) return 0;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffer_ = buffer;
    return buffer_;
}

namespace {

// The sample keeps the bytes it is made from.
SoundSample SampleOf(std::string bytes, int flags) {
    PcmSound pcm;
    if (!DecodeSound(bytes, pcm)) return nullptr;
    return std::make_shared<const AudioSample>(std::move(bytes), pcm, flags);
}

} // namespace

SoundSample MakeSample(const std::string& bytes, int flags) {
    return SampleOf(bytes, flags);
}

SoundSample LoadSample(const std::string& path, int flags) {
    std::string bytes;
    if (!StoreRead(path, bytes)) return nullptr;
    return SampleOf(std::move(bytes), flags);
}

AudioChannel::~AudioChannel() {
    if (source_ != 0 && Current(generation_)) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }
}

unsigned AudioChannel::Source() const {
    if (State().context == nullptr) return 0;
    if (Current(generation_)) return source_;
    source_ = 0;
    generation_ = State().generation;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    source_ = source;
    ApplySettings(source_);
    return source_;
}

void AudioChannel::ApplySettings(unsigned source) const {
    alSourcef(source, AL_GAIN, std::max(0.0f, volume_));
    alSourcef(source, AL_PITCH, std::clamp(rate_, 0.01f, 10.0f));
    // Pan places a one-channel sample on a half circle around the listener
    // at distance 1, so it is not attenuated.
    const float pan = std::clamp(pan_, -1.0f, 1.0f);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSource3f(source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
    const unsigned buffer = sample_ ? sample_->Buffer() : 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, sample_ && sample_->Looped() ? AL_TRUE : AL_FALSE);
}

void AudioChannel::Cue(SoundSample sample) {
    // The old sample is kept until the source has let go of its buffer.
    SoundSample old = std::exchange(sample_, std::move(sample));
    heardMs_ = 0;
    running_ = false;
    const unsigned source = Source();
    if (source == 0) return;
    alSourceStop(source);
    ApplySettings(source);
    alSourceRewind(source);
}

void AudioChannel::Resume() {
    const unsigned source = Source();
    if (source == 0 || !sample_) return;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(source);
    if (!running_) {
        running_ = true;
        startedMs_ = static_cast<double>(Millisecs());
    }
}

double AudioChannel::HeardMs() const {
    if (!running_) return heardMs_;
    return heardMs_ + (static_cast<double>(Millisecs()) - startedMs_) *
                          std::clamp(static_cast<double>(rate_), 0.01, 10.0);
}

void AudioChannel::Pause() {
    if (!Current(generation_) || source_ == 0) return;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) alSourcePause(source_);
    heardMs_ = HeardMs();
    running_ = false;
}

void AudioChannel::Stop() {
    if (!Current(generation_) || source_ == 0) return;
    alSourceStop(source_);
    // A stopped sample stays ended until it is cued again.
    heardMs_ = sample_ ? sample_->Seconds() * 1000.0 : 0;
    running_ = false;
}

bool AudioChannel::Playing() const {
    if (!Current(generation_) || source_ == 0) return false;
    // A headless run's null output plays in real time, behind or ahead of
    // the run's virtual clock; there a channel plays by the run's clock, so
    // every wait on a sound takes the same ticks on every run. A recorded
    // or replayed run does the same, so its replay meets each end of a
    // sound at the tick the recording did.
    if (Headless() || ClockJournaled()) {
        if (!running_ || !sample_) return false;
        return sample_->Looped() || HeardMs() < sample_->Seconds() * 1000.0;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioChannel::SetVolume(float volume) {
    volume_ = volume;
    if (Current(generation_) && source_ != 0) alSourcef(source_, AL_GAIN, std::max(0.0f, volume));
}

void AudioChannel::SetPan(float pan) {
    pan_ = pan;
    if (Current(generation_) && source_ != 0) {
        const float p = std::clamp(pan, -1.0f, 1.0f);
        alSource3f(source_, AL_POSITION, p, 0.0f, -std::sqrt(1.0f - p * p));
    }
}

void AudioChannel::SetRate(float rate) {
    // What was heard at the old rate is kept.
    if (running_) {
        heardMs_ = HeardMs();
        startedMs_ = static_cast<double>(Millisecs());
    }
    rate_ = rate;
    if (Current(generation_) && source_ != 0) {
        alSourcef(source_, AL_PITCH, std::clamp(rate, 0.01f, 10.0f));
    }
}

SoundChannel AllocChannel() {
    auto& detached = State().detached;
    std::erase_if(detached, [](const SoundChannel& c) { return !c->Playing(); });
    return std::make_shared<AudioChannel>();
}

void KeepUntilSilent(SoundChannel channel) {
    if (channel && channel->Playing()) State().detached.push_back(std::move(channel));
}

bool OpenAudio(const std::string& driverName) {
    Output& s = State();
    if (driverName == "None") {
        CloseAudio();
        return false;
    }
    if (s.context != nullptr) return true;
    // OpenAL Soft logs every back end that fails to open; it reads the level
    // once, at its first call, and a level the user sets still wins.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(IgnoreAlsaError);
    const bool opened = OpenDefaultOutput(s);
    snd_lib_error_set_handler(nullptr);
    if (!opened) {
        static bool told = false;
        if (!told)
            std::fputs("No sound device is available: the game plays without sound.\n", stderr);
        told = true;
        return false;
    }
    ++s.generation;
    if (!s.closeAtExit) {
        s.closeAtExit = true;
        std::atexit(CloseAudioAtExit);
    }
    return true;
}

void CloseAudio() {
    Output& s = State();
    s.detached.clear();
    if (s.context == nullptr) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
}

bool AudioOpen() {
    return State().context != nullptr;
}

} // namespace platform
