#include "ImageBank.h"

#include "ErrorReport.h"
#include "Game.h"
#include "GameImage.h"
#include "LoadingScreen.h"
#include "Loaders.h"
#include "platform/Display.h"
#include "platform/Files.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Pictures written into a folder mounted over the store.
class ImageBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFramework();
        Game->FixedRateLogic.Create();
        dir_ = fs::path(platform::SharedDataRoot()) / "bank" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Data/graphics");
        ASSERT_TRUE(platform::StoreInit("test"));
        ImageBank.Clear();
        ImageBank.SetPath("incbin::Data/graphics/");
    }

    void TearDown() override { platform::StoreShutdown(); }

    void Picture(const std::string& name, int w, int h) {
        std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 200);
        ASSERT_TRUE(
            platform::WritePNG((dir_ / "Data/graphics" / name).string(), w, h, rgba.data()));
    }

    void Mount() {
        std::string error;
        ASSERT_TRUE(platform::MountOverlay(dir_.string(), error)) << error;
    }

    fs::path dir_;
};

TEST_F(ImageBankTest, NamesAndExtensions) {
    Picture("Lewis_Happy01.png", 10, 12);
    Picture("photo.jpg.png", 4, 4);
    Picture("Twice.png", 8, 8);
    Mount();
    ImageBank.Load("Lewis_Happy01", "", -1, 0);
    auto found = ImageBank.Find("lewis_happy01");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "LEWIS_HAPPY01");
    EXPECT_EQ(found->w, 10);
    EXPECT_EQ(found->h, 12);
    EXPECT_EQ(found->midhandled, 0);
    // A name with its own extension keeps it.
    ImageBank.Load("photo.jpg.png", "", -1, 1);
    EXPECT_TRUE(ImageBank.FindTImage("PHOTO.JPG"));
    EXPECT_FLOAT_EQ(ImageBank.FindTImage("photo.jpg")->image->HandleX(), 2.0f);
    // A key replaces the name; a later picture under the same name wins.
    ImageBank.Load("Twice", "Phone_ring", -1, 0);
    ImageBank.Load("Lewis_Happy01", "phone_RING", -1, 0);
    EXPECT_EQ(ImageBank.Find("Phone_ring")->w, 10);
    EXPECT_FALSE(ImageBank.FindTImage("nothing"));
    EXPECT_EQ(ImageBank.CalcRAM(), 10 * 12 * 4 + 4 * 4 * 4 + 10 * 12 * 4);
}

TEST_F(ImageBankTest, MissingPicturesStopWithTheLoadersMessages) {
    Mount();
    struct Case {
        std::function<void()> load;
        std::string message;
    };
    const Case cases[] = {
        {[] { ImageBank.Load("absent", "", -1, 1); },
         "Error loading bitmap incbin::Data/graphics/absent.png"},
        {[] { ImageBank.LoadAnim("strip_10x10x3", 10, 10, 0, 3, -1, 1); },
         "Error loading anim bitmap incbin::Data/graphics/strip_10x10x3.png"},
        {[] { ImageBank.Find("ghost"); }, "Image 'GHOST' was Not found in the ImageBank"},
        {[] { ReadFileOrStop("incbin::Data/../secret"); },
         "Error loading file incbin::Data/../secret"},
    };
    for (const auto& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const TRaisedError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(ImageBankTest, StripGeometry) {
    Picture("letters_44x54x28.png", 1232, 54);
    Picture("write_counter_32x180x6.png", 1080, 32);
    Picture("short_10x10x5.png", 30, 10);
    Mount();
    ImageBank.LoadAnim("letters_44x54x28", 44, 54, 0, 28, -1, 1);
    ImageBank.LoadAnim("write_counter_32x180x6", 180, 32, 0, 6, -1, 1);
    const auto letters = ImageBank.Find("LETTERS_44X54X28");
    EXPECT_EQ(letters->w, 44);
    EXPECT_EQ(letters->h, 54);
    EXPECT_EQ(letters->Frames(), 28);
    EXPECT_FLOAT_EQ(letters->image->HandleX(), 22.0f);
    const auto counter = ImageBank.Find("write_counter_32x180x6");
    EXPECT_EQ(counter->w, 180);
    EXPECT_EQ(counter->h, 32);
    EXPECT_EQ(counter->Frames(), 6);
    // A strip too small for its frames is the loader's error.
    EXPECT_THROW(ImageBank.LoadAnim("short_10x10x5", 10, 10, 0, 5, -1, 1), TRaisedError);
}

TEST_F(ImageBankTest, LoadingBarRevealsOneStepAtATime) {
    Picture("bar.png", 612, 30);
    Mount();
    TLoadingBar bar;
    bar.Init(LoadGameImageOrStop("incbin::Data/graphics/bar.png", -1, 1), nullptr, nullptr);
    bar.Centre(515);
    EXPECT_EQ(bar.x, (800 - 612) / 2);
    EXPECT_EQ(bar.y, 515);
    EXPECT_FLOAT_EQ(bar.Image->image->HandleX(), 0.0f);
    bar.SetSteps(51);
    for (int step = 1; step <= 51; ++step) {
        bar.Progress();
        EXPECT_FLOAT_EQ(bar.Position, static_cast<float>(step) * 12.0f) << "step " << step;
        EXPECT_EQ(bar.Finished, step == 51 ? 1 : 0) << "step " << step;
    }
    bar.Progress();
    EXPECT_EQ(bar.Finished, 1);
    EXPECT_EQ(bar.CurrentStep, 52);
}

TEST_F(ImageBankTest, TexturesStayWithinTheBudget) {
    ASSERT_TRUE(platform::OpenDisplay(800, 600, false, 0));
    const size_t saved = platform::Picture::Budget();
    const size_t before = platform::Picture::ResidentBytes();
    platform::Picture::SetBudget(before + 3 * 100 * 100 * 4);
    std::vector<std::shared_ptr<platform::Picture>> pictures;
    for (int i = 0; i < 10; ++i) {
        Picture("p" + std::to_string(i) + ".png", 100, 100);
    }
    Mount();
    for (int i = 0; i < 6; ++i) {
        pictures.push_back(LoadImageOrStop("Data/graphics/p" + std::to_string(i) + ".png", -1));
        pictures.back()->Draw(0, 0);
        // One picture a frame: the budget holds from the second frame on.
        platform::Flip(0);
        platform::Flip(0);
        EXPECT_LE(platform::Picture::ResidentBytes(), platform::Picture::Budget());
    }
    // The most recently drawn stay; the oldest gave up their textures and
    // come back when drawn again.
    EXPECT_TRUE(pictures[5]->Resident());
    EXPECT_FALSE(pictures[0]->Resident());
    pictures[0]->Draw(0, 0);
    EXPECT_TRUE(pictures[0]->Resident());
    platform::Flip(0);
    platform::Flip(0);

    // A screen that draws more than the budget in one frame keeps all its
    // pictures, rather than decoding them again every frame.
    for (int frame = 0; frame < 3; ++frame) {
        for (auto& p : pictures) p->Draw(0, 0);
        platform::Flip(0);
    }
    for (auto& p : pictures) EXPECT_TRUE(p->Resident());
    EXPECT_GT(platform::Picture::ResidentBytes(), platform::Picture::Budget());
    // Once they are no longer drawn, the next picture made brings the cache
    // back within the budget.
    platform::Flip(0);
    platform::Flip(0);
    pictures.push_back(LoadImageOrStop("Data/graphics/p9.png", -1));
    pictures.back()->Draw(0, 0);
    EXPECT_LE(platform::Picture::ResidentBytes(), platform::Picture::Budget());
    pictures.clear();
    EXPECT_EQ(platform::Picture::ResidentBytes(), before);
    platform::Picture::SetBudget(saved);
    platform::CloseDisplay();
}

// The pictures of the frame just shown stay while the same screen runs,
// even over the budget; once a new screen starts they give way to its
// pictures at once, before each new texture is made, so the two screens'
// textures never add up.
TEST_F(ImageBankTest, ANewScreensPicturesTakeThePlaceOfTheLastScreens) {
    ASSERT_TRUE(platform::OpenDisplay(800, 600, false, 0));
    const size_t saved = platform::Picture::Budget();
    const size_t before = platform::Picture::ResidentBytes();
    const size_t one = 100 * 100 * 4;
    platform::Picture::SetBudget(before + 2 * one);
    for (int i = 0; i < 6; ++i) Picture("s" + std::to_string(i) + ".png", 100, 100);
    Mount();
    std::vector<std::shared_ptr<platform::Picture>> p;
    for (int i = 0; i < 6; ++i)
        p.push_back(LoadImageOrStop("Data/graphics/s" + std::to_string(i) + ".png", -1));

    for (bool newScreen : {false, true}) {
        SCOPED_TRACE(newScreen ? "a new screen" : "the same screen");
        const int first = newScreen ? 2 : 4;
        for (int i = first; i < first + 2; ++i) p[i]->Draw(0, 0);
        platform::Flip(0);
        if (newScreen) platform::Picture::StartScreen();
        const int next = newScreen ? 4 : 0;
        for (int i = next; i < next + 2; ++i) {
            p[i]->Draw(0, 0);
            if (newScreen) {
                EXPECT_LE(platform::Picture::ResidentBytes(), before + 2 * one);
            }
        }
        for (int i = first; i < first + 2; ++i) EXPECT_EQ(p[i]->Resident(), !newScreen) << i;
        for (int i = next; i < next + 2; ++i) EXPECT_TRUE(p[i]->Resident()) << i;
        platform::Flip(0);
        platform::Flip(0);
    }
    p.clear();
    platform::Picture::SetBudget(saved);
    platform::CloseDisplay();
}

// The player's own pictures are held to a budget of decoded memory of
// their own (a screen's pictures stay over the texture budget, so a flood
// of large ones would otherwise all be decoded and kept): one that could
// never fit is refused when it is loaded, before a pixel is decoded; one
// that would pass the budget together with the pictures of the screen on
// show is refused when it is drawn, once those no longer drawn have given
// way. Each refusal names the picture and says why.
TEST_F(ImageBankTest, TheOverlaysPicturesStayWithinTheirOwnBudget) {
    ASSERT_TRUE(platform::OpenDisplay(800, 600, false, 0));
    const size_t saved = platform::Picture::OverlayBudget();
    const size_t megabyte = 512 * 512 * 4;
    platform::Picture::SetOverlayBudget(3 * megabyte);
    Picture("huge.png", 1024, 1024);
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"}) Picture(name, 512, 512);
    Mount();
    InstallPictureErrorHandler();

    ErrorMessagesShown.clear();
    EXPECT_THROW(LoadImageOrStop("Data/graphics/huge.png", -1), TRaisedError);
    ASSERT_EQ(ErrorMessagesShown.size(), 1u);
    EXPECT_EQ(ErrorMessagesShown.back(),
              "Error loading bitmap Data/graphics/huge.png: its 1024 x 1024 pixels would pass the "
              "3 MB the pictures of your own content may take decoded");

    std::vector<std::shared_ptr<platform::Picture>> p;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"}) {
        p.push_back(LoadImageOrStop(std::string("Data/graphics/") + name, -1));
        EXPECT_TRUE(p.back()->Overlay());
    }
    platform::Flip(0);
    for (int i = 0; i < 3; ++i) p[i]->Draw(0, 0);
    EXPECT_EQ(platform::Picture::OverlayResidentBytes(), 3 * megabyte);
    EXPECT_THROW(p[3]->Draw(0, 0), TRaisedError);
    EXPECT_EQ(ErrorMessagesShown.back(),
              "Error loading bitmap Data/graphics/d.png: with the pictures of your own content on "
              "show it would pass the 3 MB they may take decoded");
    EXPECT_FALSE(p[3]->Resident());
    EXPECT_EQ(platform::Picture::OverlayResidentBytes(), 3 * megabyte);

    // Two frames later the first three are no longer on show: the least
    // recently drawn gives way.
    platform::Flip(0);
    platform::Flip(0);
    p[4]->Draw(0, 0);
    EXPECT_TRUE(p[4]->Resident());
    EXPECT_FALSE(p[0]->Resident());
    EXPECT_EQ(platform::Picture::OverlayResidentBytes(), 3 * megabyte);

    // Pictures made in memory are the program's own and do not count.
    auto own = platform::Picture::FromPixels(512, 512, std::vector<unsigned char>(megabyte, 1));
    own->Draw(0, 0);
    EXPECT_TRUE(own->Resident());
    EXPECT_FALSE(own->Overlay());
    EXPECT_EQ(platform::Picture::OverlayResidentBytes(), 3 * megabyte);

    p.clear();
    own.reset();
    EXPECT_EQ(platform::Picture::OverlayResidentBytes(), 0u);
    platform::Picture::SetOverlayBudget(saved);
    platform::Picture::SetDecodeFailureHandler(nullptr);
    platform::CloseDisplay();
}

TEST_F(ImageBankTest, ACorruptBodyIsTheBitmapErrorWhenFirstDrawn) {
    ASSERT_TRUE(platform::OpenDisplay(800, 600, false, 0));
    Picture("broken.png", 64, 64);
    std::string bytes;
    ASSERT_TRUE(platform::ReadFile((dir_ / "Data/graphics/broken.png").string(), bytes));
    // Damage the compressed pixel data, keeping the header intact.
    for (size_t i = 60; i < bytes.size() - 20; ++i) bytes[i] = static_cast<char>(0x5A);
    ASSERT_TRUE(platform::WriteFile((dir_ / "Data/graphics/broken.png").string(), bytes));
    Mount();
    InstallPictureErrorHandler();
    auto picture = LoadImageOrStop("incbin::Data/graphics/broken.png", -1);
    ASSERT_TRUE(picture);
    EXPECT_THROW(picture->Draw(0, 0), TRaisedError);
    platform::Picture::SetDecodeFailureHandler(nullptr);
    platform::CloseDisplay();
}

} // namespace
