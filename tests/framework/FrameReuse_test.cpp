// The software renderer redraws a frame only from its first draw that
// differs from the last frame, and shows it only when the picture changed.
// Whatever the frames do, every picture must equal the one drawn whole.
#include "platform/Display.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Picture = std::vector<unsigned char>;

std::vector<unsigned char> Pixels(int w, int h, uint32_t seed, int alphaFrom, int alphaTo) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> alpha(alphaFrom, alphaTo);
    std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<unsigned char>(channel(random));
        rgba[i + 1] = static_cast<unsigned char>(channel(random));
        rgba[i + 2] = static_cast<unsigned char>(channel(random));
        rgba[i + 3] = static_cast<unsigned char>(alpha(random));
    }
    return rgba;
}

// One frame's draws, chosen by a number so both runs draw the same.
struct Scene {
    platform::TextureId background = platform::kNoTexture;
    platform::TextureId wash = platform::kNoTexture;
    platform::TextureId sprite = platform::kNoTexture;

    void Create() {
        background = platform::CreateTexture(800, 600, Pixels(800, 600, 1, 255, 255).data(), false);
        wash = platform::CreateTexture(800, 600, Pixels(800, 600, 2, 0, 200).data(), false);
        sprite = platform::CreateTexture(64, 48, Pixels(64, 48, 3, 0, 255).data(), false);
    }

    void Draw(uint32_t step) {
        std::mt19937 random(step / 3); // frames often repeat the one before
        auto pick = [&random](int n) {
            return static_cast<int>(random() % static_cast<uint32_t>(n));
        };
        const int opening = pick(5);
        platform::SetRotation(0);
        platform::SetScale(1, 1);
        platform::SetColor(255, 255, 255);
        platform::SetAlpha(1);
        platform::SetBlend(platform::Blend::Solid);
        if (opening == 0) platform::Cls();
        if (opening == 1) platform::DrawTexture(background, 0, 0, 800, 600, 0, 0, 0, 0);
        if (opening == 2) platform::DrawRect(0, 0, 800, 600, true);
        // 3: a picture over only part of the screen; 4: nothing, so the frame
        // draws over the last one.
        if (opening == 3) platform::DrawTexture(background, 0, 0, 400, 600, 0, 0, 0, 0);
        platform::SetBlend(platform::Blend::Alpha);
        const int layers = pick(6);
        for (int i = 0; i < layers; ++i) {
            switch (pick(6)) {
            case 0:
                platform::DrawTexture(wash, 0, 0, 800, 600, 0, 0, 0, 0);
                break;
            case 1:
                platform::SetColor(pick(256), 255, pick(256));
                platform::SetAlpha(0.25f * static_cast<float>(pick(5)));
                platform::DrawTexture(sprite, 0, 0, 64, 48, static_cast<float>(pick(760)),
                                      static_cast<float>(pick(560)), 32, 24);
                break;
            case 2:
                platform::SetRotation(static_cast<float>(pick(4) * 30));
                platform::SetScale(pick(2) ? -1.0f : 1.5f, 1);
                platform::DrawTexture(sprite, 0, 0, 64, 48, 300, 200, 32, 24);
                platform::SetRotation(0);
                platform::SetScale(1, 1);
                break;
            case 3:
                platform::SetColor(pick(256), pick(256), 0);
                platform::DrawRect(static_cast<float>(pick(700)), 40, 90, 30, pick(2) == 0);
                platform::DrawLine(0, static_cast<float>(pick(600)), 799, 300);
                break;
            case 4:
                platform::SetBlend(platform::Blend::Light);
                platform::DrawTexture(sprite, 0, 0, 64, 48, 500, static_cast<float>(pick(500)), 0,
                                      0);
                platform::SetBlend(platform::Blend::Alpha);
                break;
            default:
                platform::DrawDefaultText(10, static_cast<float>(pick(580)),
                                          "Day " + std::to_string(pick(30)));
                break;
            }
            platform::SetColor(255, 255, 255);
            platform::SetAlpha(1);
        }
        // Now and then the sprite's picture is replaced after its last draw
        // of the frame, as a cache past its budget does.
        if (step % 7 == 6) {
            platform::DrawTexture(sprite, 0, 0, 64, 48, 100, 500, 0, 0);
            platform::DestroyTexture(sprite);
            sprite = platform::CreateTexture(64, 48, Pixels(64, 48, step, 0, 255).data(), false);
        }
    }
};

std::vector<Picture> Play(bool reuse, uint32_t frames) {
    platform::SetFrameReuse(reuse);
    EXPECT_TRUE(platform::OpenDisplay(800, 600, false, 0));
    Scene scene;
    scene.Create();
    std::vector<Picture> pictures;
    for (uint32_t step = 0; step < frames; ++step) {
        scene.Draw(step);
        platform::Flip(0);
        int w = 0, h = 0;
        pictures.push_back(platform::GrabBackBuffer(w, h));
    }
    platform::CloseDisplay();
    platform::SetFrameReuse(true);
    return pictures;
}

TEST(FrameReuseTest, EveryFrameEqualsTheFrameDrawnWhole) {
    const uint32_t frames = 150;
    const auto whole = Play(false, frames);
    const auto reused = Play(true, frames);
    ASSERT_EQ(whole.size(), reused.size());
    int differing = 0;
    for (uint32_t i = 0; i < frames; ++i) {
        if (whole[i] != reused[i]) ++differing;
        EXPECT_EQ(whole[i], reused[i]) << "frame " << i;
        if (differing > 3) break;
    }
    // The frames are not all alike, or the comparison shows nothing.
    int distinct = 0;
    for (uint32_t i = 1; i < frames; ++i) distinct += whole[i] != whole[i - 1] ? 1 : 0;
    EXPECT_GT(distinct, 20);
}

TEST(FrameReuseTest, AFrameDrawnOverTheLastKeepsWhatItDrewOn) {
    // Without a draw that covers the screen, each frame adds to the last.
    ASSERT_TRUE(platform::OpenDisplay(800, 600, false, 0));
    platform::Cls();
    platform::Flip(0);
    for (int i = 0; i < 3; ++i) {
        platform::SetBlend(platform::Blend::Alpha);
        platform::SetColor(255, 255, 255);
        platform::SetAlpha(0.5f);
        platform::DrawRect(0, 0, 10, 10, true);
        platform::Flip(0);
    }
    platform::SetAlpha(1);
    int w = 0, h = 0;
    const auto picture = platform::GrabBackBuffer(w, h);
    // Three half-white layers over black: 128, 192, then 224 or so.
    EXPECT_GT(picture[0], 215);
    EXPECT_EQ(picture[static_cast<size_t>(20 * 4)], 0);
    platform::CloseDisplay();
}

// A still screen: a full-screen picture under a sprite. Each frame draws it
// all again, as the game does.
struct StillScene {
    platform::TextureId background = platform::kNoTexture;
    platform::TextureId sprite = platform::kNoTexture;

    void Create() {
        background = platform::CreateTexture(800, 600, Pixels(800, 600, 4, 255, 255).data(), false);
        sprite = platform::CreateTexture(64, 48, Pixels(64, 48, 5, 0, 255).data(), false);
    }

    void Draw(float spriteX) {
        platform::SetRotation(0);
        platform::SetScale(1, 1);
        platform::SetColor(255, 255, 255);
        platform::SetAlpha(1);
        platform::SetBlend(platform::Blend::Solid);
        platform::DrawTexture(background, 0, 0, 800, 600, 0, 0, 0, 0);
        platform::SetBlend(platform::Blend::Alpha);
        platform::DrawTexture(sprite, 0, 0, 64, 48, spriteX, 200, 0, 0);
    }
};

TEST(FramePresentTest, OnlyAFrameThatChangedThePictureIsShown) {
    ASSERT_TRUE(platform::OpenDisplay(800, 600, false, 0));
    StillScene scene;
    scene.Create();
    struct Step {
        float spriteX; // < 0: the frame draws nothing
        bool shown;
    };
    const Step steps[] = {
        {100, true},               // the first frame of a new display
        {100, false},              // the same picture again
        {100, false}, {101, true}, // the sprite moved by one pixel
        {101, false}, {-1, false}, // a frame that draws nothing leaves the picture as it was
        {101, false}, {100, true}, // back where it was: a change from the last picture
    };
    std::vector<Picture> pictures;
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].spriteX >= 0) scene.Draw(steps[i].spriteX);
        EXPECT_EQ(platform::Flip(1), steps[i].shown) << "step " << i;
        int w = 0, h = 0;
        pictures.push_back(platform::GrabBackBuffer(w, h));
    }
    // A frame not shown still leaves the right picture for screenshots.
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_NE(pictures[3], pictures[0]);
    EXPECT_EQ(pictures[5], pictures[3]);
    EXPECT_EQ(pictures[7], pictures[0]);

    // Opening the display again (full screen, a back end) may lose the
    // window's picture: the next frame is shown even though it is the same.
    ASSERT_TRUE(platform::OpenDisplay(800, 600, false, 0));
    scene.Draw(100);
    EXPECT_TRUE(platform::Flip(1));
    scene.Draw(100);
    EXPECT_FALSE(platform::Flip(1));

    // A screenshot taken before the frame is shown draws it: the frame is
    // still shown when it ends.
    scene.Draw(300);
    int w = 0, h = 0;
    const Picture grabbed = platform::GrabBackBuffer(w, h);
    EXPECT_TRUE(platform::Flip(1));
    EXPECT_EQ(platform::GrabBackBuffer(w, h), grabbed);
    platform::CloseDisplay();
}

TEST(FramePresentTest, AHeadlessRunNeverWaitsForFramesNotShown) {
    ASSERT_TRUE(platform::OpenDisplay(800, 600, false, 0));
    StillScene scene;
    scene.Create();
    scene.Draw(100);
    platform::Flip(1);
    const uint64_t frames = platform::FramesShown();
    const uint64_t clock = platform::Millisecs();
    const uint64_t started = platform::RealMicroseconds();
    for (int i = 0; i < 120; ++i) {
        scene.Draw(100);
        EXPECT_FALSE(platform::Flip(1));
    }
    // Two seconds of frames on the virtual clock, in far less real time: a
    // wait of one refresh per frame would take the two seconds.
    EXPECT_LT(platform::RealMicroseconds() - started, 1000000u);
    EXPECT_EQ(platform::FramesShown() - frames, 120u);
    EXPECT_NEAR(static_cast<double>(platform::Millisecs() - clock), 2000.0, 2.0);
    platform::CloseDisplay();
}

// Frames that part from the last near their end, as a flashing caret or a
// turning sprite does, are put right in a part of the picture only; each
// must still equal the frame drawn whole.
std::vector<Picture> PlayTails(bool reuse) {
    platform::SetFrameReuse(reuse);
    EXPECT_TRUE(platform::OpenDisplay(800, 600, false, 0));
    StillScene scene;
    scene.Create();
    const platform::TextureId smooth =
        platform::CreateTexture(40, 30, Pixels(40, 30, 6, 0, 255).data(), true);
    std::vector<Picture> pictures;
    // Each tail is drawn after the still part, and frames go back and forth
    // between tails so that each part is put back as well as drawn.
    const int order[] = {0, 1, 0, 1, 2, 3, 2, 4, 5, 4, 6, 0, 7, 0, 8, 1, 8, 0, 9, 10, 9, 11, 9, 11};
    for (const int tail : order) {
        scene.Draw(100);
        switch (tail) {
        case 1: // a caret
            platform::SetColor(0, 255, 255);
            platform::DrawRect(402, 310, 2, 14, true);
            break;
        case 2: // turned about a corner, not its middle
        case 3:
            platform::SetRotation(tail == 2 ? 30.0f : 200.0f);
            platform::DrawTexture(smooth, 0, 0, 40, 30, 600, 100, 0, 0);
            platform::SetRotation(0);
            break;
        case 4: // mirrored and scaled, half off the screen
        case 5:
            platform::SetScale(-2.0f, tail == 4 ? 1.0f : -1.5f);
            platform::DrawTexture(smooth, 0, 0, 40, 30, 790, 590, 5, 5);
            platform::SetScale(1, 1);
            break;
        case 6: // added light and a line
            platform::SetBlend(platform::Blend::Light);
            platform::DrawTexture(scene.sprite, 0, 0, 64, 48, -20, -10, 0, 0);
            platform::SetBlend(platform::Blend::Alpha);
            platform::DrawLine(10, 590, 60, 520);
            break;
        case 7:
            platform::DrawDefaultText(700, 5, "Day 12");
            break;
        case 8: // a second caret after the first one
            platform::SetColor(0, 255, 255);
            platform::DrawRect(402, 310, 2, 14, true);
            platform::SetColor(255, 0, 0);
            platform::DrawRect(420, 310, 2, 14, true);
            break;
        case 9:  // a dimmed panel with a caret, then another panel, then the
        case 10: // first again with a second caret: the panel is drawn again
        case 11: // from where the frames parted before, in the caret's part only
            platform::SetColor(0, 0, 0);
            platform::SetAlpha(0.5f);
            platform::DrawRect(tail == 10 ? 150.0f : 300.0f, 250, 200, 150, true);
            platform::SetAlpha(1);
            if (tail == 10) break;
            platform::SetColor(0, 255, 255);
            platform::DrawRect(402, 310, 2, 14, true);
            if (tail == 11) platform::DrawRect(420, 310, 2, 14, true);
            break;
        default:
            break;
        }
        platform::Flip(0);
        int w = 0, h = 0;
        pictures.push_back(platform::GrabBackBuffer(w, h));
    }
    platform::DestroyTexture(smooth);
    platform::CloseDisplay();
    platform::SetFrameReuse(true);
    return pictures;
}

TEST(FramePresentTest, AChangeNearTheEndOfTheFrameIsPutRightInPlace) {
    const auto whole = PlayTails(false);
    const auto reused = PlayTails(true);
    ASSERT_EQ(whole.size(), reused.size());
    for (size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(whole[i], reused[i]) << "frame " << i;
    EXPECT_NE(whole[0], whole[1]);
}

} // namespace
