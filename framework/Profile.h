#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One player's profile: a small record of its own (levels, score, flags,
// hints) stored as the first 440 bytes of "name.dat" in the profiles folder,
// followed by whatever the game appends through its save hook.
class TProfile {
public:
    static constexpr int MAX_HINTS = 100;
    // Bytes of the profile's own record at the start of the file.
    static constexpr size_t BASE_RECORD_SIZE = 440;
    // No profile file is larger: the record and a saved game fit even with
    // content at the record limits of its files (about 10 MiB). A larger
    // file is refused unread.
    static constexpr size_t MAX_FILE_SIZE = 16 << 20;

    // Fixed numbers added to the first five fields on writing and taken off
    // on reading, so the stored values are not read at a glance.
    static constexpr uint32_t ADDEND_CURRENTLEVEL = 0x5A17C3E1;
    static constexpr uint32_t ADDEND_LOCKEDLEVEL = 0x13D40B77;
    static constexpr uint32_t ADDEND_SCORE = 0x2C9E6F05;
    static constexpr uint32_t ADDEND_LIVES = 0x7B31A4D9;
    static constexpr uint32_t ADDEND_KILLS = 0x46E2185B;

    // Appends the game's data to the bytes being saved; a negative result
    // stops the save (the file is left as it was).
    using SaveFunction = std::function<int(std::string& out)>;
    // Reads the game's data from the bytes after the profile's own record; a
    // negative result is a failed load, with the reason in error.
    using LoadFunction = std::function<int(std::string_view in, std::string& error)>;

    std::string Name;
    int32_t CurrentLevel = 0;
    int32_t LockedLevel = 0;
    int32_t Score = 0;
    int32_t Lives = 0;
    int32_t Kills = 0;
    double TimeTaken = 0;
    int32_t Difficulty = 0;
    int32_t TipsFlag = 0;
    int32_t InstructionsFlag = 0;
    std::array<int32_t, MAX_HINTS> HintsShown{};
    SaveFunction SaveUserFunction;
    LoadFunction LoadUserFunction;

    // Set when the last Load found a file it could not read or whose game
    // data was refused; Save then refuses to write over that file, so an
    // unreadable save is never lost. A successful Load clears it.
    int LoadFailed = 0;
    // Why the last Load or Save failed, for the player.
    std::string LastError;

    // Called for every profile Create makes (the game installs its data
    // hooks and a fresh game here).
    static std::function<int(TProfile&)> NewProfileHook;

    static std::shared_ptr<TProfile> Create(const std::string& name);
    void Init(const std::string& name);
    void ClearHints();
    // Writes the file (replacing the old one in one step). 1 when written;
    // -1 when the name is not a valid profile name, when the game's data
    // refuses, or when the file holds a save that could not be loaded. A
    // file that cannot be written is a fatal error.
    int Save();
    // Reads the file: 1 when read; 0 when there was no file (one is then
    // written with the present values); -1 when the file exists but cannot
    // be read (not a regular file, or larger than MAX_FILE_SIZE), the name
    // is not valid, or the game's data is refused (the object's own fields
    // are then left as they were).
    int Load();
    // The second half of Load: the record and the game's data from the
    // bytes of a file. 1, or -1 when the game's data is refused.
    int ReadBytes(const std::string& bytes);
    void HintsSet(int32_t value);
    // 1 when hint index had not been shown (it is marked, and saved when save
    // is non-zero); 0 when it had been, or when index is out of range.
    int ShowHint(int index, int save);

    // The file's path: the profiles folder + Name + ".dat".
    std::string FilePath() const;
    // The bytes Save writes (the record, then the game's data); -1 when the
    // game's data refuses.
    int ToBytes(std::string& out) const;
};

// The signed-in player's profile (none before the first sign-in).
extern std::shared_ptr<TProfile> CurrentProfile;

// Makes and stores a new profile and signs it in: the settings remember its
// name. Returns 0, or -1 (nothing created) when the name is not a valid
// profile name or a player of that name (in any letter case) exists.
int CreateProfile(const std::string& name);

// Whether name can be a profile name: not empty or blank, no control
// characters, none of the characters text fields refuse in file names, no
// leading dot and not longer than a file name may be. Only such names are
// ever joined to the profiles folder.
bool IsValidProfileName(const std::string& name);
// The names of the profiles in folder, sorted by byte order: files named
// exactly "<valid name>.dat" (the extension compared case-sensitively).
std::vector<std::string> ListProfileNames(const std::string& folder);
// Letter case folded for comparing names, so that names that differ only
// in case are the same player (Latin-1 letters included).
std::string FoldProfileName(const std::string& name);
// The spelling of the existing profile whose name equals name in any
// letter case, or "" when there is none.
std::string FindProfileName(const std::string& folder, const std::string& name);
// The profile to sign in at start-up: the remembered name when valid (in
// the spelling of its file when one exists in another letter case),
// otherwise the first profile of the folder, otherwise "".
std::string ProfileNameToSignIn(const std::string& remembered);
// Saves the signed-in profile, if any; for the quit hook of the
// application. Returns the profile's Save result, or 0 without a profile.
int SaveSignedInProfile();

// Drops the signed-in profile and the new-profile hook (tests start here).
void ResetProfiles();
