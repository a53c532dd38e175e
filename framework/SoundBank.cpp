/*
 * Holds the two global sound banks: the shared effects and the speech lines. Each bank maps an
 * upper-case name to a sound loaded from the bank's folder. LoadSounds and LoadSpeech fill them
 * and take the game's folders when no path is set. Find looks a sound up by its name in any case,
 * and ResetSoundBanks returns both banks to their starting state.
 */
#include "SoundBank.h"

#include "ErrorReport.h"
#include "Loaders.h"
#include "Game.h"
#include "GameSound.h"
#include "ImageBank.h"
#include "IniFile.h"
#include "System.h"

TSoundBank SoundBank;
TSoundBank SpeechBank;

void TSoundBank::SetPath(const std::string& path) {
    // AddSlash lets the folder be given with or without a trailing separator.
    Path = AddSlash(path);
}

void TSoundBank::Load(const std::string& file, float pitch, float volume, const std::string& key,
                      int flags) {
    std::string stem, ext;
    SplitExtension(file, stem, ext);
    // A name without an extension takes the bank's current Ext, so "Win" with Ext ".ogg" loads
    // Path + "Win.ogg".
    if (ext.empty()) ext = Ext;
    auto sound = TGameSound::Create(Path + stem + ext, flags);
    sound->pitch = pitch;
    sound->volume = volume;
    // Without a key the sound keeps the name it got when it was created. The key is upper-cased so
    // that Find, which also upper-cases, matches any case.
    if (!key.empty()) sound->name = IniUpperCase(key);
    // A second sound under the same name replaces the first one.
    Sounds[sound->name] = sound;
}

std::shared_ptr<TGameSound> TSoundBank::Find(const std::string& name) const {
    const std::string key = IniUpperCase(name);
    auto it = Sounds.find(key);
    if (it != Sounds.end()) return it->second;
    // The error shows only when ReportMissingResources is set; in every case the caller gets null
    // and must check for it.
    if (ReportMissingResources) ShowError("Sound '" + key + "' was not found in the SoundBank", 1);
    return nullptr;
}

platform::SoundSample LoadSoundOrStop(const std::string& path, int flags) {
    // The path is noted before loading, so it is recorded even when loading fails.
    NoteResource(path);
    platform::SoundSample sample = platform::LoadSample(path, flags);
    if (!sample) ShowError("Error loading sample " + path, 1);
    return sample;
}

int LoadSounds() {
    if (SoundBank.Path.empty() && Game) SoundBank.SetPath(Game->SoundPath);
    // Ext becomes .ogg for these two loads and then goes back to .wav, so later loads without an
    // extension use .wav.
    SoundBank.Ext = ".ogg";
    SoundBank.Load("Win", 1.0f, 1.0f, "", 0);
    SoundBank.Load("phone_ring", 1.0f, 1.0f, "", 0);
    SoundBank.Ext = ".wav";
    return 0;
}

// The speech lines every screen may play, in loading order.
const char* const kSpeechLineNames[] = {"jobs_easy01",
                                        "jobs_easy02",
                                        "jobs_easy03",
                                        "jobs_hard01",
                                        "jobs_hard02",
                                        "jobs_no_chance01",
                                        "jobs_no_chance02",
                                        "PROMO",
                                        "sleep01",
                                        "sleep02",
                                        "sleep03",
                                        "sleep04",
                                        "sleep05",
                                        "sleep06",
                                        "task_complete01",
                                        "task_complete02",
                                        "task_complete03",
                                        "task_complete04",
                                        "task_work_average01",
                                        "task_work_average02",
                                        "task_work_average03",
                                        "task_work_average04",
                                        "task_work_good01",
                                        "task_work_good02",
                                        "task_work_good03",
                                        "task_work_good04",
                                        "task_work_good05",
                                        "task_work_poor01",
                                        "task_work_poor02",
                                        "task_work_poor03",
                                        "task_work_poor04",
                                        "task_work_poor05"};

// The span covers the whole static array of 32 names, so it stays valid for the life of the
// program.
std::span<const char* const> SpeechLineNames() {
    return kSpeechLineNames;
}

int LoadSpeech() {
    // The game's speech folder is used only when no path was set and a game object exists.
    if (SpeechBank.Path.empty() && Game) SpeechBank.SetPath(Game->SpeechPath);
    SpeechBank.Ext = ".ogg";
    for (const char* line : kSpeechLineNames) SpeechBank.Load(line, 1.0f, 1.0f, "", 0);
    return 0;
}

// Emptying the path makes the next LoadSounds or LoadSpeech take the game's folders again.
void ResetSoundBanks() {
    for (TSoundBank* bank : {&SoundBank, &SpeechBank}) {
        bank->Clear();
        bank->Path.clear();
        bank->Ext = ".wav";
    }
}
