/*
 * Keeps player profiles as files in the game's profiles folder. Each TProfile is written as a
 * fixed little-endian record followed by the game's own bytes. It is read back through
 * TRecordReader into a scratch profile, which is copied over only when the game's data is
 * accepted. Names pass IsValidProfileName before any path is built, and names are compared with
 * letters folded, so spellings that differ only in case are one player. CreateProfile,
 * SaveSignedInProfile and ResetProfiles work on the shared CurrentProfile. NewProfileHook lets the
 * game set up each profile that Create makes.
 */
#include "Profile.h"

#include "ErrorReport.h"
#include "Game.h"
#include "TextInput.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstring>

// Shared by CreateProfile, SaveSignedInProfile and ResetProfiles; CreateProfile replaces it with
// the new profile.
std::shared_ptr<TProfile> CurrentProfile;
std::function<int(TProfile&)> TProfile::NewProfileHook;

namespace {

constexpr const char* EXTENSION = ".dat";
// The longest name whose file and the temporary file beside it still fit
// the 255 bytes a file name may have.
constexpr size_t MAX_NAME_LENGTH = 255 - std::char_traits<char>::length(".dat.tmp");

// The characters text fields refuse when their text becomes a file name.
const std::string& FileNameUnsafeChars() {
    // Built once, on first use, from a text field set up for file names, so profile names are
    // refused for the same characters such fields refuse.
    static const std::string chars = [] {
        TTextInput probe;
        probe.MakeCharsFileNameSafe();
        return probe.BannedChars;
    }();
    return chars;
}

// A name made only of these bytes counts as blank, e.g. three spaces, and IsValidProfileName
// refuses it.
bool IsBlank(unsigned char c) {
    return c == ' ' || c == 0xA0;
}

// Least significant byte first: 0x01020304 is appended as the bytes 04 03 02 01, the order
// TRecordReader::Read expects.
void PutInt(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The double's eight bytes are copied as an integer and written low byte first, so TimeTaken reads
// back bit for bit.
void PutDouble(std::string& out, double d) {
    uint64_t v = 0;
    std::memcpy(&v, &d, sizeof v);
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads little-endian numbers from the file's bytes; past the end the bytes
// read as zero, as a short file's stream gives them.
class TRecordReader {
public:
    // Holds a reference, so the bytes must outlive the reader, as in ReadBytes where both live
    // within one call.
    explicit TRecordReader(const std::string& bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // Clamped because reads past the end still move pos_ on; ReadBytes cuts the game's data at
    // this offset.
    size_t Pos() const { return std::min(pos_, bytes_.size()); }

    // Reads width bytes, low byte first; each missing byte adds zero but still advances pos_, so a
    // later field is read from its own offset.
    uint64_t Read(int width) {
        uint64_t v = 0;
        for (int i = 0; i < width; ++i, ++pos_) {
            if (pos_ < bytes_.size()) {
                v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[pos_])) << (8 * i);
            }
        }
        return v;
    }
    int32_t ReadInt() { return static_cast<int32_t>(static_cast<uint32_t>(Read(4))); }
    // A number stored with an addend; a number the file does not reach reads
    // as zero, not as minus the addend.
    int32_t ReadWithAddend(uint32_t addend) {
        // Skipping four bytes keeps the following fields aligned even though nothing was read.
        if (AtEnd()) {
            pos_ += 4;
            return 0;
        }
        // Unsigned subtraction wraps, so it exactly undoes PutInt's wrapping addition for any
        // stored value.
        return static_cast<int32_t>(static_cast<uint32_t>(Read(4)) - addend);
    }
    double ReadDouble() {
        const uint64_t v = Read(8);
        double d = 0;
        std::memcpy(&d, &v, sizeof d);
        return d;
    }

private:
    const std::string& bytes_;
    size_t pos_ = 0;
};

std::string ProfilesFolder() {
    // Without a Game the folder is empty; Save and Load refuse in that case before building any
    // path.
    return Game ? Game->ProfilePath : std::string();
}

} // namespace

// The hook runs after Init, so it sees the defaults and may change them or install the save and
// load functions.
std::shared_ptr<TProfile> TProfile::Create(const std::string& name) {
    auto profile = std::make_shared<TProfile>();
    profile->Init(name);
    if (NewProfileHook) NewProfileHook(*profile);
    return profile;
}

// LoadFailed and LastError are reset too, so a reinitialised object can be saved again.
void TProfile::Init(const std::string& name) {
    Name = name;
    CurrentLevel = 1;
    LockedLevel = 2;
    Score = 0;
    Lives = 3;
    Kills = 0;
    TimeTaken = 0;
    Difficulty = 0;
    TipsFlag = 1;
    InstructionsFlag = 1;
    LoadFailed = 0;
    LastError.clear();
    ClearHints();
}

void TProfile::ClearHints() {
    HintsSet(0);
}

void TProfile::HintsSet(int32_t value) {
    HintsShown.fill(value);
}

// Example: ShowHint(3, 1) on a fresh profile marks hint 3, saves and returns 1; a second call
// returns 0 without saving.
int TProfile::ShowHint(int index, int save) {
    if (index < 0 || index >= MAX_HINTS) return 0;
    if (HintsShown[static_cast<size_t>(index)] != 0) return 0;
    HintsShown[static_cast<size_t>(index)] = 1;
    if (save) Save();
    return 1;
}

std::string TProfile::FilePath() const {
    return ProfilesFolder() + Name + EXTENSION;
}

int TProfile::ToBytes(std::string& out) const {
    out.clear();
    // The record is five offset fields (20 bytes), TimeTaken (8), three flags (12) and MAX_HINTS
    // hints (400), 440 bytes in all, matching BASE_RECORD_SIZE.
    out.reserve(BASE_RECORD_SIZE);
    PutInt(out, static_cast<uint32_t>(CurrentLevel) + ADDEND_CURRENTLEVEL);
    PutInt(out, static_cast<uint32_t>(LockedLevel) + ADDEND_LOCKEDLEVEL);
    PutInt(out, static_cast<uint32_t>(Score) + ADDEND_SCORE);
    PutInt(out, static_cast<uint32_t>(Lives) + ADDEND_LIVES);
    PutInt(out, static_cast<uint32_t>(Kills) + ADDEND_KILLS);
    PutDouble(out, TimeTaken);
    PutInt(out, static_cast<uint32_t>(Difficulty));
    PutInt(out, static_cast<uint32_t>(TipsFlag));
    PutInt(out, static_cast<uint32_t>(InstructionsFlag));
    for (int32_t hint : HintsShown) PutInt(out, static_cast<uint32_t>(hint));
    // The game's bytes follow the record, so ReadBytes finds them at the offset where the record
    // ends.
    if (SaveUserFunction && SaveUserFunction(out) < 0) return -1;
    return 0;
}

int TProfile::Save() {
    if (!Game || !IsValidProfileName(Name)) {
        LastError = "'" + Name + "' cannot be a player's name.";
        return -1;
    }
    // The file holds a save this program could not read: writing over it
    // would lose it for good.
    if (LoadFailed) {
        LastError = "The saved game of " + Name + " could not be loaded, so it is kept unchanged.";
        return -1;
    }
    std::string bytes;
    if (ToBytes(bytes) < 0) {
        LastError = "The game could not be saved.";
        return -1;
    }
    const std::string path = FilePath();
    // ReplaceFile receives bytes only after ToBytes succeeded, so a refused save never touches the
    // old file.
    if (!platform::ReplaceFile(path, bytes)) {
        ShowError("Could not create file '" + path + "'", 1);
        return -1;
    }
    return 1;
}

int TProfile::Load() {
    if (!Game || !IsValidProfileName(Name)) {
        LastError = "'" + Name + "' cannot be a player's name.";
        return -1;
    }
    // Only a regular file of a size a profile can have is read: a folder,
    // a device or a named pipe under the profile's name is refused at once,
    // and so is a file too large to be a profile. A file that is there but
    // cannot be read is kept, never replaced.
    std::string bytes;
    const platform::ReadResult result = platform::ReadRegularFile(FilePath(), bytes, MAX_FILE_SIZE);
    switch (result) {
    case platform::ReadResult::Read:
        break;
    case platform::ReadResult::Missing:
        // There is no file to protect, so the flag is cleared and the present values are written
        // as the new file.
        LoadFailed = 0;
        Save();
        return 0;
    default:
        // Any other result keeps the file and marks it, so Save refuses to overwrite it.
        LoadFailed = 1;
        LastError = "The file of player " + Name + " cannot be read: it " +
                    platform::ReadRefusal(FilePath(), result, MAX_FILE_SIZE) + ".";
        return -1;
    }
    return ReadBytes(bytes);
}

int TProfile::ReadBytes(const std::string& bytes) {
    TRecordReader in(bytes);
    // Fields go into a scratch profile, so a refused game load leaves this object's values as they
    // were.
    TProfile read;
    read.CurrentLevel = in.ReadWithAddend(ADDEND_CURRENTLEVEL);
    read.LockedLevel = in.ReadWithAddend(ADDEND_LOCKEDLEVEL);
    read.Score = in.ReadWithAddend(ADDEND_SCORE);
    read.Lives = in.ReadWithAddend(ADDEND_LIVES);
    read.Kills = in.ReadWithAddend(ADDEND_KILLS);
    read.TimeTaken = in.ReadDouble();
    read.Difficulty = in.ReadInt();
    read.TipsFlag = in.ReadInt();
    read.InstructionsFlag = in.ReadInt();
    // Hints the file does not reach stay 0; e.g. a 40-byte file ends after InstructionsFlag, and
    // all hints start clear.
    read.ClearHints();
    for (size_t i = 0; i < read.HintsShown.size() && !in.AtEnd(); ++i) {
        read.HintsShown[i] = in.ReadInt();
    }
    if (LoadUserFunction) {
        std::string error;
        // For a file shorter than the record, Pos is the file size and the game gets an empty
        // view.
        const std::string_view rest = std::string_view(bytes).substr(in.Pos());
        if (LoadUserFunction(rest, error) < 0) {
            LoadFailed = 1;
            LastError = error.empty() ? "The saved game of " + Name + " cannot be loaded." : error;
            return -1;
        }
    }
    // Copied only after the game's data is accepted; Name and the hooks are left untouched.
    CurrentLevel = read.CurrentLevel;
    LockedLevel = read.LockedLevel;
    Score = read.Score;
    Lives = read.Lives;
    Kills = read.Kills;
    TimeTaken = read.TimeTaken;
    Difficulty = read.Difficulty;
    TipsFlag = read.TipsFlag;
    InstructionsFlag = read.InstructionsFlag;
    HintsShown = read.HintsShown;
    LoadFailed = 0;
    LastError.clear();
    return 1;
}

int CreateProfile(const std::string& name) {
    // The name is checked before the folder is searched, so no invalid name is joined to a path.
    if (!Game || !IsValidProfileName(name)) return -1;
    // Creating over an existing player would replace that player's save.
    if (!FindProfileName(Game->ProfilePath, name).empty()) return -1;
    // ProfileName is set before IniUpdate, so the settings written hold the new name.
    Game->ProfileName = name;
    CurrentProfile = TProfile::Create(name);
    CurrentProfile->Save();
    Game->IniUpdate(1);
    return 0;
}

bool IsValidProfileName(const std::string& name) {
    // Example: a 248-byte name is refused, since MAX_NAME_LENGTH is 255 minus the 8 bytes of
    // ".dat.tmp", which is 247.
    if (name.empty() || name.size() > MAX_NAME_LENGTH || name.front() == '.') return false;
    bool blank = true;
    for (unsigned char c : name) {
        // Bytes 0–31 and 127 are refused; bytes from 128 up pass this test.
        if (c < 32 || c == 127) return false;
        if (FileNameUnsafeChars().find(static_cast<char>(c)) != std::string::npos) return false;
        if (!IsBlank(c)) blank = false;
    }
    return !blank;
}

std::vector<std::string> ListProfileNames(const std::string& folder) {
    std::vector<std::string> names;
    const size_t ext = std::strlen(EXTENSION);
    // The platform's listing is sorted, so the list and its first name are
    // the same on every run.
    for (const std::string& file : platform::ListFolder(folder)) {
        // A file named only ".dat" is skipped because it would leave an empty name; "Bob.DAT" is
        // skipped because the extension must match in case.
        if (file.size() <= ext || file.compare(file.size() - ext, ext, EXTENSION) != 0) continue;
        const std::string name = file.substr(0, file.size() - ext);
        // A folder named like a profile file is not a profile.
        if (!IsValidProfileName(name) || platform::FolderExists(folder + file)) continue;
        names.push_back(name);
    }
    return names;
}

std::string FoldProfileName(const std::string& name) {
    std::string out = name;
    for (char& ch : out) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool asciiUpper = c >= 'A' && c <= 'Z';
        const bool latinUpper = c >= 0xC0 && c <= 0xDE && c != 0xD7;
        // Adding 0x20 maps 'B' (0x42) to 'b' (0x62), and likewise each byte from 0xC0 to 0xDE
        // except 0xD7; all other bytes are kept.
        if (asciiUpper || latinUpper) ch = static_cast<char>(c + 0x20);
    }
    return out;
}

std::string FindProfileName(const std::string& folder, const std::string& name) {
    const std::string wanted = FoldProfileName(name);
    for (const std::string& existing : ListProfileNames(folder)) {
        // The first listed match wins: with both "Bob" and "BOB" present, "BOB" comes first in
        // byte order and is returned.
        if (FoldProfileName(existing) == wanted) return existing;
    }
    return "";
}

std::string ProfileNameToSignIn(const std::string& remembered) {
    const std::string folder = ProfilesFolder();
    if (IsValidProfileName(remembered)) {
        const std::string existing = FindProfileName(folder, remembered);
        // Example: remembered "bob" with the file "Bob.dat" signs in "Bob"; with no such file,
        // "bob" is returned as it is.
        return existing.empty() ? remembered : existing;
    }
    const std::vector<std::string> names = ListProfileNames(folder);
    return names.empty() ? std::string() : names.front();
}

int SaveSignedInProfile() {
    return CurrentProfile ? CurrentProfile->Save() : 0;
}

void ResetProfiles() {
    // Clearing the hook as well stops a profile made after a reset from running an earlier setup.
    CurrentProfile.reset();
    TProfile::NewProfileHook = nullptr;
}
