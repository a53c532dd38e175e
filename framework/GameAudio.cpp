/*
 * Plays music, speech and sound effects for the game object, under on/off switches and 0–100
 * volumes that are scaled to 0..1 before they reach a channel. Music goes through load or set,
 * then play. While music is off, loading only records the file name and loop flag and sets
 * MusicRestart, so MusicOn can load and start the track later. The music, pause and fade-out fades
 * each keep a counter of ticks left; their Manage methods lower it by Delta on every call and then
 * apply a volume computed by FadeProgress. Effects either run on a throwaway channel handed to
 * KeepUntilSilent or reuse a channel the caller holds.
 */
#include "Game.h"
#include "Replay.h"

#include "ChannelArray.h"
#include "GameSound.h"
#include "SoundBank.h"

#include <algorithm>
#include <utility>

// The audio manager of the application object: one music channel with its
// fades, one speech channel, the effect pool, their switches and volumes,
// and the output driver.

namespace {

// Progress 0..1 of a fade of `lengthMs` with `counter` ticks left.
float FadeProgress(const TGame& game, float lengthMs, float counter) {
    // total is the fade length in ticks, and counter counts down from it, so the result is the
    // share already elapsed: total 50 with counter 20 gives 0.6. A zero or negative total returns
    // 1, so a fade with no length counts as finished and nothing is divided by zero.
    const float total = game.CalcAnimLengthFromFloat(lengthMs);
    if (total <= 0) return 1.0f;
    return (total - counter) / total;
}

// Maps a stored 0–100 volume onto the channel's 0..1 scale, so 75 gives 0.75. It does no clamping;
// the volume setters clamp before storing.
float Volume01(int volume) {
    return static_cast<float>(volume) / 100.0f;
}

} // namespace

// With music on, the current track stops and the new sample loads from MusicPath plus file,
// looping when loop is nonzero. With music off, only the name and loop flag are kept for MusicOn.
// In both cases MusicRestart marks the track as still needing MusicPlay.
int TGame::MusicLoad(const std::string& file, int loop) {
    if (Music) {
        MusicStop();
        MusicSample = LoadSoundOrStop(MusicPath + file, loop ? platform::kSampleLoop : 0);
    }
    MusicLooped = loop;
    MusicRestart = 1;
    MusicFileName = file;
    return 0;
}

// Same as MusicLoad but takes a sample that is already loaded. While music is off the sample is
// not kept, and MusicOn later reloads the track by file name.
int TGame::MusicSet(const platform::SoundSample& sample, const std::string& file, int loop) {
    if (Music) {
        MusicStop();
        MusicSample = sample;
    }
    MusicLooped = loop;
    MusicRestart = 1;
    MusicFileName = file;
    return 0;
}

// The stopped channel is replaced by a newly allocated one, so the next Cue goes to a fresh
// channel. MusicRestart is set even when nothing was playing.
int TGame::MusicStop() {
    if (Music && MusicChannel && MusicChannel->Playing()) {
        MusicChannel->Stop();
        MusicChannel = platform::AllocChannel();
    }
    MusicRestart = 1;
    return 0;
}

// With music off this only marks a restart. With music on, a missing channel or sample plays
// nothing and leaves MusicRestart unchanged. MusicName takes the requested file in every case.
int TGame::MusicPlay(int fadeIn) {
    if (!Music) {
        MusicRestart = 1;
    } else if (MusicChannel && MusicSample) {
        // The counter starts at the fade's full tick length, and the volume is applied before
        // Resume, so the track starts near the beginning of its fade-in instead of at full volume.
        MusicFadeInCounter = fadeIn ? CalcAnimLength(static_cast<int>(MusicFadeIn) - 1) : 0.0f;
        MusicChannel->Cue(MusicSample);
        MusicFadeInApply();
        MusicChannel->Resume();
        MusicRestart = 0;
        MusicStopped = 0;
    }
    MusicName = MusicFileName;
    return 0;
}

// "none" is the name MusicOn checks for to skip loading and playing.
int TGame::MusicNone() {
    MusicFileName = "none";
    MusicName = "none";
    MusicRestart = 1;
    return 0;
}

float TGame::MusicFadeInCalc() const {
    return FadeProgress(*this, MusicFadeIn, MusicFadeInCounter);
}

float TGame::MusicFadeOutCalc() const {
    return FadeProgress(*this, MusicFadeOut, MusicFadeOutCounter);
}

int TGame::MusicFadeInApply() {
    // Volume is progress times music volume: progress 0.5 at volume 80 gives 0.4. With no fade-in
    // length the volume is full.
    const float f = MusicFadeIn > 0 ? MusicFadeInCalc() : 1.0f;
    if (MusicChannel) MusicChannel->SetVolume(f * Volume01(MusicVolume));
    return 0;
}

int TGame::MusicFadeOutApply() {
    // This is the inverse of the fade-in: progress 0.25 at volume 80 gives 0.6, and the volume
    // reaches 0 when the counter runs out.
    const float f = MusicFadeOut > 0 ? MusicFadeOutCalc() : 1.0f;
    if (MusicChannel) MusicChannel->SetVolume(Volume01(MusicVolume) * (1.0f - f));
    return 0;
}

int TGame::MusicFadeInManage() {
    // Runs only while ticks remain. The counter is clamped at 0, so the last call applies the end
    // volume and later calls change nothing.
    if (MusicFadeInCounter > 0) {
        MusicFadeInCounter = std::max(0.0f, MusicFadeInCounter - Delta);
        MusicFadeInApply();
    }
    return 0;
}

int TGame::MusicFadeOutManage() {
    if (MusicFadeOutCounter > 0) {
        MusicFadeOutCounter = std::max(0.0f, MusicFadeOutCounter - Delta);
        MusicFadeOutApply();
    }
    return 0;
}

// Starts a fade-out with a full counter. MusicFadeOutManage must be called each tick to move it
// along, and the channel is not stopped when the fade ends.
int TGame::MusicFadeOutSet(float ms) {
    MusicFadeOut = ms;
    MusicFadeOutCounter = CalcAnimLength(static_cast<int>(ms));
    return 0;
}

// Writes the channel volume directly, which overrides any fade until that fade next applies a
// volume. The setting is saved only when save is exactly 1.
int TGame::MusicSetVolume(int vol, int save) {
    MusicVolume = std::clamp(vol, 0, 100);
    if (MusicChannel) MusicChannel->SetVolume(Volume01(MusicVolume));
    if (save == 1) {
        IniUpdate(1);
        Retime(false);
    }
    return 0;
}

int TGame::MusicChangeVolume(int delta) {
    // The current value is clamped first and the sum is clamped again by the setter, so 95 + 10
    // gives 100. Changes made this way are always saved.
    return MusicSetVolume(std::clamp(MusicVolume, 0, 100) + delta, 1);
}

// Does nothing while paused. Otherwise the new state is saved.
int TGame::ToggleMusic() {
    if (Paused) return 0;
    if (Music) {
        MusicOff();
    } else {
        MusicOn();
    }
    IniUpdate(1);
    Retime(false);
    return 0;
}

int TGame::MusicOff() {
    // A track not yet started has nothing to pause, and switching off now
    // would lose the start.
    if (MusicRestart == 1) return 0;
    // Returns 1 when music is switched off and 0 when it is left on. SpecialChannel is paused and
    // resumed together with the music channel.
    Music = 0;
    if (MusicChannel) MusicChannel->Pause();
    if (SpecialChannel) SpecialChannel->Pause();
    return 1;
}

int TGame::MusicOn() {
    // Returns 0 when music is already on, and 1 otherwise.
    if (Music) return 0;
    Music = 1;
    // A pending restart, or a missing channel, means the track must be loaded again from its file
    // name and started with a fade-in.
    if (MusicRestart == 1 || !MusicChannel) {
        // "none" names no file: there is nothing to load or start.
        if (MusicFileName == "none") return 1;
        MusicLoad(MusicFileName, MusicLooped);
        if (MusicName != "none") MusicPlay(1);
        return 1;
    }
    // A track that does not loop and has ended (MusicStopped nonzero) is left silent; only a
    // looping or unfinished track resumes.
    if (MusicLooped || MusicStopped == 0) MusicChannel->Resume();
    if (SpecialChannel) SpecialChannel->Resume();
    return 1;
}

float TGame::PauseFadeCalc() const {
    return FadeProgress(*this, PauseFadeLength, PauseFadeCounter);
}

int TGame::PauseFadeApply() {
    // Direction 0 fades the music down and any other direction fades it up: progress 0.3 with
    // direction 0 gives 0.7 of the music volume.
    float f = 1.0f;
    if (PauseFadeLength > 0) {
        f = PauseFadeCalc();
        if (PauseFadeDirection == 0) f = 1.0f - f;
    }
    if (MusicChannel) MusicChannel->SetVolume(f * Volume01(MusicVolume));
    return 0;
}

int TGame::PauseFadeManage() {
    // Works like the music fade managers, but on the pause-fade counter.
    if (PauseFadeCounter > 0) {
        PauseFadeCounter = std::max(0.0f, PauseFadeCounter - Delta);
        PauseFadeApply();
    }
    return 0;
}

int TGame::ChannelsCreate(int n) {
    // MaxVol is set to the channel count, so 8 channels give 8.0.
    Channels = TChannelArray::Create(n);
    Channels->MaxVol = static_cast<float>(n);
    return 0;
}

int TGame::ChannelsKill() {
    // The pool's channels are stopped before the pointer is dropped. With no pool, only the reset
    // runs.
    if (Channels) Channels->Kill();
    Channels.reset();
    return 0;
}

int TGame::ChangeSoundDriver(const std::string& name, int save) {
    // Every name but "None" is a label of the one output the platform has;
    // when no device opens the game runs silent under "None".
    SoundDriver = MachineOpenAudio(name) ? name : "None";
    // The caller's save flag decides whether the choice is written to the settings.
    IniUpdate(save);
    Retime(false);
    return 0;
}

int TGame::SoundPlay(const platform::SoundSample& sample) {
    // The channel is handed to KeepUntilSilent, so it stays alive until it falls silent and the
    // caller never holds it. Returns 1 when started, 0 when sound is off.
    if (!Sound) return 0;
    platform::SoundChannel channel = platform::AllocChannel();
    channel->Cue(sample);
    channel->SetVolume(Volume01(SoundVolume));
    channel->Resume();
    platform::KeepUntilSilent(std::move(channel));
    return 1;
}

int TGame::SoundPlaySameChannel(platform::SoundChannel& channel,
                                const platform::SoundSample& sample) {
    // The caller's channel is reused, so the new sound replaces whatever that channel was playing.
    // Returns 0 when sound is off or the channel is empty.
    if (!Sound || !channel) return 0;
    if (channel->Playing()) channel->SetVolume(0.1f);
    channel->Cue(sample);
    channel->SetVolume(Volume01(SoundVolume));
    channel->Resume();
    return 1;
}

int TGame::SoundPlayReturnChannel(platform::SoundChannel& channel,
                                  const platform::SoundSample& sample, float rate) {
    if (!Sound) return 0;
    if (channel && channel->Playing()) channel->SetVolume(0.1f);
    // After this call the caller's handle refers to the new channel, which plays at the given
    // rate.
    platform::SoundChannel fresh = platform::AllocChannel();
    fresh->Cue(sample);
    fresh->SetVolume(Volume01(SoundVolume));
    fresh->SetRate(rate);
    fresh->Resume();
    // The old sound, turned down, still plays to its end.
    platform::KeepUntilSilent(std::exchange(channel, std::move(fresh)));
    return 1;
}

int TGame::GameSoundPlay(platform::SoundChannel& channel, TGameSound& sound, float pan) {
    if (!Sound) return 0;
    if (!channel) return 0;
    if (channel->Playing()) channel->SetVolume(0.1f);
    channel->Cue(sound.sound);
    // Volume is the effect volume times the sound's own volume, times the fade ratio while a fade
    // runs: volume 50, sound volume 0.8 and ratio 0.5 give 0.2.
    float volume = Volume01(SoundVolume) * sound.volume;
    if (GameFade.Active) volume *= GameFade.Ratio;
    channel->SetVolume(volume);
    channel->SetPan(pan);
    channel->SetRate(sound.pitch);
    channel->Resume();
    return 1;
}

// Unlike the music and speech setters, no live channel changes here; effects use the new volume
// the next time they play.
int TGame::SoundSetVolume(int vol, int save) {
    SoundVolume = std::clamp(vol, 0, 100);
    if (save == 1) {
        IniUpdate(1);
        Retime(false);
    }
    return 0;
}

int TGame::SoundChangeVolume(int delta) {
    return SoundSetVolume(std::clamp(SoundVolume, 0, 100) + delta, 1);
}

// Unlike ToggleMusic, this also works while paused. Switching sound off only blocks new effects,
// and sounds already playing carry on.
int TGame::ToggleSound() {
    if (Sound) {
        SoundOff();
    } else {
        SoundOn();
    }
    IniUpdate(1);
    Retime(false);
    return 0;
}

int TGame::SoundOff() {
    Sound = 0;
    return 0;
}

int TGame::SoundOn() {
    Sound = 1;
    return 0;
}

int TGame::SpeechStop() {
    // Does nothing while speech is switched off. Otherwise it replaces the stopped channel with a
    // fresh one, as MusicStop does.
    if (Speech && SpeechChannel && SpeechChannel->Playing()) {
        SpeechChannel->Stop();
        SpeechChannel = platform::AllocChannel();
    }
    return 0;
}

int TGame::SpeechPlay(const std::shared_ptr<TGameSound>& sound, int force) {
    if (!Speech || !SpeechChannel || !sound) return 0;
    // Without force, speech that is already playing is not cut off and the call returns 0.
    // Clearing SpeechStopped lets SpeechOn resume this line after a pause.
    if (!force && SpeechChannel->Playing()) return 0;
    SpeechChannel->Cue(sound->sound);
    SpeechChannel->SetVolume(Volume01(SpeechVolume));
    SpeechChannel->Resume();
    SpeechStopped = 0;
    return 1;
}

int TGame::SpeechSetVolume(int vol, int save) {
    SpeechVolume = std::clamp(vol, 0, 100);
    if (SpeechChannel) SpeechChannel->SetVolume(Volume01(SpeechVolume));
    if (save == 1) {
        IniUpdate(1);
        Retime(false);
    }
    return 0;
}

int TGame::SpeechChangeVolume(int delta) {
    return SpeechSetVolume(std::clamp(SpeechVolume, 0, 100) + delta, 1);
}

int TGame::SpeechOff() {
    Speech = 0;
    // The channel is paused rather than stopped, so SpeechOn can resume it.
    if (SpeechChannel) SpeechChannel->Pause();
    return 1;
}

int TGame::SpeechOn() {
    if (Speech) return 0;
    Speech = 1;
    // Returns 0 if speech is already on. Speech resumes only if it had not stopped.
    if (SpeechChannel && !SpeechStopped) SpeechChannel->Resume();
    return 1;
}

int TGame::StopChannels() {
    // Unlike MusicStop and SpeechStop, this ignores the switches and always leaves both channels
    // freshly allocated, even when they were empty.
    if (MusicChannel) MusicChannel->Stop();
    MusicChannel = platform::AllocChannel();
    if (SpeechChannel) SpeechChannel->Stop();
    SpeechChannel = platform::AllocChannel();
    return 0;
}

int TGame::SetEscapeSound(const std::string& name) {
    // name is given without extension; SoundPath is put in front and ".wav" after it.
    EscapeSound = TGameSound::Create(SoundPath + name + ".wav", 0);
    return 0;
}

int TGame::EscapeSoundPlay() {
    if (EscapeSound) EscapeSound->PlayInChannel(EscapeChannel, 0.0f);
    return 0;
}

int TGame::Kill() {
    // The three fixed channels are stopped and left empty, so the methods that check their channel
    // for null skip them afterwards. The effect pool is released last.
    for (platform::SoundChannel* channel : {&MusicChannel, &SpeechChannel, &EscapeChannel}) {
        if (*channel) (*channel)->Stop();
        channel->reset();
    }
    ChannelsKill();
    return 0;
}
