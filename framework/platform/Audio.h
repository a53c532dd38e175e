#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The audio contract: one output opened by driver name, samples decoded from
// bytes, and channels that each play one sample at a time. A channel keeps
// its own settings (volume, pan, rate, the cued sample), so the game runs the
// same with no output open: nothing is heard and no channel reports that it
// plays. Decoding never needs an open output.
namespace platform {

// Flag of a sample: it repeats until its channel is stopped.
constexpr int kSampleLoop = 1;

// Decoded sound: interleaved signed 16-bit frames of one or two channels.
struct PcmSound {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;

    size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
};

// Decoders of a whole file's bytes. False (out left empty) for bytes that are
// truncated, corrupt, of another format, silent of frames, or of more than
// `maxChannels` channels.
bool DecodeOggVorbis(const std::string& bytes, PcmSound& out, int maxChannels = 2);
bool DecodeWav(const std::string& bytes, PcmSound& out, int maxChannels = 2);
// Chooses the decoder by the bytes' signature ("OggS" or "RIFF"...."WAVE").
bool DecodeSound(const std::string& bytes, PcmSound& out, int maxChannels = 2);

// A decoded sample. The output's copy of it is made on first play with each
// opened output.
class AudioSample {
public:
    // `encoded` are the file's bytes, decoded into the output's buffer when
    // the sound is first played; `pcm` is what they decode to (only its
    // length is kept).
    AudioSample(std::string encoded, const PcmSound& pcm, int flags);
    ~AudioSample();
    AudioSample(const AudioSample&) = delete;
    AudioSample& operator=(const AudioSample&) = delete;

    bool Looped() const { return looped_; }
    // The file's bytes the sound was made from.
    const std::string& Encoded() const { return encoded_; }
    double Seconds() const;
    // The output's buffer name; 0 when no output is open.
    unsigned Buffer() const;

private:
    // The decoded samples live only in the output's buffer; the encoded
    // bytes are a fraction of their size.
    std::string encoded_;
    size_t frames_ = 0;
    int rate_ = 0;
    bool looped_ = false;
    mutable unsigned buffer_ = 0;
    mutable uint64_t generation_ = 0;
};

using SoundSample = std::shared_ptr<const AudioSample>;

// Decodes the bytes into a sample with the given flags; null when they do
// not decode.
SoundSample MakeSample(const std::string& bytes, int flags);
// Reads a file of the resource store ("incbin::" paths too) and decodes it;
// null when it is missing or does not decode.
SoundSample LoadSample(const std::string& path, int flags);

// One voice of the output.
class AudioChannel {
public:
    AudioChannel() = default;
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // Stops whatever plays and puts the sample at its start, paused.
    void Cue(SoundSample sample);
    // Starts a cued sample or continues a paused one; a sample that has
    // played to its end stays ended.
    void Resume();
    void Pause();
    void Stop();
    bool Playing() const;

    // Volume 0..1 (higher values are kept but heard as 1).
    void SetVolume(float volume);
    // -1 left .. 1 right; heard on one-channel samples only.
    void SetPan(float pan);
    // Playback speed, 1 = as recorded.
    void SetRate(float rate);
    float Volume() const { return volume_; }
    float Pan() const { return pan_; }
    float Rate() const { return rate_; }
    const SoundSample& Cued() const { return sample_; }

private:
    // The output's source for this channel, made anew after the output was
    // (re)opened; 0 when no output is open.
    unsigned Source() const;
    void ApplySettings(unsigned source) const;

    // Where the cued sample stands by the run's clock (see Playing): the
    // milliseconds of it heard before the last start, whether it runs, and
    // the clock when it last started.
    double heardMs_ = 0;
    bool running_ = false;
    double startedMs_ = 0;
    double HeardMs() const;

    SoundSample sample_;
    float volume_ = 1.0f;
    float pan_ = 0.0f;
    float rate_ = 1.0f;
    mutable unsigned source_ = 0;
    mutable uint64_t generation_ = 0;
};

using SoundChannel = std::shared_ptr<AudioChannel>;

// A fresh, silent channel.
SoundChannel AllocChannel();
// Keeps a channel nobody else holds until it falls silent, so a sound
// started and let go is heard to its end.
void KeepUntilSilent(SoundChannel channel);

// Opens the output for a driver name. The names are labels of the same
// output: every name but "None" opens the system's default device (or keeps
// the one already open). False when no device opens; then all is silent,
// and the first time one line on stderr says so while the libraries' own
// messages about the search stay quiet.
bool OpenAudio(const std::string& driverName);
// Closes the output; channels and samples stay usable and silent.
void CloseAudio();
bool AudioOpen();

} // namespace platform
