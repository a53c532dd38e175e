#include "platform/Store.h"

#include "TempFolder.h"
#include "TestBytes.h"

#include "ErrorReport.h"
#include "Loaders.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every test starts the store afresh with nothing mounted (the test program
// links no embedded pack).
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::StoreInit("platform_store_tests")); }
    void TearDown() override { platform::StoreShutdown(); }

    void Mount(const std::string& path) {
        std::string error;
        ASSERT_TRUE(platform::MountOverlay(path, error)) << error;
        EXPECT_TRUE(error.empty());
    }

    std::string Read(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(platform::StoreRead(path, bytes)) << path;
        return bytes;
    }
};

TEST_F(StoreTest, EmbeddedPackIsAbsentWhenNotLinked) {
    EXPECT_FALSE(platform::MountEmbeddedPack());
}

TEST_F(StoreTest, PathRules) {
    TempFolder temp;
    temp.Write("secret.txt", "outside the store");
    temp.Write("store/Data/graphics/x.png", "x bytes");
    temp.Write("store/Data/graphics/Case.png", "case bytes");
    temp.Write("store/Data/dif files/a b.dif", "spaced");
    Mount((temp.Path() / "store").string());

    struct Case {
        const char* path;
        const char* bytes; // nullptr: refused or missing
    };
    const Case cases[] = {
        {"Data/graphics/x.png", "x bytes"},
        {"incbin::Data/graphics/x.png", "x bytes"},
        {"Data/graphics/Case.png", "case bytes"},
        {"incbin::Data/dif files/a b.dif", "spaced"},
        // Names are case-sensitive, as stored.
        {"Data/graphics/case.png", nullptr},
        {"data/graphics/x.png", nullptr},
        {"Data/graphics/X.png", nullptr},
        {"Incbin::Data/graphics/x.png", nullptr},
        // The prefix is taken once.
        {"incbin::incbin::Data/graphics/x.png", nullptr},
        // Nothing may climb out of the store, even where it would land inside.
        {"../secret.txt", nullptr},
        {"incbin::../secret.txt", nullptr},
        {"Data/../../secret.txt", nullptr},
        {"Data/../Data/graphics/x.png", nullptr},
        {"Data/graphics/..", nullptr},
        {"Data/./graphics/x.png", nullptr},
        // Absolute paths and backslashes are refused.
        {"/Data/graphics/x.png", nullptr},
        {"incbin::/Data/graphics/x.png", nullptr},
        {"\\Data\\graphics\\x.png", nullptr},
        {"Data\\graphics\\x.png", nullptr},
        {"Data/graphics\\x.png", nullptr},
        {"Data/graphics/x.png\\", nullptr},
        {"", nullptr},
        {"incbin::", nullptr},
        {"Data/graphics/missing.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string bytes = "stale";
        const bool expected = c.bytes != nullptr;
        EXPECT_EQ(platform::StoreExists(c.path), expected);
        EXPECT_EQ(platform::StoreRead(c.path, bytes), expected);
        EXPECT_EQ(bytes, expected ? c.bytes : "");
    }
}

TEST_F(StoreTest, FoldersExistButAreNotRead) {
    TempFolder temp;
    temp.Write("Data/graphics/x.png", "x");
    Mount(temp.Path().string());
    EXPECT_TRUE(platform::StoreExists("incbin::Data/graphics"));
    std::string bytes;
    EXPECT_FALSE(platform::StoreRead("Data/graphics", bytes));
}

TEST_F(StoreTest, OverlayFolderReplacesFilesOfTheBase) {
    TempFolder base, overlay;
    base.Write("Data/graphics/a.png", "base a");
    base.Write("Data/graphics/b.png", "base b");
    overlay.Write("Data/graphics/b.png", "player b");
    overlay.Write("Data/graphics/c.png", "player c");
    Mount(base.Path().string());
    Mount(overlay.Path().string());

    EXPECT_EQ(Read("Data/graphics/a.png"), "base a");
    EXPECT_EQ(Read("incbin::Data/graphics/b.png"), "player b");
    EXPECT_EQ(Read("Data/graphics/c.png"), "player c");
    // Listings merge both, sorted, each name once.
    EXPECT_EQ(platform::StoreList("Data/graphics"),
              (std::vector<std::string>{"a.png", "b.png", "c.png"}));
}

TEST_F(StoreTest, OverlayArchiveReplacesFilesOfTheBase) {
    TempFolder temp;
    temp.Write("base/Data/graphics/a.png", "base a");
    temp.Write("base/Data/sound/click.wav", "base click");
    const std::string zip = temp.Write(
        "mod.zip",
        testbytes::StoredZip({{"Data/graphics/a.png", "mod a"}, {"Data/menus/m.png", "mod menu"}}));
    Mount((temp.Path() / "base").string());
    Mount(zip);

    EXPECT_EQ(Read("Data/graphics/a.png"), "mod a");
    EXPECT_EQ(Read("incbin::Data/menus/m.png"), "mod menu");
    EXPECT_EQ(Read("Data/sound/click.wav"), "base click");
    EXPECT_EQ(platform::StoreList(""), (std::vector<std::string>{"Data"}));
    EXPECT_EQ(platform::StoreList("incbin::Data"),
              (std::vector<std::string>{"graphics", "menus", "sound"}));
}

TEST_F(StoreTest, ListingRefusesWhatReadingRefuses) {
    TempFolder temp;
    temp.Write("store/Data/graphics/x.png", "x");
    temp.Write("elsewhere.txt", "outside");
    Mount((temp.Path() / "store").string());
    for (const char* folder :
         {"..", "Data/..", "/Data", "Data\\graphics", "Data/graphics/x.png", "Data/nothing"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(platform::StoreList(folder).empty());
    }
}

// Peak memory of the process so far, in bytes.
long long PeakMemory() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

TEST_F(StoreTest, UnmountableOverlaysGiveAClearError) {
    TempFolder temp;
    const std::string notAnArchive = temp.Write("notes.txt", "just some text, not a zip");
    const std::string missing = (temp.Path() / "no such folder").string();
    const std::string pipe = (temp.Path() / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A named pipe would block the mount for ever and a device never ends:
    // neither is opened.
    const std::pair<std::string, std::string> cases[] = {
        {missing, "it does not exist"},
        {notAnArchive, "it is not a zip archive"},
        {pipe, "it is a named pipe, not a folder or a zip archive"},
        {"/dev/zero", "it is a device, not a folder or a zip archive"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(platform::MountOverlay(path, error));
        EXPECT_EQ(error, "cannot mount \"" + path + "\" over the pack: " + why);
        EXPECT_FALSE(platform::OverlayMounted());
    }
    std::string error;
    EXPECT_FALSE(platform::MountOverlay("", error));
    EXPECT_FALSE(error.empty());
}

// Archives are checked before they are mounted: a path thousands of
// folders deep or tens of thousands of entries (which took gigabytes and
// minutes to mount) are refused at once, saying why; the forms a large but
// sane archive takes (Zip64, a self-extracting program before it) mount.
TEST_F(StoreTest, OverlayArchivesAreCheckedBeforeTheyAreMounted) {
    TempFolder temp;
    std::string deep = "Data/";
    for (int i = 0; i < 32000; ++i) deep += "b/";
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 50000; ++i) many.push_back({"Data/extra/f" + std::to_string(i), "x"});
    testbytes::ZipLayout bomb;
    bomb.files = {{"Data/big.bin", "tiny"}};
    bomb.declared = {platform::kMaxResourceBytes + 1};
    struct Refused {
        std::string file;
        std::string bytes;
        std::string why;
    };
    const Refused refused[] = {
        {"deep.zip", testbytes::StoredZip({{deep + "x.png", "x"}}), "it has a path of 64010 bytes"},
        {"many.zip", testbytes::StoredZip(many), "it holds 50000 entries, more than the 20000"},
        {"claims.zip", testbytes::Zip(bomb),
         "it declares \"Data/big.bin\" to take 268435457 bytes unpacked, more than the 256 MB"},
    };
    const long long before = PeakMemory();
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.file);
        const std::string path = temp.Write(r.file, r.bytes);
        std::string error;
        EXPECT_FALSE(platform::MountOverlay(path, error));
        EXPECT_EQ(error.rfind("cannot mount \"" + path + "\" over the pack: " + r.why, 0), 0u)
            << error;
        EXPECT_FALSE(platform::OverlayMounted());
    }
    EXPECT_LT(PeakMemory() - before, 32ll << 20);

    for (const bool zip64 : {false, true}) {
        testbytes::ZipLayout layout;
        layout.files = {{"Data/graphics/a.png", "mod a"}, {"Data/menus/m.png", "mod menu"}};
        layout.prefix = std::string(1000, 'P');
        layout.zip64 = zip64;
        // An extended timestamp before the Zip64 field of each entry.
        layout.extraFields = std::string("\x55\x54\x05\x00\x01\x00\x00\x00\x00", 9);
        Mount(temp.Write(zip64 ? "zip64.zip" : "sfx.zip", testbytes::Zip(layout)));
        EXPECT_EQ(Read("Data/graphics/a.png"), "mod a");
        EXPECT_EQ(Read("Data/menus/m.png"), "mod menu");
    }
}

// Only zip archives are mounted: a file that is another kind of archive the
// store library knows as well as a zip (named so that the other kind is
// tried first) is mounted as the zip the check read, never as the other.
TEST_F(StoreTest, OnlyTheZipInAnArchiveIsMounted) {
    TempFolder temp;
    // A group file of one entry, "OTHER.TXT", with the zip after its data.
    std::string group = "KenSilverman";
    group += std::string("\x01\x00\x00\x00", 4);
    group += std::string("OTHER.TXT\0\0\0", 12) + std::string("\x05\x00\x00\x00", 4);
    group += "other";
    testbytes::ZipLayout layout;
    layout.files = {{"Data/graphics/a.png", "zip a"}};
    layout.prefix = group;
    Mount(temp.Write("mod.grp", testbytes::Zip(layout)));
    EXPECT_FALSE(platform::StoreExists("OTHER.TXT"));
    EXPECT_EQ(Read("Data/graphics/a.png"), "zip a");
}

// A resource larger than any the game has is refused before any memory is
// taken for it, with the loader's message; the rest of the folder still
// reads. (An archive that declares one is refused whole when mounted.)
TEST_F(StoreTest, ResourcesLargerThanTheBoundAreRefusedUnread) {
    TempFolder temp;
    temp.Write("folder/Data/fits.bin", "fits");
    {
        std::ofstream sparse(temp.Path() / "folder/Data/huge.bin", std::ios::binary);
        sparse.seekp(static_cast<std::streamoff>(platform::kMaxResourceBytes));
        sparse.put('x');
    }
    Mount((temp.Path() / "folder").string());

    const long long before = PeakMemory();
    const char* path = "Data/huge.bin";
    std::string bytes = "before";
    EXPECT_FALSE(platform::StoreRead(path, bytes));
    EXPECT_TRUE(bytes.empty());
    ErrorMessagesShown.clear();
    EXPECT_THROW(ReadFileOrStop(path), TRaisedError);
    ASSERT_EQ(ErrorMessagesShown.size(), 1u);
    EXPECT_EQ(ErrorMessagesShown.back(),
              std::string("Error loading file ") + path + ": it is larger than 256 MB");
    EXPECT_LT(PeakMemory() - before, 64ll << 20);
    EXPECT_EQ(Read("Data/fits.bin"), "fits");
}

TEST(StoreStopped, RefusesEverythingBeforeItStarts) {
    std::string error, bytes;
    EXPECT_FALSE(platform::MountOverlay("/tmp", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(platform::StoreExists("Data"));
    EXPECT_FALSE(platform::StoreRead("Data/graphics/x.png", bytes));
    EXPECT_TRUE(platform::StoreList("").empty());
    EXPECT_FALSE(platform::MountEmbeddedPack());
}

} // namespace
