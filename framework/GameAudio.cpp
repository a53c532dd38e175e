#include "Game.h"

#include <algorithm>

// The on/off switches and volumes of music, effects and speech, and the
// settings they write.
// FIXME: the channels, samples and fades of the audio manager are not in
// yet; these operations keep the state and the settings exact so that the
// audio manager can drive real channels from them.

int TGame::MusicOn() {
    if (Music) return 0;
    Music = 1;
    return 1;
}

int TGame::MusicOff() {
    if (MusicRestart == 1) return 0;
    Music = 0;
    return 1;
}

int TGame::MusicNone() {
    MusicFileName = "none";
    MusicName = "none";
    MusicRestart = 1;
    return 0;
}

int TGame::MusicStop() {
    MusicRestart = 1;
    return 0;
}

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

int TGame::MusicSetVolume(int vol, int save) {
    MusicVolume = std::clamp(vol, 0, 100);
    if (save == 1) {
        IniUpdate(1);
        Retime(false);
    }
    return 0;
}

int TGame::MusicChangeVolume(int delta) {
    return MusicSetVolume(std::clamp(MusicVolume, 0, 100) + delta, 1);
}

int TGame::MusicFadeInManage() {
    if (MusicFadeInCounter > 0) MusicFadeInCounter = std::max(0.0f, MusicFadeInCounter - Delta);
    return 0;
}

int TGame::MusicFadeOutManage() {
    if (MusicFadeOutCounter > 0) {
        MusicFadeOutCounter = std::max(0.0f, MusicFadeOutCounter - Delta);
    }
    return 0;
}

int TGame::SoundOn() {
    Sound = 1;
    return 0;
}

int TGame::SoundOff() {
    Sound = 0;
    return 0;
}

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

int TGame::SpeechOn() {
    if (Speech) return 0;
    Speech = 1;
    return 1;
}

int TGame::SpeechOff() {
    Speech = 0;
    return 1;
}

int TGame::SpeechStop() {
    return 0;
}

int TGame::SpeechSetVolume(int vol, int save) {
    SpeechVolume = std::clamp(vol, 0, 100);
    if (save == 1) {
        IniUpdate(1);
        Retime(false);
    }
    return 0;
}

int TGame::SpeechChangeVolume(int delta) {
    return SpeechSetVolume(std::clamp(SpeechVolume, 0, 100) + delta, 1);
}

int TGame::ChangeSoundDriver(const std::string& name, int save) {
    SoundDriver = name;
    IniUpdate(save);
    Retime(false);
    return 0;
}

int TGame::EscapeSoundPlay() {
    return 0;
}

int TGame::StopGameChannel(int channel) {
    (void)channel;
    return 0;
}

int TGame::SetChannelVolume(int channel, float volume) {
    (void)channel;
    (void)volume;
    return 0;
}

int TGame::Kill() {
    return 0;
}
