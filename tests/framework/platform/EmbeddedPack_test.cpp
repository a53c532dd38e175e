#include "platform/ImageCodec.h"
#include "platform/Store.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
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
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 30);
    EXPECT_TRUE(platform::StoreExists("Data/tsk files"));
}

TEST_F(EmbeddedPackTest, OverlayWinsWhicheverIsMountedFirst) {
    TempFolder overlay;
    overlay.Write("Data/graphics/loadingbar.png", "the player's own bar");
    for (bool overlayFirst : {true, false}) {
        SCOPED_TRACE(overlayFirst ? "overlay first" : "pack first");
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
        ASSERT_TRUE(platform::StoreRead("Data/graphics/title.jpg", bytes));
        ASSERT_TRUE(platform::ReadPictureHeader(bytes, info));
        EXPECT_TRUE(info.jpeg);
    }
}

} // namespace
