#pragma once

#include "platform/Audio.h"

#include <map>
#include <memory>
#include <span>
#include <string>

class TGameSound;

// The sounds shared by all screens, found by upper-case name.
class TSoundBank {
public:
    std::string Path;
    std::string Ext = ".wav";
    std::map<std::string, std::shared_ptr<TGameSound>> Sounds;

    void SetPath(const std::string& path);
    // Loads Path + file (its own extension, else Ext) under the file's bank
    // name, or under key when given.
    void Load(const std::string& file, float pitch, float volume, const std::string& key,
              int flags);
    // Stops with "Sound 'NAME' was not found in the SoundBank" when absent.
    std::shared_ptr<TGameSound> Find(const std::string& name) const;
    void Clear() { Sounds.clear(); }
};

// The effects of the sound folder and the recorded speech lines.
extern TSoundBank SoundBank;
extern TSoundBank SpeechBank;

// A sample of the store; stops with "Error loading sample " + path when it
// is missing or cannot be decoded (then null, when the stop returns).
platform::SoundSample LoadSoundOrStop(const std::string& path, int flags);

// The loading steps of the two banks: the shared effects, and the 32 speech
// lines. A bank without a path takes the application object's folder.
int LoadSounds();
int LoadSpeech();
// The speech lines LoadSpeech loads, in loading order.
std::span<const char* const> SpeechLineNames();

// Empties both banks and puts their paths and extensions back (tests).
void ResetSoundBanks();
