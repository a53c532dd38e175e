/*
 * Checks that the pack archive built into the game mounts in the store, and that its files come
 * out readable and decodable. It also checks that a mounted overlay wins over the pack in either
 * mount order, and that pictures can be viewed in place. Each test starts from a store opened in
 * SetUp and closed in TearDown, so no test sees another's mounts.
 */
#include "platform/ImageCodec.h"
#include "platform/Store.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// This program links the pack archive the build embeds in the game.
class EmbeddedPackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::StoreInit("platform_embedded_tests")); }
    void TearDown() override { platform::StoreShutdown(); }
};

TEST_F(EmbeddedPackTest, MountsAndServesPictures) {
    ASSERT_TRUE(platform::MountEmbeddedPack());
    std::string bytes;
    ASSERT_TRUE(platform::StoreRead("incbin::Data/graphics/loadingbar.png", bytes));
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(platform::DecodePicture(bytes, rgba, width, height));
    // The dimensions of the real embedded loading bar show that the bytes read from the pack
    // decode as the actual picture.
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 30);
    EXPECT_TRUE(platform::StoreExists("Data/tsk files"));
}

TEST_F(EmbeddedPackTest, OverlayWinsWhicheverIsMountedFirst) {
    TempFolder overlay;
    overlay.Write("Data/graphics/loadingbar.png", "the player's own bar");
    for (bool overlayFirst : {true, false}) {
        SCOPED_TRACE(overlayFirst ? "overlay first" : "pack first");
        // Each pass reopens the store, so the mounts made in one order cannot carry over into the
        // other pass.
        platform::StoreShutdown();
        ASSERT_TRUE(platform::StoreInit("platform_embedded_tests"));
        std::string error;
        if (!overlayFirst) {
            ASSERT_TRUE(platform::MountEmbeddedPack());
        }
        ASSERT_TRUE(platform::MountOverlay(overlay.Path().string(), error)) << error;
        if (overlayFirst) {
            ASSERT_TRUE(platform::MountEmbeddedPack());
        }

        std::string bytes;
        ASSERT_TRUE(platform::StoreRead("Data/graphics/loadingbar.png", bytes));
        EXPECT_EQ(bytes, "the player's own bar");
        // Files the overlay lacks still come from the pack.
        platform::PictureInfo info;
        // The overlay holds no title.jpg, so this read can only succeed by falling through to the
        // pack.
        ASSERT_TRUE(platform::StoreRead("Data/graphics/title.jpg", bytes));
        ASSERT_TRUE(platform::ReadPictureHeader(bytes, info));
        EXPECT_TRUE(info.jpeg);
    }
}

// Pictures are read in place from the pack: the view holds exactly the
// bytes a read returns, for every file the pack stores uncompressed, and
// nothing is viewed that is compressed, missing, refused, not yet mounted or
// possibly replaced by an overlay.
TEST_F(EmbeddedPackTest, StoredFilesAreViewedInPlaceWithTheBytesAReadGives) {
    std::string_view view;
    EXPECT_FALSE(platform::StoreView("Data/graphics/loadingbar.png", view)) << "not mounted yet";
    ASSERT_TRUE(platform::MountEmbeddedPack());
    int viewed = 0;
    // Files that fail to read are skipped. Of those that read, a file may go unviewed only if it
    // is not a PNG or JPEG.
    for (const std::string folder : {"Data/graphics", "Data/menus", "Data/music", "Data/sound"}) {
        for (const std::string& name : platform::StoreList(folder)) {
            const std::string path = "incbin::" + folder + "/" + name;
            std::string bytes;
            if (!platform::StoreRead(path, bytes)) continue;
            const bool picture = name.ends_with(".png") || name.ends_with(".jpg");
            if (!platform::StoreView(path, view)) {
                EXPECT_FALSE(picture) << path << " should be viewed in place";
                continue;
            }
            ASSERT_EQ(view, bytes) << path;
            ++viewed;
        }
    }
    // The lower bound makes sure the loop really walked the pack's files instead of passing on a
    // short or empty listing.
    EXPECT_GT(viewed, 500);
    for (const char* path : {"Data/itm files/pelmora07.itm", "Data/graphics/no such.png",
                             "Data/graphics/../graphics/loadingbar.png", "Data/graphics"}) {
        // A refused view must also leave the view empty, so stale bytes from the loop above are
        // never reused.
        EXPECT_FALSE(platform::StoreView(path, view)) << path;
        EXPECT_TRUE(view.empty()) << path;
    }

    TempFolder overlay;
    overlay.Write("Data/graphics/loadingbar.png", "the player's own bar");
    std::string error;
    ASSERT_TRUE(platform::MountOverlay(overlay.Path().string(), error)) << error;
    // Once any overlay is mounted, no view is given, not even for title.jpg, which the overlay
    // lacks.
    EXPECT_FALSE(platform::StoreView("Data/graphics/loadingbar.png", view));
    EXPECT_FALSE(platform::StoreView("Data/graphics/title.jpg", view));
}

} // namespace
