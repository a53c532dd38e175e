/*
 * Reads and writes the game's settings file and its crash markers, and sets up the game's folders.
 * Settings pass between the TGame fields and the TIniFile through IniFill (fields to lines, in the
 * order of the three key tables, with the sound driver and profile name between them) and
 * IniExtract (lines back to fields). CheckGoodExit runs at start and works with MakeGoodExit and
 * IniUpdate: if a run changed the settings and left no GoodExit.dat, the defaults come back. The
 * path setters pass their folders through AddSlash.
 */
#include "Game.h"

#include "ErrorReport.h"
#include "Input.h"
#include "Profile.h"
#include "System.h"
#include "platform/Display.h"
#include "platform/Files.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// The settings keys in file order; the two string keys are handled apart.
struct IntSetting {
    const char* key;
    // A pointer to an int member, so one loop can read or write any listed field through
    // this->*field.
    int TGame::*field;
};

// Written before the sound driver, in file order; IniFill may swap Music and Speech for their
// paused states.
constexpr IntSetting kHead[] = {
    {"Full Screen", &TGame::FullScreen},
    {"Sound", &TGame::Sound},
    {"Music", &TGame::Music},
    {"Speech", &TGame::Speech},
    {"Sound Volume", &TGame::SoundVolume},
    {"Music Volume", &TGame::MusicVolume},
    {"Speech Volume", &TGame::SpeechVolume},
    {"Fade", &TGame::Fade},
    {"Particles", &TGame::Particles},
    {"Portal Splash", &TGame::PortalSplash},
    {"Portal Splash2", &TGame::PortalSplash2},
    {"Intro", &TGame::IntroShow},
    {"VSync", &TGame::VSync},
    {"Driver", &TGame::Driver},
};
// Written between the sound driver and the profile name.
constexpr IntSetting kPriorities[] = {
    {"Full Screen Process Priority", &TGame::FullScreenProcess},
    {"Full Screen Thread Priority", &TGame::FullScreenThread},
    {"Windowed Process Priority", &TGame::WindowedProcess},
    {"Windowed Thread Priority", &TGame::WindowedThread},
};
// Written last, after the profile name.
constexpr IntSetting kTail[] = {
    {"Region", &TGame::Region},
    {"Sub-Region", &TGame::SubRegion},
};

std::string TwoDigits(int n) {
    char buf[8];
    // Zero-padded to at least two digits: 7 gives "07".
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The text must be strictly longer than the ending, so a name that is only the ending, with no
    // stem, does not match.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whatever stands at a temporary name: a file, a link, a pipe, or an empty
// folder. A folder holding something is left alone (nothing a save leaves
// behind holds files); a save then says it is in the way.
void RemoveStale(const std::string& path) {
    // Deleting a file or link is tried first; only if that fails is an empty folder tried.
    if (!platform::DeleteFile(path)) platform::DeleteEmptyFolder(path);
}

} // namespace

// CheckGoodExit calls this before it looks at the markers.
void TGame::RemoveStaleTemporaries() {
    // Only names of the game's own making are removed.
    for (const std::string& file :
         {SettingsFilePath(), SubPath + "GoodExit.dat", SubPath + "inichanged.dat"})
        RemoveStale(file + platform::kTemporarySuffix);
    // A profile temporary is the profile name, then ".dat", then the temporary suffix; the name
    // cut from in front of that ending must pass IsValidProfileName before anything is removed.
    const std::string ending = std::string(".dat") + platform::kTemporarySuffix;
    for (const std::string& file : platform::ListFolder(ProfilePath)) {
        if (!EndsWith(file, ending)) continue;
        if (!IsValidProfileName(file.substr(0, file.size() - ending.size()))) continue;
        RemoveStale(ProfilePath + file);
    }
}

int TGame::IniLoad() {
    const std::string settings = SettingsFilePath();
    std::string defaults;
    const bool haveDefaults = ReadDefaultSettings(defaults);
    // A missing settings file is first seeded with the bytes of data/Default.ini, so Ini.Load
    // reads the shipped defaults and not only the built-in ones.
    if (haveDefaults && !platform::FileExists(settings)) platform::ReplaceFile(settings, defaults);
    // Load has already saved the list back; only a file that gave no listed value falls through to
    // here.
    if (Ini.Load()) return 0;
    // The file held no setting: the defaults of a first start replace it.
    if (haveDefaults) {
        std::vector<std::string> lines;
        std::istringstream in(defaults);
        // Lines are split on newlines and a trailing carriage return is dropped, so defaults with
        // CRLF endings apply the same as LF ones.
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        Ini.Apply(lines);
        Ini.Save();
    }
    // Reached whenever Load found nothing usable, even with no default file; in that case the
    // built-in values that Load saved stand.
    const std::string message =
        "The settings file " + settings + " could not be read; the default settings replace it.";
    std::fprintf(stderr, "Pelmora: %s\n", message.c_str());
    if (!ErrorLogFolder.empty()) WriteErrorLog(message);
    return 0;
}

std::string TGame::SettingsFilePath() const {
    // With no FileName set, the name comes from SubPath and the program's base name; either way
    // ".ini" is appended, as TIniFile::Load and Save do.
    const std::string base =
        Ini.FileName.empty() ? SubPath + platform::ProgramBaseName() : Ini.FileName;
    return base + ".ini";
}

bool TGame::ReadDefaultSettings(std::string& bytes) const {
    const std::string path = DataPrefix + "data/Default.ini";
    // Read only as a regular file within the size limit. A missing file is passed over quietly;
    // any other refusal is reported, and false sends the caller to the built-in values.
    const platform::ReadResult result =
        platform::ReadRegularFile(path, bytes, platform::kMaxLinesFileBytes);
    if (result == platform::ReadResult::Read) return true;
    if (result != platform::ReadResult::Missing) {
        std::fprintf(stderr, "The default settings %s %s: the built-in defaults are used\n",
                     path.c_str(),
                     platform::ReadRefusal(path, result, platform::kMaxLinesFileBytes).c_str());
    }
    return false;
}

int TGame::IniFill() {
    // Rebuilds Ini.Lines from the fields in a fixed order, so two fills of the same values compare
    // equal line by line in IniUpdate.
    Ini.Clear();
    // While a pause or the background has silenced them, music and speech
    // are recorded as the player left them, not as switched off.
    const bool silenced = Paused || Suspended;
    for (const auto& s : kHead) {
        int value = this->*s.field;
        if (silenced && s.field == &TGame::Music) value = PausedMusicState;
        if (silenced && s.field == &TGame::Speech) value = PausedSpeechState;
        Ini.Add(s.key, std::to_string(value));
    }
    Ini.Add("Sound Driver", SoundDriver);
    for (const auto& s : kPriorities) Ini.Add(s.key, std::to_string(this->*s.field));
    Ini.Add("Profile Name", ProfileName);
    for (const auto& s : kTail) Ini.Add(s.key, std::to_string(this->*s.field));
    return 0;
}

int TGame::IniExtract() {
    // Names arrive upper-cased from TIniFile, so each table key is upper-cased before comparing; a
    // line whose name matches no key changes nothing.
    for (const auto& line : Ini.Lines) {
        if (line.Name == "SOUND DRIVER") {
            SoundDriver = line.Value;
            continue;
        }
        if (line.Name == "PROFILE NAME") {
            ProfileName = line.Value;
            continue;
        }
        auto apply = [&](const auto& settings) {
            for (const auto& s : settings) {
                // IniToInt stops at the first stray character, so "12abc" gives 12 and "abc" gives
                // 0.
                if (line.Name == IniUpperCase(s.key)) this->*s.field = IniToInt(line.Value);
            }
        };
        apply(kHead);
        apply(kPriorities);
        apply(kTail);
    }
    return 0;
}

int TGame::IniUpdate(int markChanged) {
    // The lines as they stood, compared with the refilled list after the save.
    const std::vector<TIniLine> before = Ini.Lines;
    IniFill();
    Ini.Save();
    // Only a real change is marked: a save that rewrites the same values
    // (a screen applying the volume it already has) must not make a later
    // crash throw the player's settings away.
    const auto same = [](const TIniLine& a, const TIniLine& b) {
        return a.Name == b.Name && a.Value == b.Value;
    };
    // Compared by name and value, in order; a list of a different length counts as changed.
    const bool changed =
        !std::equal(before.begin(), before.end(), Ini.Lines.begin(), Ini.Lines.end(), same);
    // This marker makes CheckGoodExit at the next start restore the defaults, unless this run also
    // leaves GoodExit.dat.
    if (markChanged && changed) platform::TouchFile(SubPath + "inichanged.dat");
    return 0;
}

int TGame::MakeGoodExit() {
    // A run that ended on a fatal error did not end in order.
    if (FatalErrorReported) return 0;
    // Uses the SubPath of the global Game, not of this object; nothing is written when no global
    // game is set.
    if (Game) platform::TouchFile(Game->SubPath + "GoodExit.dat");
    return 0;
}

int TGame::CheckGoodExit() {
    // Leftover temporaries are cleared before the markers are read.
    RemoveStaleTemporaries();
    const std::string goodExit = SubPath + "GoodExit.dat";
    const std::string changed = SubPath + "inichanged.dat";
    // A GoodExit.dat means the last run ended in order; it is deleted, so the next start needs a
    // new one.
    if (platform::FileExists(goodExit)) {
        platform::DeleteFile(goodExit);
    } else if (platform::FileExists(changed)) {
        // The last run changed the settings and did not end in order: the
        // change may be what broke it, so start again from the defaults,
        // keeping the player's profile name.
        const std::string settings = SettingsFilePath();
        // Read before the file is deleted; empty when the key is absent or the file unreadable.
        const std::string profile = IniReadValue(settings, "profile name");
        platform::DeleteFile(settings);
        std::string defaultBytes;
        // The default file is first checked as a readable regular file, then copied line by line
        // with its profile name line replaced.
        bool restored = ReadDefaultSettings(defaultBytes) &&
                        IniCopyReplacing(DataPrefix + "data/Default.ini", settings, "profile name",
                                         profile) == 1;
        // With no usable default file, a fresh TGame supplies its starting field values, written
        // as NAME=value lines.
        if (!restored) {
            TGame defaults;
            defaults.ProfileName = profile;
            defaults.IniFill();
            std::vector<std::string> lines;
            for (const auto& line : defaults.Ini.Lines)
                lines.push_back(line.Name + "=" + line.Value);
            restored = platform::WriteLines(settings, lines);
        }
        if (restored) ShowSystemMessage("Default ini file restored!");
    }
    // The change marker is removed in every case, so one unfinished run restores the defaults only
    // once.
    platform::DeleteFile(changed);
    return 0;
}

int TGame::SetDefaultPaths() {
    // Only ImagePath, and ProfilePath without UseCorrectPath, take DataPrefix; the other folders
    // stay relative.
    ImagePath = AddSlash(DataPrefix + "Data/graphics");
    SoundPath = AddSlash("Data/sound");
    MusicPath = AddSlash("Data/music");
    SpeechPath = AddSlash("Data/speech");
    MenuPath = AddSlash("Data/menus");
    // With UseCorrectPath the profiles folder is relative here, and ApplySubPath later puts
    // SubPath in front of it.
    ProfilePath = AddSlash(UseCorrectPath ? "profiles" : DataPrefix + "Data/profiles");
    TextPath = AddSlash("Data/text");
    LevelsPath = AddSlash("Data/levels");
    return 0;
}

int TGame::SetSubPath(const std::string& path) {
    // An empty path is kept empty and is not passed to AddSlash.
    SubPath = path.empty() ? "" : AddSlash(path);
    if (UseCorrectPath) {
        // The special folder goes in front after the slash is added. ApplySubPath then prefixes
        // ProfilePath, and SetSubPathWrapper resets the default paths first, so ProfilePath gets
        // only one SubPath in front.
        SubPath = GetSpecialFolder(0x23) + SubPath;
        ApplySubPath();
    }
    // Error logs go to the final SubPath, which includes the special folder when it is used.
    ErrorLogFolder = SubPath;
    return 0;
}

int TGame::SetSubPathWrapper(const std::string& path) {
    SetDefaultPaths();
    return SetSubPath(path);
}

int TGame::ApplySubPath() {
    ProfilePath = SubPath + ProfilePath;
    return 0;
}

int TGame::SetImagePath(const std::string& path) {
    ImagePath = AddSlash(path);
    return 0;
}
int TGame::SetSoundPath(const std::string& path) {
    SoundPath = AddSlash(path);
    return 0;
}
int TGame::SetMusicPath(const std::string& path) {
    MusicPath = AddSlash(path);
    return 0;
}
int TGame::SetSpeechPath(const std::string& path) {
    SpeechPath = AddSlash(path);
    return 0;
}
int TGame::SetMenuPath(const std::string& path) {
    MenuPath = AddSlash(path);
    return 0;
}
int TGame::SetProfilePath(const std::string& path) {
    ProfilePath = AddSlash(path);
    return 0;
}
int TGame::SetTextPath(const std::string& path) {
    TextPath = AddSlash(path);
    return 0;
}
int TGame::SetLevelsPath(const std::string& path) {
    LevelsPath = AddSlash(path);
    return 0;
}

void TGame::InitFolders() {
    // The shared folder is created here only with UseCorrectPath; StartupStage records how far
    // start-up got.
    if (!UseCorrectPath) return;
    StartupStage = 1001;
    if (!platform::FolderExists(SubPath)) {
        StartupStage = 1002;
        // An empty SubPath counts as a folder that cannot be created.
        if (SubPath.empty() || !platform::CreateFolders(SubPath)) {
            ShowError("Cannot create shared data folder " + SubPath, 1);
        }
        StartupStage = 1003;
        const std::string os = GetOSName();
        // Access is widened only on systems other than the three named here.
        if (os != "Windows 95" && os != "Windows 98" && os != "Windows ME") {
            StartupStage = 1004;
            if (!GiveFolderFullAccess(SubPath)) {
                ShowError("Cannot give shared data folder full access!", 1);
            }
        }
    }
}

void TGame::InitProfilesFolder() {
    StartupStage = 6001;
    // The game's own folder is never followed to another place: the players'
    // saves would be written wherever a link planted there points.
    std::string folder = ProfilePath;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (platform::KindOf(folder, false) == platform::FileKind::Link) {
        ShowError("The profiles folder " + folder +
                      " is a link to another place, and the game keeps its players only in a "
                      "folder of its own: put a folder of that name in place of the link (with "
                      "the profiles moved into it) and start again",
                  1);
    }
    if (!platform::FolderExists(ProfilePath)) {
        StartupStage = 6002;
        if (!platform::CreateFolder(ProfilePath)) {
            ShowError("Cannot create shared profiles folder " + ProfilePath, 1);
        }
    }
}

int TGame::SetPriority() {
    // FullScreenWanted picks between the two pairs of priorities read from the settings.
    if (FullScreenWanted()) {
        platform::SetProcessPriority(FullScreenProcess, FullScreenThread);
    } else {
        platform::SetProcessPriority(WindowedProcess, WindowedThread);
    }
    return 0;
}

int TGame::TakeScreenshot() {
    // GrabBackBuffer fills w and h with the size of the pixels it returns.
    int w = 0, h = 0;
    const auto pixels = platform::GrabBackBuffer(w, h);
    const platform::DateTime now = platform::Now();
    // The year comes first, then month and day, each padded to two digits; after them hour, minute
    // and second run together, so 9:03:05 gives "090305".
    const std::string name = std::to_string(now.year) + "-" + TwoDigits(now.month) + "-" +
                             TwoDigits(now.day) + " " + TwoDigits(now.hour) +
                             TwoDigits(now.minute) + TwoDigits(now.second) + " screenshot.png";
    const std::string folder = UseCorrectPath ? SubPath : std::string("./");
    platform::WritePNG(folder + name, w, h, pixels.data());
    // Keys held across the save are flushed, and the timer is restarted with Retime after the
    // write.
    FlushKeys();
    Retime(false);
    return 0;
}
