#include "platform/Store.h"

#include "TempFolder.h"
#include "TestBytes.h"

#include "ErrorReport.h"
#include "Loaders.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <string>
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

TEST_F(StoreTest, UnmountableOverlaysGiveAClearError) {
    TempFolder temp;
    const std::string notAnArchive = temp.Write("notes.txt", "just some text, not a zip");
    const std::string missing = (temp.Path() / "no such folder").string();
    for (const std::string& path : {missing, notAnArchive}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(platform::MountOverlay(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(platform::MountOverlay("", error));
    EXPECT_FALSE(error.empty());
}

// Peak memory of the process so far, in bytes.
long long PeakMemory() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

void PutLE32At(std::string& bytes, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// A resource larger than any the game has, or an archive entry whose header
// claims one (4 GB behind a few bytes of data), is refused before any
// memory is taken for it, with the loader's message; the rest of the
// archive still reads.
TEST_F(StoreTest, ResourcesLargerThanTheBoundAreRefusedUnread) {
    TempFolder temp;
    // One deflate block of stored data, so the entry can say it is deflated.
    const std::string body = std::string("\x01\x05\x00\xfa\xff", 5) + "hello";
    std::string zip = testbytes::StoredZip({{"Data/big.bin", body}, {"Data/small.txt", "ok"}});
    const std::size_t central = zip.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    for (const std::size_t method : {std::size_t{8}, central + 10}) zip[method] = 8;
    PutLE32At(zip, 22, 0xFFFFFFF0u);
    PutLE32At(zip, central + 24, 0xFFFFFFF0u);
    Mount(temp.Write("claims.zip", zip));
    temp.Write("folder/Data/fits.bin", "fits");
    {
        std::ofstream sparse(temp.Path() / "folder/Data/huge.bin", std::ios::binary);
        sparse.seekp(static_cast<std::streamoff>(platform::kMaxResourceBytes));
        sparse.put('x');
    }
    Mount((temp.Path() / "folder").string());

    const long long before = PeakMemory();
    for (const char* path : {"Data/big.bin", "Data/huge.bin"}) {
        SCOPED_TRACE(path);
        std::string bytes = "before";
        EXPECT_FALSE(platform::StoreRead(path, bytes));
        EXPECT_TRUE(bytes.empty());
        ErrorMessagesShown.clear();
        EXPECT_THROW(ReadFileOrStop(path), TRaisedError);
        ASSERT_EQ(ErrorMessagesShown.size(), 1u);
        EXPECT_EQ(ErrorMessagesShown.back(), std::string("Error loading file ") + path);
    }
    EXPECT_LT(PeakMemory() - before, 64ll << 20);
    EXPECT_EQ(Read("Data/small.txt"), "ok");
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
