/*
 * Tests the player profile record: its file layout, how Load treats short, missing, refused and
 * non-regular files, saving through a temporary name, hint marking, and the rules for names,
 * listing and sign-in. The fixture gives every test a fresh framework and an empty profiles folder
 * under the shared data root, points Game's paths at it, and deletes it afterwards. Helpers read a
 * saved file's bytes and decode its 32-bit fields, so tests can check exact offsets. Filled builds
 * a profile whose fields all differ from Init's defaults, and ExpectSameRecord compares every
 * stored field.
 */
#include "Profile.h"

#include "Game.h"
#include "platform/Files.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets its own shared data folder with an empty profiles folder
// and a settings file there.
class ProfileTest : public ::testing::Test {
protected:
    // ResetFramework and ResetProfiles run first so that no Game state or signed-in profile from
    // an earlier test carries over; the folder is named after the test, so no two tests share
    // files.
    void SetUp() override {
        ResetFramework();
        ResetProfiles();
        root_ = fs::path(platform::SharedDataRoot()) / "profile-tests" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears anything a previous aborted run of the same test left behind before the profiles
        // folder is made anew.
        fs::remove_all(root_);
        fs::create_directories(root_ / "profiles");
        // SubPath must end in a slash because ProfilePath and the settings name are built onto it
        // by plain concatenation.
        Game->SubPath = root_.string() + "/";
        Game->ProfilePath = Game->SubPath + "profiles/";
        // The settings name has no extension; the file on disk is read back with .ini added, as
        // the CreateProfile test shows.
        Game->Ini.FileName = Game->SubPath + "pelmora";
    }
    void TearDown() override {
        // Drops any signed-in profile, then deletes this test's whole folder.
        ResetProfiles();
        fs::remove_all(root_);
    }

    std::string Path(const std::string& file) const { return Game->ProfilePath + file; }
    // Reads a whole profile file for byte-level checks; the read's own result is not checked here.
    std::string Bytes(const std::string& file) const {
        std::string bytes;
        platform::ReadFile(Path(file), bytes);
        return bytes;
    }
    // Decodes four bytes, least significant first: bytes 04 00 00 00 give 4. Each byte goes
    // through unsigned char so a high byte such as 0xFF is not sign-extended into the upper bits.
    // The caller must make sure offset + 4 is within the string.
    static uint32_t IntAt(const std::string& bytes, size_t offset) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) {
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
        }
        return v;
    }
    // Every file under the shared data folder, as paths relative to it.
    std::vector<std::string> FilesUnderRoot() const {
        std::vector<std::string> files;
        // Walks from the parent of root_, so files beside this test's folder count too; those
        // paths come out relative to root_ starting with "../", which lets a test see a write that
        // escaped the folder.
        for (const auto& e : fs::recursive_directory_iterator(root_.parent_path())) {
            if (e.is_regular_file()) files.push_back(fs::relative(e.path(), root_).string());
        }
        return files;
    }

    // This test's folder: the shared data root, then profile-tests, then the test's name.
    fs::path root_;
};

// Every field gets a value unlike Init's default, and Lives and Kills get the int32_t limits so
// the addend arithmetic in the file must wrap. -2147483647 - 1 is spelled that way because
// 2147483648 does not fit an int literal. Hints 0, 57 and 99 are the first, a middle and the last
// slot that ShowHint accepts.
TProfile Filled(const std::string& name) {
    TProfile p;
    p.Init(name);
    p.CurrentLevel = 4;
    p.LockedLevel = -7;
    p.Score = 123456;
    p.Lives = 0x7FFFFFFF;
    p.Kills = -2147483647 - 1;
    p.TimeTaken = 98.25;
    p.Difficulty = 2;
    p.TipsFlag = 0;
    p.InstructionsFlag = 1;
    p.HintsShown[0] = 1;
    p.HintsShown[57] = 1;
    p.HintsShown[99] = 3;
    return p;
}

// Name is not compared: the file holds no name, and callers set Name before Load.
void ExpectSameRecord(const TProfile& a, const TProfile& b) {
    EXPECT_EQ(a.CurrentLevel, b.CurrentLevel);
    EXPECT_EQ(a.LockedLevel, b.LockedLevel);
    EXPECT_EQ(a.Score, b.Score);
    EXPECT_EQ(a.Lives, b.Lives);
    EXPECT_EQ(a.Kills, b.Kills);
    EXPECT_EQ(a.TimeTaken, b.TimeTaken);
    EXPECT_EQ(a.Difficulty, b.Difficulty);
    EXPECT_EQ(a.TipsFlag, b.TipsFlag);
    EXPECT_EQ(a.InstructionsFlag, b.InstructionsFlag);
    EXPECT_EQ(a.HintsShown, b.HintsShown);
}

// A default-built profile is nameless with these fields zero; only Init gives the new-player
// values. HintsSet(1) marks slots (seen at index 42) and ClearHints zeroes every one.
TEST_F(ProfileTest, NewAndInitialisedValues) {
    const TProfile fresh;
    EXPECT_EQ(fresh.Name, "");
    EXPECT_EQ(fresh.CurrentLevel + fresh.LockedLevel + fresh.Lives + fresh.TipsFlag, 0);
    TProfile p;
    p.Init("Anna");
    EXPECT_EQ(p.Name, "Anna");
    EXPECT_EQ(p.CurrentLevel, 1);
    EXPECT_EQ(p.LockedLevel, 2);
    EXPECT_EQ(p.Score, 0);
    EXPECT_EQ(p.Lives, 3);
    EXPECT_EQ(p.Kills, 0);
    EXPECT_EQ(p.TimeTaken, 0.0);
    EXPECT_EQ(p.Difficulty, 0);
    EXPECT_EQ(p.TipsFlag, 1);
    EXPECT_EQ(p.InstructionsFlag, 1);
    p.HintsSet(1);
    EXPECT_EQ(p.HintsShown[42], 1);
    p.ClearHints();
    for (int32_t h : p.HintsShown) EXPECT_EQ(h, 0);
}

// Layout traced from the asserts: the first five int32 fields are each stored plus their own
// ADDEND constant, TimeTaken follows as a raw 8-byte double at byte 20, Difficulty, TipsFlag and
// InstructionsFlag sit unchanged at 28, 32 and 36, and hint n is at 40 + 4n.
TEST_F(ProfileTest, FileLayoutWithAddendsAndRoundTrip) {
    TProfile saved = Filled("Anna");
    ASSERT_EQ(saved.Save(), 1);
    const std::string bytes = Bytes("Anna.dat");
    ASSERT_EQ(bytes.size(), TProfile::BASE_RECORD_SIZE);
    EXPECT_EQ(IntAt(bytes, 0), 4u + TProfile::ADDEND_CURRENTLEVEL);
    // -7 as uint32_t is 0xFFFFFFF9, so the expected value wraps modulo 2^32 once the addend is
    // added.
    EXPECT_EQ(IntAt(bytes, 4), static_cast<uint32_t>(-7) + TProfile::ADDEND_LOCKEDLEVEL);
    EXPECT_EQ(IntAt(bytes, 8), 123456u + TProfile::ADDEND_SCORE);
    EXPECT_EQ(IntAt(bytes, 12), 0x7FFFFFFFu + TProfile::ADDEND_LIVES);
    // Kills is INT32_MIN, whose bits are 0x80000000.
    EXPECT_EQ(IntAt(bytes, 16), 0x80000000u + TProfile::ADDEND_KILLS);
    double t = 0;
    // memcpy copies the double's bytes out without an unaligned, type-punned read.
    std::memcpy(&t, bytes.data() + 20, sizeof t);
    EXPECT_EQ(t, 98.25);
    EXPECT_EQ(IntAt(bytes, 28), 2u);
    EXPECT_EQ(IntAt(bytes, 32), 0u);
    EXPECT_EQ(IntAt(bytes, 36), 1u);
    // Hint 57 lands at 40 + 228 = 268 and hint 99 at 40 + 396 = 436.
    EXPECT_EQ(IntAt(bytes, 40 + 57 * 4), 1u);
    EXPECT_EQ(IntAt(bytes, 40 + 99 * 4), 3u);
    // A finished save leaves nothing at the temporary name.
    EXPECT_FALSE(platform::FileExists(Path("Anna.dat.tmp")));

    TProfile loaded;
    loaded.Name = "Anna";
    EXPECT_EQ(loaded.Load(), 1);
    ExpectSameRecord(loaded, saved);
}

// Load on a missing file returns 0 and writes the values already in memory as a new file instead
// of resetting them; a second Load then returns 1 and gives back the same record.
TEST_F(ProfileTest, MissingFileIsCreatedWithThePresentValues) {
    TProfile p = Filled("Bea");
    EXPECT_EQ(p.Load(), 0);
    EXPECT_EQ(Bytes("Bea.dat").size(), TProfile::BASE_RECORD_SIZE);
    TProfile again;
    again.Name = "Bea";
    EXPECT_EQ(again.Load(), 1);
    ExpectSameRecord(again, p);
}

// The full file is cut at field boundaries: 8 bytes hold two ints, 28 the five ints and the
// double, 40 all nine numbers, and 40 + 58*4 hints 0 to 57. Each profile starts from Init plus
// HintsSet(1), so the checks show Load zeroes whatever the file lacks instead of keeping the
// earlier values; even a zero-length file loads with result 1.
TEST_F(ProfileTest, ShortFileReadsZerosForWhatIsMissing) {
    const TProfile full = Filled("Cleo");
    // Saves a copy, since full is const and stays the reference.
    ASSERT_EQ(TProfile(full).Save(), 1);
    const std::string bytes = Bytes("Cleo.dat");
    struct Case {
        size_t length;
        int fields; // of the first nine numbers, how many the file holds
        int hints;
    };
    const Case cases[] = {{0, 0, 0}, {8, 2, 0}, {28, 6, 0}, {40, 9, 0}, {40 + 58 * 4, 9, 58}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        ASSERT_TRUE(platform::WriteFile(Path("Cleo.dat"), bytes.substr(0, c.length)));
        TProfile p;
        p.Init("Cleo");
        p.HintsSet(1);
        EXPECT_EQ(p.Load(), 1);
        const int32_t expected[5] = {full.CurrentLevel, full.LockedLevel, full.Score, full.Lives,
                                     full.Kills};
        const int32_t got[5] = {p.CurrentLevel, p.LockedLevel, p.Score, p.Lives, p.Kills};
        // With fields = 2, slots 0 and 1 must match Filled's values and slots 2 to 4 must be 0.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], i < c.fields ? expected[i] : 0) << i;
        // TimeTaken is the sixth number, so it appears only once fields reaches 6.
        EXPECT_EQ(p.TimeTaken, c.fields >= 6 ? full.TimeTaken : 0.0);
        EXPECT_EQ(p.InstructionsFlag, c.fields >= 9 ? full.InstructionsFlag : 0);
        EXPECT_EQ(p.HintsShown[0], c.hints > 0 ? 1 : 0);
        EXPECT_EQ(p.HintsShown[57], c.hints > 57 ? 1 : 0);
        // Hint 99 lies past every cut length, so it is always zero here.
        EXPECT_EQ(p.HintsShown[99], 0);
    }
}

// NewProfileHook runs once per TProfile::Create and installs save and load callbacks.
// SaveUserFunction's text is appended after the base record, and LoadUserFunction receives that
// tail and accepts it by returning 0.
TEST_F(ProfileTest, GameDataGoesThroughTheHooks) {
    int made = 0;
    TProfile::NewProfileHook = [&](TProfile& p) {
        ++made;
        p.SaveUserFunction = [](std::string& out) {
            out += "GAME";
            return 0;
        };
        p.LoadUserFunction = [](std::string_view in, std::string&) {
            return in == "GAME" ? 0 : -1;
        };
        return 0;
    };
    auto p = TProfile::Create("Dora");
    EXPECT_EQ(made, 1);
    ASSERT_EQ(p->Save(), 1);
    EXPECT_EQ(Bytes("Dora.dat").substr(TProfile::BASE_RECORD_SIZE), "GAME");
    EXPECT_EQ(p->Load(), 1);
    EXPECT_EQ(p->LoadFailed, 0);
}

// When LoadUserFunction returns -1, Load returns -1, sets LoadFailed and takes LastError from the
// callback; the record keeps Init's values (Score 0, not the file's 999), and Save then returns -1
// and leaves the file's bytes unchanged.
TEST_F(ProfileTest, RefusedGameDataKeepsTheFileAndTheRecord) {
    TProfile other = Filled("Eve");
    other.Score = 999;
    ASSERT_EQ(other.Save(), 1);
    const std::string before = Bytes("Eve.dat");

    TProfile p;
    p.Init("Eve");
    p.LoadUserFunction = [](std::string_view, std::string& error) {
        error = "made with other content";
        return -1;
    };
    EXPECT_EQ(p.Load(), -1);
    EXPECT_EQ(p.LoadFailed, 1);
    EXPECT_EQ(p.LastError, "made with other content");
    EXPECT_EQ(p.Score, 0);
    // Saving now would lose the save that could not be read.
    EXPECT_EQ(p.Save(), -1);
    EXPECT_EQ(Bytes("Eve.dat"), before);
    // A profile that exists but cannot be read is not replaced by Load.
    ASSERT_TRUE(fs::create_directory(Path("Fay.dat")));
    TProfile f;
    f.Init("Fay");
    EXPECT_EQ(f.Load(), -1);
    EXPECT_TRUE(platform::FolderExists(Path("Fay.dat")));
}

// Only a regular file of a profile's size is read. Anything else under a
// profile's name (a folder, a named pipe that would block start-up, a link
// to a device that never ends, a file larger than any profile) is refused
// at once with the "cannot be read" message and the reason, and kept as it
// is.
TEST_F(ProfileTest, LoadReadsOnlyARegularFileOfAProfilesSize) {
    // Four objects that are not profiles: a folder, a FIFO, a symlink to /dev/zero, and a sparse
    // file one byte larger than MAX_FILE_SIZE.
    ASSERT_TRUE(fs::create_directory(Path("Folder.dat")));
    ASSERT_EQ(::mkfifo(Path("Pipe.dat").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Path("Endless.dat"));
    {
        std::ofstream big(Path("Huge.dat"), std::ios::binary);
        // Seeking to MAX_FILE_SIZE and writing one byte gives a size of MAX_FILE_SIZE + 1 without
        // writing the gap.
        big.seekp(static_cast<std::streamoff>(TProfile::MAX_FILE_SIZE));
        big.put('x');
    }
    const std::pair<const char*, std::string> cases[] = {
        {"Folder", "it is a folder, not a regular file"},
        {"Pipe", "it is a named pipe, not a regular file"},
        {"Endless", "it is a device, not a regular file"},
        {"Huge", "it is larger than 16 MB"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        // symlink_status looks at the entry itself, so the link is recorded as a link and checked
        // unchanged after the refused Load and Save.
        const auto kind = fs::symlink_status(Path(std::string(name) + ".dat")).type();
        // The refused Load leaves the in-memory record alone, so Score keeps Filled's 123456.
        TProfile p = Filled(name);
        EXPECT_EQ(p.Load(), -1);
        EXPECT_EQ(p.LoadFailed, 1);
        EXPECT_EQ(p.LastError,
                  "The file of player " + std::string(name) + " cannot be read: " + reason + ".");
        EXPECT_EQ(p.Score, 123456);
        EXPECT_EQ(p.Save(), -1);
        EXPECT_EQ(fs::symlink_status(Path(std::string(name) + ".dat")).type(), kind);
    }
    EXPECT_EQ(fs::file_size(Path("Huge.dat")), TProfile::MAX_FILE_SIZE + 1);
    // A profile of exactly the largest size is still read.
    fs::resize_file(Path("Huge.dat"), TProfile::MAX_FILE_SIZE);
    TProfile big;
    big.Init("Huge");
    EXPECT_EQ(big.Load(), 1);
}

// A link planted at the temporary file of a save is not written through.
TEST_F(ProfileTest, SaveNeverWritesThroughAPlantedLink) {
    // A file outside the profiles folder, and a symlink to it at the name Save uses for its
    // temporary.
    const fs::path outside = root_ / "outside.txt";
    { std::ofstream(outside) << "precious"; }
    fs::create_symlink(outside, Path("Hana.dat.tmp"));
    TProfile p = Filled("Hana");
    // Save still succeeds: the outside file keeps its text, the real Hana.dat holds a full record,
    // and no entry, not even a dangling link, is left at the temporary name.
    ASSERT_EQ(p.Save(), 1);
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_EQ(Bytes("Hana.dat").size(), TProfile::BASE_RECORD_SIZE);
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path("Hana.dat.tmp"))));
}

// ShowHint(index, save) returns 1 only the first time a hint in 0..99 is marked, and with save = 1
// writes the profile at once. After the file is deleted, repeating hint 5 returns 0 and writes
// nothing; hint 6 with save = 0 is marked but not saved; -1, 100 and 1000 are refused.
TEST_F(ProfileTest, ShowHintMarksOnceAndSavesWhenAsked) {
    TProfile p;
    p.Init("Gus");
    EXPECT_EQ(p.ShowHint(5, 1), 1);
    EXPECT_TRUE(platform::FileExists(Path("Gus.dat")));
    EXPECT_EQ(IntAt(Bytes("Gus.dat"), 40 + 5 * 4), 1u);
    ASSERT_TRUE(platform::DeleteFile(Path("Gus.dat")));
    EXPECT_EQ(p.ShowHint(5, 1), 0);
    EXPECT_FALSE(platform::FileExists(Path("Gus.dat")));
    EXPECT_EQ(p.ShowHint(6, 0), 1);
    EXPECT_FALSE(platform::FileExists(Path("Gus.dat")));
    for (int index : {-1, 100, 1000}) EXPECT_EQ(p.ShowHint(index, 1), 0) << index;
}

// Valid names are not blank, do not start with a dot, and hold no slash, backslash, control byte,
// colon or question mark; 247 bytes pass and 248 fail, and 247 plus the eight bytes of ".dat.tmp"
// makes 255. FoldProfileName gives the form used for case-insensitive comparison, and the last
// check shows a byte it leaves as it is.
TEST_F(ProfileTest, ProfileNames) {
    struct Case {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"Anna", true},
        {"Anna Lee", true},
        {"\xc9lise", true},
        {"", false},
        {"   ", false},
        {"\xa0", false},
        {"..", false},
        {".", false},
        {".hidden", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"tab\there", false},
        {"nl\n", false},
        {"del\x7f", false},
        {"a:b", false},
        {"a?b", false},
        {std::string(247, 'a'), true},
        {std::string(248, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidProfileName(c.name), c.valid) << c.name;
    EXPECT_EQ(FoldProfileName("ANNA \xc9lise"), "anna \xe9lise");
    EXPECT_EQ(FoldProfileName("\xd7"), "\xd7");
}

// Only regular files named exactly valid-name plus ".dat" are listed: the suffix is
// case-sensitive, ".dat" and "..dat" give no valid name, other suffixes are skipped, and so is the
// folder Folder.dat. The list comes back sorted, and a missing folder gives an empty list.
// FindProfileName matches without regard to case and returns the spelling on disk, or empty.
TEST_F(ProfileTest, ListShowsOnlyNameDotDatSorted) {
    for (const char* file : {"Zoe.dat", "notes.txt", "Anna.dat.bak", "Anna.DAT", "Anna.dat", ".dat",
                             "Bea.dat", "Anna.dat.tmp", "..dat"}) {
        ASSERT_TRUE(platform::WriteFile(Path(file), "x"));
    }
    ASSERT_TRUE(fs::create_directory(Path("Folder.dat")));
    EXPECT_EQ(ListProfileNames(Game->ProfilePath),
              (std::vector<std::string>{"Anna", "Bea", "Zoe"}));
    EXPECT_EQ(FindProfileName(Game->ProfilePath, "bEA"), "Bea");
    EXPECT_EQ(FindProfileName(Game->ProfilePath, "Cleo"), "");
    EXPECT_TRUE(ListProfileNames(Game->SubPath + "missing/").empty());
}

// CreateProfile returns 0 after saving the new file, signing the profile in as CurrentProfile, and
// recording the name in Game and in the settings file. A name matching an existing profile in any
// case, or an invalid one, returns -1 and changes neither the sign-in, the saved bytes nor the set
// of files under the shared root.
TEST_F(ProfileTest, CreateProfileSignsInAndRefusesTakenOrUnsafeNames) {
    ASSERT_EQ(CreateProfile("Anna"), 0);
    ASSERT_TRUE(CurrentProfile);
    EXPECT_EQ(CurrentProfile->Name, "Anna");
    EXPECT_EQ(Game->ProfileName, "Anna");
    EXPECT_TRUE(platform::FileExists(Path("Anna.dat")));
    std::vector<std::string> settings;
    // The settings file is Ini.FileName with ".ini" appended.
    ASSERT_TRUE(platform::ReadLines(Game->SubPath + "pelmora.ini", settings));
    EXPECT_NE(std::find(settings.begin(), settings.end(), "PROFILE NAME=Anna"), settings.end());

    // Anna's save is never replaced by a new player of the same name.
    TProfile anna = Filled("Anna");
    // Saving Filled's values makes Anna.dat differ from a new profile's, so any overwrite would
    // show in the byte comparison.
    ASSERT_EQ(anna.Save(), 1);
    const std::string before = Bytes("Anna.dat");
    const auto signedIn = CurrentProfile;
    // Taken from the parent of root_, so a file that "../../escape" managed to create would change
    // this list.
    const std::vector<std::string> before_files = FilesUnderRoot();
    for (const char* name :
         {"Anna", "anna", "ANNA", "", "  ", "../x", "../../escape", "a/b", ".x"}) {
        EXPECT_EQ(CreateProfile(name), -1) << name;
    }
    EXPECT_EQ(Bytes("Anna.dat"), before);
    EXPECT_EQ(CurrentProfile, signedIn);
    EXPECT_EQ(Game->ProfileName, "Anna");
    EXPECT_EQ(FilesUnderRoot(), before_files);
}

// Save and Load both return -1 for an invalid name, so no x.dat appears in SubPath and nothing
// appears in profiles.
TEST_F(ProfileTest, UnsafeNamesNeverReachTheDisk) {
    for (const char* name : {"../x", "", "/tmp/x", ".."}) {
        TProfile p;
        p.Init(name);
        EXPECT_EQ(p.Save(), -1) << name;
        EXPECT_EQ(p.Load(), -1) << name;
    }
    EXPECT_FALSE(platform::FileExists(Game->SubPath + "x.dat"));
    EXPECT_TRUE(ListProfileNames(Game->ProfilePath).empty());
}

// With nothing remembered, the first listed name is chosen (Anna sorts before Bea); a remembered
// name is matched case-insensitively to its spelling on disk; an invalid remembered name gives the
// same result as none; a valid one with no file is kept as given; with no profiles the result is
// empty.
TEST_F(ProfileTest, NameToSignInAtStart) {
    struct Case {
        std::vector<std::string> files;
        std::string remembered;
        std::string expected;
    };
    const Case cases[] = {
        {{"Bea.dat", "Anna.dat"}, "", "Anna"},
        {{"Bea.dat", "Anna.dat"}, "bea", "Bea"},
        {{"Bea.dat"}, "../Bea", "Bea"},
        {{"Bea.dat"}, "Cleo", "Cleo"},
        {{}, "", ""},
        {{}, "a/b", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        // The profiles folder is made anew for each case so that one case's files do not reach the
        // next.
        fs::remove_all(Game->ProfilePath);
        fs::create_directories(Game->ProfilePath);
        for (const auto& f : c.files) ASSERT_TRUE(platform::WriteFile(Path(f), "x"));
        EXPECT_EQ(ProfileNameToSignIn(c.remembered), c.expected);
    }
}

} // namespace
