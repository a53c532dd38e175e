/*
 * Tests the settings file: its 22 keys written in a fixed order with CRLF endings, how values are
 * read and written back, the number parser, crash recovery driven by the clean-exit and
 * changed-settings marker files, the error log, clearing of stale temporaries, and the refusal of
 * links, pipes, devices, folders and oversized files at settings, defaults and profile paths. The
 * fixture resets the framework and points Game's SubPath, settings name and data prefix at a fresh
 * per-test folder. LoadSettings runs the start-up order IniFill, Ini.Load, IniExtract, which ends
 * with the values in Game's fields.
 */
#include "Game.h"

#include "ErrorReport.h"
#include "IniFile.h"
#include "System.h"
#include "platform/Files.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// What a first start writes, in order; index 5 is MUSIC VOLUME, which the recovery tests set to 90
// in data/Default.ini to tell those defaults from the built-in 100.
const std::vector<std::string> kDefaultLines = {
    "FULL SCREEN=0",
    "SOUND=1",
    "MUSIC=1",
    "SPEECH=1",
    "SOUND VOLUME=100",
    "MUSIC VOLUME=100",
    "SPEECH VOLUME=100",
    "FADE=1",
    "PARTICLES=80",
    "PORTAL SPLASH=0",
    "PORTAL SPLASH2=0",
    "INTRO=0",
    "VSYNC=1",
    "DRIVER=0",
    "SOUND DRIVER=Trevanmix",
    "FULL SCREEN PROCESS PRIORITY=0",
    "FULL SCREEN THREAD PRIORITY=0",
    "WINDOWED PROCESS PRIORITY=0",
    "WINDOWED THREAD PRIORITY=0",
    "PROFILE NAME=",
    "REGION=0",
    "SUB-REGION=0",
};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFramework();
        dir_ = std::filesystem::path(platform::SharedDataRoot()) /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Game->SubPath = dir_.string() + "/";
        Game->Ini.FileName = Game->SubPath + "pelmora";
        // DataPrefix equals SubPath, so data/Default.ini is looked up inside the test folder.
        Game->DataPrefix = Game->SubPath;
    }

    // Ini.FileName has no extension; the file on disk has ".ini" added.
    std::string Settings() const { return Game->SubPath + "pelmora.ini"; }

    void WriteSettings(const std::string& bytes) const {
        ASSERT_TRUE(platform::WriteFile(Settings(), bytes));
    }

    std::string ReadSettings() const {
        std::string bytes;
        platform::ReadFile(Settings(), bytes);
        return bytes;
    }

    // Loads the settings file into the fields, as start-up does.
    void LoadSettings() {
        Game->IniFill();
        Game->Ini.Load();
        Game->IniExtract();
    }

    std::filesystem::path dir_;
};

// Builds the exact bytes of a saved file: every line, the last one included, ends in CRLF.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

TEST_F(SettingsTest, MissingFileIsWrittenWithTheTwentyTwoDefaultsInOrder) {
    LoadSettings();
    EXPECT_EQ(ReadSettings(), Joined(kDefaultLines));
}

// Each case starts from a fresh framework and one file, and the loaded file is always rewritten,
// so the expected line is looked for in the rewrite. Names match in any case, a name padded with
// blanks is not a key (the default 100 stays), later lines override earlier ones, values keep
// their blanks, bare LF ends are read, and no range is enforced.
TEST_F(SettingsTest, ReadRules) {
    struct Case {
        const char* what;
        std::string file;
        std::string key;
        std::string expectedLine;
    };
    const Case cases[] = {
        {"lower-case names", "music volume=40\r\n", "MUSIC VOLUME", "MUSIC VOLUME=40"},
        {"blanks around = are not recognised", "MUSIC VOLUME = 40\r\n", "MUSIC VOLUME",
         "MUSIC VOLUME=100"},
        {"a line without = is ignored", "PROFILE NAME=Anna\r\nPROFILE NAME\r\n", "PROFILE NAME",
         "PROFILE NAME=Anna"},
        {"a later duplicate wins", "FADE=0\r\nFADE=1\r\nFADE=0\r\n", "FADE", "FADE=0"},
        {"values keep their blanks", "PROFILE NAME= Anna \r\n", "PROFILE NAME",
         "PROFILE NAME= Anna "},
        {"LF line ends read too", "SOUND=0\nMUSIC=0\n", "SOUND", "SOUND=0"},
        {"an out-of-range value is kept", "FULL SCREEN=2\r\n", "FULL SCREEN", "FULL SCREEN=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFramework();
        // The paths are set again after the reset, as SetUp does.
        Game->SubPath = dir_.string() + "/";
        Game->Ini.FileName = Game->SubPath + "pelmora";
        WriteSettings(c.file);
        LoadSettings();
        const std::string written = ReadSettings();
        EXPECT_NE(written.find(c.expectedLine + "\r\n"), std::string::npos) << written;
        // The rewrite is always the 22 keys in their order.
        std::vector<std::string> lines;
        platform::ReadLines(Settings(), lines);
        ASSERT_EQ(lines.size(), kDefaultLines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].substr(0, lines[i].find('=')),
                      kDefaultLines[i].substr(0, kDefaultLines[i].find('=')));
        }
    }
}

// A key outside the 22 is dropped when the file is rewritten; a known key beside it still applies.
TEST_F(SettingsTest, UnknownKeysAreDroppedAtTheNextSave) {
    WriteSettings("EXTRA=1\r\nSOUND=0\r\n");
    LoadSettings();
    EXPECT_EQ(ReadSettings().find("EXTRA"), std::string::npos);
    EXPECT_EQ(Game->Sound, 0);
}

// IniToInt skips leading blanks, takes a sign, reads $ as hex and % as binary, and stops at the
// first character that does not fit: "%102" reads binary 10, which is 2, and "12abc" reads 12. No
// digits gives 0, and an overflow clamps to 2147483647.
TEST_F(SettingsTest, NumbersAsTheSettingsReaderReadsThem) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"42", 42},
        {"  42", 42},
        {"-7", -7},
        {"+3", 3},
        {"$1F", 31},
        {"$ff", 255},
        {"%101", 5},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"%102", 2},
        {"-$10", -16},
        {"99999999999", 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(IniToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(SettingsTest, ExtractSetsEveryField) {
    // Every key gets a value other than its default, so each field shows its own mapping; the sums
    // check several fields at once.
    WriteSettings(
        "FULL SCREEN=1\r\nSOUND=0\r\nMUSIC=0\r\nSPEECH=0\r\nSOUND VOLUME=10\r\n"
        "MUSIC VOLUME=20\r\nSPEECH VOLUME=30\r\nFADE=0\r\nPARTICLES=50\r\nPORTAL SPLASH=1\r\n"
        "PORTAL SPLASH2=1\r\nINTRO=1\r\nVSYNC=0\r\nDRIVER=1\r\nSOUND DRIVER=None\r\n"
        "FULL SCREEN PROCESS PRIORITY=1\r\nFULL SCREEN THREAD PRIORITY=2\r\n"
        "WINDOWED PROCESS PRIORITY=3\r\nWINDOWED THREAD PRIORITY=4\r\nPROFILE NAME=Anna\r\n"
        "REGION=5\r\nSUB-REGION=6\r\n");
    LoadSettings();
    const TGame& g = *Game;
    EXPECT_EQ(g.FullScreen, 1);
    EXPECT_EQ(g.Sound + g.Music + g.Speech, 0);
    EXPECT_EQ(g.SoundVolume, 10);
    EXPECT_EQ(g.MusicVolume, 20);
    EXPECT_EQ(g.SpeechVolume, 30);
    EXPECT_EQ(g.Fade, 0);
    EXPECT_EQ(g.Particles, 50);
    EXPECT_EQ(g.PortalSplash + g.PortalSplash2 + g.IntroShow, 3);
    EXPECT_EQ(g.VSync, 0);
    EXPECT_EQ(g.Driver, 1);
    EXPECT_EQ(g.SoundDriver, "None");
    EXPECT_EQ(g.FullScreenProcess, 1);
    EXPECT_EQ(g.FullScreenThread, 2);
    EXPECT_EQ(g.WindowedProcess, 3);
    EXPECT_EQ(g.WindowedThread, 4);
    EXPECT_EQ(g.ProfileName, "Anna");
    EXPECT_EQ(g.Region, 5);
    EXPECT_EQ(g.SubRegion, 6);
}

// Pause with Paused set turns Music off in memory, yet IniUpdate(1) still writes MUSIC=1 and
// SPEECH=1, so a pause is not saved as the player's choice.
TEST_F(SettingsTest, PauseDoesNotRecordMusicAsSwitchedOff) {
    LoadSettings();
    Game->MusicRestart = 0;
    Game->Paused = 1;
    Game->Pause();
    EXPECT_EQ(Game->Music, 0);
    Game->IniUpdate(1);
    EXPECT_NE(ReadSettings().find("MUSIC=1\r\n"), std::string::npos);
    EXPECT_NE(ReadSettings().find("SPEECH=1\r\n"), std::string::npos);
}

// IniUpdate(0) never marks a change, and IniUpdate(1) creates inichanged.dat only when a value
// differs from the file. The conditional guarantees MusicVolume really changes, whatever it loaded
// as.
TEST_F(SettingsTest, UpdateMarksARealChangeOnly) {
    LoadSettings();
    Game->IniUpdate(0);
    EXPECT_FALSE(platform::FileExists(Game->SubPath + "inichanged.dat"));
    // Writing back the values it already has is no change.
    Game->IniUpdate(1);
    EXPECT_FALSE(platform::FileExists(Game->SubPath + "inichanged.dat"));
    Game->MusicVolume = Game->MusicVolume == 40 ? 50 : 40;
    Game->IniUpdate(1);
    EXPECT_TRUE(platform::FileExists(Game->SubPath + "inichanged.dat"));
}

// CheckGoodExit deletes both markers in every case. Defaults come back only when GoodExit.dat is
// missing and inichanged.dat exists: a clean exit or a crash without a change keeps the file. A
// restore takes data/Default.ini's values (music volume 90), or without it the built-in ones
// (100), and VSYNC returns to 1, while PROFILE NAME stays Anna every time.
TEST_F(SettingsTest, CrashRecovery) {
    struct Case {
        const char* what;
        bool goodExit;
        bool changed;
        bool defaultFile;
        bool expectRestore;
    };
    const Case cases[] = {
        {"clean exit", true, true, true, false},
        {"first run", false, false, true, false},
        {"crash without a change", false, false, false, false},
        {"crash after a change", false, true, true, true},
        {"crash after a change, no default file", false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFramework();
        Game->SubPath = dir_.string() + "/";
        Game->Ini.FileName = Game->SubPath + "pelmora";
        Game->DataPrefix = Game->SubPath;
        // data is removed so only cases with defaultFile see a Default.ini.
        std::filesystem::remove_all(dir_ / "data");
        WriteSettings("VSYNC=0\r\nPROFILE NAME=Anna\r\nMUSIC VOLUME=7\r\n");
        platform::DeleteFile(Game->SubPath + "GoodExit.dat");
        platform::DeleteFile(Game->SubPath + "inichanged.dat");
        if (c.goodExit) platform::TouchFile(Game->SubPath + "GoodExit.dat");
        if (c.changed) platform::TouchFile(Game->SubPath + "inichanged.dat");
        if (c.defaultFile) {
            platform::CreateFolders(Game->SubPath + "data");
            auto defaults = kDefaultLines;
            defaults[5] = "MUSIC VOLUME=90";
            platform::WriteLines(Game->SubPath + "data/Default.ini", defaults);
        }
        Game->CheckGoodExit();
        EXPECT_FALSE(platform::FileExists(Game->SubPath + "GoodExit.dat"));
        EXPECT_FALSE(platform::FileExists(Game->SubPath + "inichanged.dat"));
        // A restore is detected through the last message shown, which must be exactly the restore
        // notice.
        const bool restored = !ErrorMessagesShown.empty() &&
                              ErrorMessagesShown.back() == "Default ini file restored!";
        EXPECT_EQ(restored, c.expectRestore);
        LoadSettings();
        EXPECT_EQ(Game->ProfileName, "Anna");
        if (c.expectRestore) {
            EXPECT_EQ(Game->VSync, 1);
            EXPECT_EQ(Game->MusicVolume, c.defaultFile ? 90 : 100);
        } else {
            EXPECT_EQ(Game->VSync, 0);
            EXPECT_EQ(Game->MusicVolume, 7);
        }
    }
}

// IniReadValue matches keys in any case, splits at the first = so B's value keeps its own =, and
// returns empty for a missing key or file. IniCopyReplacing returns 1 after copying the lines with
// the matching key's line rewritten, key in capitals; with no source it returns 0.
TEST_F(SettingsTest, ReadValueAndCopyReplacing) {
    const std::string src = Game->SubPath + "src.ini";
    const std::string dst = Game->SubPath + "dst.ini";
    platform::WriteLines(src, {"A=1", "profile name=Old", "B=x=y"});
    EXPECT_EQ(IniReadValue(src, "Profile Name"), "Old");
    EXPECT_EQ(IniReadValue(src, "b"), "x=y");
    EXPECT_EQ(IniReadValue(src, "missing"), "");
    EXPECT_EQ(IniReadValue(Game->SubPath + "nothing.ini", "A"), "");
    EXPECT_EQ(IniCopyReplacing(src, dst, "profile name", "Anna"), 1);
    std::vector<std::string> lines;
    platform::ReadLines(dst, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"A=1", "PROFILE NAME=Anna", "B=x=y"}));
    EXPECT_EQ(IniCopyReplacing(Game->SubPath + "nothing.ini", dst, "A", "2"), 0);
}

// Each WriteErrorLog replaces the log: a date line and a time line of fixed widths, then only the
// latest message.
TEST_F(SettingsTest, ErrorLogHoldsTheLastErrorOnly) {
    ErrorLogFolder = Game->SubPath;
    WriteErrorLog("first");
    WriteErrorLog("second");
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadLines(Game->SubPath + "ErrorLog.txt", lines));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Date: ", 0), 0u);
    EXPECT_EQ(lines[0].size(), std::string("Date: 07 Mar 2012").size());
    EXPECT_EQ(lines[1].rfind("Time: ", 0), 0u);
    EXPECT_EQ(lines[1].size(), std::string("Time: 12:00:00").size());
    EXPECT_EQ(lines[2], "second");
}

// A file of the user's outside the data folder, and links to it planted at
// every file the settings code writes: none is written through.
TEST_F(SettingsTest, PlantedLinksAreNeverWrittenThrough) {
    // After loading, saving, marking a clean exit and logging through these links, the outside
    // file still reads "precious" and the settings path is a regular file holding the defaults.
    const std::filesystem::path outside = dir_ / "outside.txt";
    ASSERT_TRUE(platform::WriteFile(outside.string(), "precious"));
    for (const char* name : {"pelmora.ini", "pelmora.ini.tmp", "inichanged.dat",
                             "inichanged.dat.tmp", "GoodExit.dat.tmp", "ErrorLog.txt"})
        std::filesystem::create_symlink(outside, dir_ / name);
    ErrorLogFolder = Game->SubPath;
    LoadSettings();
    Game->IniUpdate(1);
    // MakeGoodExit is static and uses Game's current SubPath.
    TGame::MakeGoodExit();
    WriteErrorLog("an error");
    std::string bytes;
    ASSERT_TRUE(platform::ReadFile(outside.string(), bytes));
    EXPECT_EQ(bytes, "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(Settings()));
    EXPECT_NE(ReadSettings().find("VSYNC=1\r\n"), std::string::npos);
    EXPECT_TRUE(platform::FileExists(Game->SubPath + "GoodExit.dat"));
}

// The settings are replaced in one step, never rewritten in place: a run
// killed in the middle of a save leaves the old file whole.
TEST_F(SettingsTest, SaveReplacesTheFileInOneStep) {
    WriteSettings("VSYNC=0\r\n");
    LoadSettings();
    // The stream is opened on the old file before the save; reading it afterwards still yields the
    // old text, which on POSIX holds when the save put a new file at the name instead of rewriting
    // the opened one. The old text already starts with FULL SCREEN because LoadSettings rewrote it
    // in full.
    std::ifstream before(Settings(), std::ios::binary);
    Game->VSync = 1;
    Game->IniUpdate(1);
    const std::string old(std::istreambuf_iterator<char>(before), {});
    EXPECT_EQ(old.rfind("FULL SCREEN=0\r\n", 0), 0u);
    EXPECT_NE(old.find("VSYNC=0\r\n"), std::string::npos);
    EXPECT_NE(ReadSettings().find("VSYNC=1\r\n"), std::string::npos);
    EXPECT_FALSE(platform::FileExists(Settings() + ".tmp"));
}

// Whatever a kill during a save left at a temporary name goes at start, a
// file, a link, a pipe or an empty folder alike; everything else, the
// player's own files and a folder holding something included, stays.
TEST_F(SettingsTest, StaleTemporariesOfAnyKindAreRemovedAtStart) {
    // Stale entries are the settings' and markers' ".tmp" names and a valid profile name plus
    // ".dat.tmp", of any kind: regular file, dangling link, FIFO, empty folder, link to a folder.
    // A ".tmp" of another name, a hidden profile name and a folder with content are kept.
    Game->ProfilePath = Game->SubPath + "profiles/";
    platform::CreateFolder(Game->ProfilePath);
    const std::vector<std::string> stale = {
        "pelmora.ini.tmp",       "GoodExit.dat.tmp",           "inichanged.dat.tmp",
        "profiles/Anna.dat.tmp", "profiles/Bob Smith.dat.tmp", "profiles/Cleo.dat.tmp",
        "profiles/Dana.dat.tmp"};
    const std::vector<std::string> kept = {
        "profiles/Anna.dat", "profiles/notes.tmp", "profiles/.hidden.dat.tmp",
        "profiles/x.tmp",    "other.ini.tmp",      "profiles/Full.dat.tmp/inside"};
    for (const auto& name : kept) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        ASSERT_TRUE(platform::WriteFile(Game->SubPath + name, "mine"));
    }
    // The first three stale names are plain files; the next four are made below as other kinds.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(platform::WriteFile(Game->SubPath + stale[static_cast<size_t>(i)], "cut"));
    std::filesystem::create_directory(dir_ / stale[3]);
    std::filesystem::create_symlink(dir_ / "nowhere", dir_ / stale[4]);
    ASSERT_EQ(mkfifo((dir_ / stale[5]).c_str(), 0600), 0);
    // A link to the profiles folder itself: only the link may go.
    std::filesystem::create_symlink(dir_ / "profiles", dir_ / stale[6]);
    Game->RemoveStaleTemporaries();
    for (const auto& name : stale) {
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir_ / name))) << name;
    }
    for (const auto& name : kept) EXPECT_TRUE(platform::FileExists(Game->SubPath + name)) << name;
    // A link to a folder went, not the folder.
    EXPECT_TRUE(platform::FolderExists(Game->ProfilePath));
}

// Start-up clears a stale temporary before its first write of the
// settings, so a folder left at the settings' temporary name stops nothing;
// one that cannot be cleared is named in the save's error.
TEST_F(SettingsTest, AFolderAtTheTemporaryNameIsClearedOrNamed) {
    Game->ProfilePath = Game->SubPath + "profiles/";
    // An empty folder at the settings' temporary name is removed by CheckGoodExit, so IniLoad
    // returns 0 and writes the defaults; one holding something stays, and Ini.Save throws
    // TRaisedError naming it.
    std::filesystem::create_directory(dir_ / "pelmora.ini.tmp");
    Game->CheckGoodExit();
    Game->IniFill();
    EXPECT_EQ(Game->IniLoad(), 0);
    EXPECT_EQ(ReadSettings(), Joined(kDefaultLines));

    std::filesystem::create_directories(dir_ / "pelmora.ini.tmp" / "kept");
    Game->CheckGoodExit();
    try {
        Game->Ini.Save();
        ADD_FAILURE() << "the save did not fail";
    } catch (const TRaisedError& e) {
        EXPECT_EQ(std::string(e.what()), "Failed to save file " + Settings() + ": a folder " +
                                             Settings() + ".tmp is in the way (remove it)");
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "pelmora.ini.tmp" / "kept"));
}

// A settings file that gives no setting (empty, random bytes, no line
// naming a setting, not a file) is replaced with the defaults of a first
// start, data/Default.ini's, and that is said once on standard error and
// in the error log. A file with one setting in it is the player's: read
// without a word.
TEST_F(SettingsTest, ASettingsFileThatGivesNoSettingIsReplacedAndThatIsSaid) {
    // A file with no recognised key=value line is replaced from data/Default.ini, and the message
    // appears once on standard error and as the log's last line. A file with one known setting
    // keeps it (40) silently; a missing file is a first start, also silent; a folder makes the
    // save throw.
    ErrorLogFolder = Game->SubPath;
    platform::CreateFolders(Game->SubPath + "data");
    auto defaults = kDefaultLines;
    defaults[5] = "MUSIC VOLUME=90";
    ASSERT_TRUE(platform::WriteLines(Game->SubPath + "data/Default.ini", defaults));
    std::string random;
    uint32_t state = 99;
    // A linear congruential step from a fixed seed gives the same 3000 bytes on every run, each
    // taken from the top byte of the state.
    for (int i = 0; i < 3000; ++i) {
        state = state * 1103515245u + 12345u;
        random += static_cast<char>(state >> 24);
    }
    struct Case {
        const char* what;
        std::string bytes;
        bool replaced;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"random bytes", random, true},
        {"only unknown names", "COLOUR=3\r\nNAME=x\r\n", true},
        {"names without values", "MUSIC VOLUME\r\nSOUND\r\n", true},
        {"a folder", "", false},
        {"one setting", "garbage\r\nMUSIC VOLUME=40\r\n\x01\x02\r\n", false},
        {"no file: a first start", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Settings());
        platform::DeleteFile(Game->SubPath + "ErrorLog.txt");
        // The folder case is planted here and handled apart below, because IniLoad throws for it.
        if (std::string(c.what) == "a folder") {
            std::filesystem::create_directory(Settings());
        } else if (std::string(c.what) != "no file: a first start") {
            WriteSettings(c.bytes);
        }
        testing::internal::CaptureStderr();
        Game->IniFill();
        if (std::string(c.what) == "a folder") {
            // A folder cannot be replaced: the save says so.
            try {
                Game->IniLoad();
                ADD_FAILURE() << "a folder was taken for the settings file";
            } catch (const TRaisedError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Failed to save file " + Settings() + ": a folder has its name");
            }
            testing::internal::GetCapturedStderr();
            std::filesystem::remove_all(Settings());
            continue;
        }
        Game->IniLoad();
        const std::string err = testing::internal::GetCapturedStderr();
        Game->IniExtract();
        const std::string message = "The settings file " + Settings() +
                                    " could not be read; the default settings replace it.";
        std::vector<std::string> log;
        if (c.replaced) {
            EXPECT_EQ(err, "Pelmora: " + message + "\n");
            ASSERT_TRUE(platform::ReadLines(Game->SubPath + "ErrorLog.txt", log));
            EXPECT_EQ(log.back(), message);
            EXPECT_EQ(ReadSettings(), Joined(defaults));
        } else {
            EXPECT_EQ(err, "");
            EXPECT_FALSE(platform::FileExists(Game->SubPath + "ErrorLog.txt"));
        }
        // Every case but the one-setting file ends with Default.ini's 90, the first start
        // included.
        EXPECT_EQ(Game->MusicVolume, std::string(c.what) == "one setting" ? 40 : 90);
    }
}

// An error that reaches the crash handler is logged, and the run is not
// marked as ended in order, so the next start treats it as the crash it was.
TEST_F(SettingsTest, FatalErrorIsLoggedAndLeavesNoCleanExitMarker) {
    // ReportFatalError logs the message, and MakeGoodExit afterwards writes no marker; after
    // ResetFramework the marker is written again.
    ErrorLogFolder = Game->SubPath;
    ReportFatalError("(7) std::bad_alloc");
    TGame::MakeGoodExit();
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadLines(Game->SubPath + "ErrorLog.txt", lines));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "(7) std::bad_alloc");
    EXPECT_FALSE(platform::FileExists(Game->SubPath + "GoodExit.dat"));
    // A new run starts clean again.
    ResetFramework();
    Game->SubPath = dir_.string() + "/";
    TGame::MakeGoodExit();
    EXPECT_TRUE(platform::FileExists(Game->SubPath + "GoodExit.dat"));
}

// AddSlash appends "/" unless the path already ends in "/" or a backslash, so an empty path
// becomes "/". SetSubPathWrapper places the folder under the shared data root and derives
// ProfilePath from it. InitFolders creates nested folders that grant others no permission at all.
TEST_F(SettingsTest, FoldersEndInASlashAndStayPrivate) {
    EXPECT_EQ(AddSlash("a"), "a/");
    EXPECT_EQ(AddSlash("a/"), "a/");
    EXPECT_EQ(AddSlash("a\\"), "a\\");
    EXPECT_EQ(AddSlash(""), "/");
    Game->DataPrefix = "";
    Game->SetSubPathWrapper("Corvenna/Pelmora");
    EXPECT_EQ(Game->SubPath, platform::SharedDataRoot() + "Corvenna/Pelmora/");
    EXPECT_EQ(Game->ProfilePath, Game->SubPath + "profiles/");
    EXPECT_EQ(Game->ImagePath, "Data/graphics/");
    Game->SubPath = dir_.string() + "/new/deeper/";
    Game->ProfilePath = Game->SubPath + "profiles/";
    Game->InitFolders();
    Game->InitProfilesFolder();
    const auto perms = std::filesystem::status(Game->SubPath).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::others_all, std::filesystem::perms::none);
    EXPECT_TRUE(platform::FolderExists(Game->ProfilePath));
}

// The default settings are read only from a regular file of a settings
// file's size: a named pipe (which would block start-up for ever), a
// device that never ends, a folder or a huge sparse file is refused at
// once, named with the reason on standard error, and the built-in defaults
// are used; the crash recovery that restores the defaults does the same.
TEST_F(SettingsTest, DefaultSettingsAreReadOnlyFromARegularFileOfTheirSize) {
    // Each case plants one object at data/Default.ini; ReadDefaultSettings returns false at once,
    // leaves bytes empty and writes a one-line reason to standard error.
    const std::string defaults = Game->SubPath + "data/Default.ini";
    struct Case {
        const char* label;
        std::function<void()> plant;
        const char* why;
    };
    const Case cases[] = {
        {"named pipe", [&] { ASSERT_EQ(::mkfifo(defaults.c_str(), 0600), 0); },
         "is a named pipe, not a regular file"},
        {"endless device", [&] { std::filesystem::create_symlink("/dev/zero", defaults); },
         "is a device, not a regular file"},
        {"folder", [&] { std::filesystem::create_directory(defaults); },
         "is a folder, not a regular file"},
        {"sparse file",
         [&] {
             std::ofstream big(defaults, std::ios::binary);
             // 2 << 30 is 2 GiB, so one byte written there makes a sparse file far past the 1 MB
             // limit without writing the gap.
             big.seekp(std::streamoff{2} << 30);
             big.put('x');
         },
         "is larger than 1 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ResetFramework();
        Game->SubPath = dir_.string() + "/";
        Game->Ini.FileName = Game->SubPath + "pelmora";
        Game->DataPrefix = Game->SubPath;
        std::filesystem::remove_all(dir_ / "data");
        std::filesystem::create_directories(dir_ / "data");
        c.plant();
        const std::string expected =
            "The default settings " + defaults + " " + c.why + ": the built-in defaults are used\n";
        std::string bytes;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Game->ReadDefaultSettings(bytes));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected);
        EXPECT_TRUE(bytes.empty());

        // A crash after a change restores the built-in defaults.
        WriteSettings("VSYNC=0\r\nPROFILE NAME=Anna\r\n");
        platform::TouchFile(Game->SubPath + "inichanged.dat");
        ::testing::internal::CaptureStderr();
        Game->CheckGoodExit();
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(expected), std::string::npos);
        LoadSettings();
        EXPECT_EQ(Game->VSync, 1);
        EXPECT_EQ(Game->ProfileName, "Anna");
        std::filesystem::remove_all(dir_ / "data");
    }
}

// The error log is replaced, never written where it is: a hard link to a
// file elsewhere planted at its name leaves that file as it was.
TEST_F(SettingsTest, ErrorLogIsNeverWrittenThroughAHardLink) {
    // A hard link shares the outside file's data, so a write in place would change it; afterwards
    // the log has three lines ending in the new message, and the outside file is unchanged.
    const std::filesystem::path outside = dir_ / "elsewhere" / "precious.txt";
    std::filesystem::create_directories(outside.parent_path());
    ASSERT_TRUE(platform::WriteFile(outside.string(), "precious"));
    std::filesystem::create_hard_link(outside, dir_ / "ErrorLog.txt");
    ErrorLogFolder = Game->SubPath;
    WriteErrorLog("an error");
    std::string bytes;
    ASSERT_TRUE(platform::ReadFile(outside.string(), bytes));
    EXPECT_EQ(bytes, "precious");
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadLines(Game->SubPath + "ErrorLog.txt", lines));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "an error");
}

// The profiles folder is never followed to another place: start-up stops
// with a message that says what to do, before anything is written there.
TEST_F(SettingsTest, AProfilesFolderThatIsALinkIsRefused) {
    // For a link to a real folder and for a dangling one, InitProfilesFolder shows one message and
    // throws TRaisedError. The temporary left in the linked folder survives, so the
    // stale-temporary clearing did not follow the link, and nothing is created at the dangling
    // target.
    const std::filesystem::path elsewhere = dir_ / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    ASSERT_TRUE(platform::WriteFile((elsewhere / "Anna.dat.tmp").string(), "not ours"));
    Game->ProfilePath = Game->SubPath + "profiles/";
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling" : "to a folder");
        std::filesystem::remove(dir_ / "profiles");
        std::filesystem::create_directory_symlink(dangling ? dir_ / "nowhere" : elsewhere,
                                                  dir_ / "profiles");
        ErrorMessagesShown.clear();
        EXPECT_THROW(Game->InitProfilesFolder(), TRaisedError);
        ASSERT_EQ(ErrorMessagesShown.size(), 1u);
        EXPECT_EQ(ErrorMessagesShown.back(),
                  "The profiles folder " + Game->SubPath +
                      "profiles is a link to another place, and the game keeps its players only "
                      "in a folder of its own: put a folder of that name in place of the link "
                      "(with the profiles moved into it) and start again");
        EXPECT_TRUE(platform::FileExists((elsewhere / "Anna.dat.tmp").string()));
        EXPECT_FALSE(std::filesystem::exists(dir_ / "nowhere"));
    }
}

TEST_F(SettingsTest, DirectXVersionTable) {
    // DirectXVersionFromRegistry turns a registry version string into a release name and returns
    // empty for an unknown one; DirectXVersionOK returns 1 here.
    EXPECT_EQ(DirectXVersionFromRegistry("4.09.00.0904"), "9.0c");
    EXPECT_EQ(DirectXVersionFromRegistry("4.06.02.0436"), "6.0");
    EXPECT_EQ(DirectXVersionFromRegistry("4.07.00.0716"), "7.0a");
    EXPECT_EQ(DirectXVersionFromRegistry("unknown"), "");
    // A system without the registry value passes the check.
    EXPECT_EQ(DirectXVersionOK(), 1);
}

} // namespace
