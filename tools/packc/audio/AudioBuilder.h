#pragma once

#include <string>

// Makes the pack's sounds from the recipes in PACK/audio: the effects of
// Data/sound (effects.yaml), the music loops of Data/music (music.yaml) and
// the speech lines of Data/speech (speech.yaml).
class AudioBuilder {
public:
    // packDir holds audio/; the files go to outDir/Data/{sound,music,speech}.
    AudioBuilder(std::string packDir, std::string outDir);
    // Throws PackError naming the recipe file, line and field of a mistake.
    void Build() const;

private:
    void BuildEffects() const;
    void BuildMusic() const;
    void BuildSpeech() const;

    std::string packDir_, outDir_;
};

// The pack tool's entry: writes dataDir/Data/sound, dataDir/Data/music and
// dataDir/Data/speech from packDir/audio/*.yaml (the folders are created,
// files of other names in them are left alone). 0 on success; otherwise
// non-zero, with error naming the recipe's file, line and field.
int BuildAudio(const std::string& packDir, const std::string& dataDir, std::string& error);
