#pragma once

#include "SpeechMaker.h"

#include <functional>
#include <string>
#include <vector>

// One sound to make: the file it writes (relative to the output folder, as
// "Data/music/x.ogg") and the work that makes and writes it. Jobs share no
// state, so they may run in any order or at once; the bytes are the same.
struct SoundJob {
    std::string file;
    std::function<void()> make;
};

// Makes the pack's sounds from the recipes in PACK/audio: the effects of
// Data/sound (effects.yaml), the music loops of Data/music (music.yaml) and
// the speech lines of Data/speech (speech.yaml).
class AudioBuilder {
public:
    // packDir holds audio/; the files go to outDir/Data/{sound,music,speech}.
    // The speech lines are spoken by `speech` (espeak-ng itself but in tests).
    AudioBuilder(std::string packDir, std::string outDir,
                 SpeechRunner speech = SpeechMaker::RunEspeakHere);
    // Reads every recipe and creates the folders; throws PackError naming
    // the recipe file, line and field of the first mistake. The jobs come
    // longest first (music, speech, effects) and throw PackError on what
    // only making the sound finds (a progression that cannot be played).
    std::vector<SoundJob> Plan() const;
    // Plans and runs every job in turn.
    void Build() const;

private:
    void PlanEffects(std::vector<SoundJob>& jobs) const;
    void PlanMusic(std::vector<SoundJob>& jobs) const;
    void PlanSpeech(std::vector<SoundJob>& jobs) const;

    std::string packDir_, outDir_;
    SpeechRunner speech_;
};

// The pack tool's entry: writes dataDir/Data/sound, dataDir/Data/music and
// dataDir/Data/speech from packDir/audio/*.yaml (the folders are created,
// files of other names in them are left alone). 0 on success; otherwise
// non-zero, with error naming the recipe's file, line and field.
int BuildAudio(const std::string& packDir, const std::string& dataDir, std::string& error);
