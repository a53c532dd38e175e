// The screens that hide themselves behind their "Exit to Title Screen?"
// question: while it is open the frame holds the question and nothing else.
#include "EndingScreensTestSupport.h"

#include "InventoryScreen.h"
#include "JobListingResultScreen.h"
#include "OpeningScreen.h"
#include "WorkResultsScreen.h"

#include "Task.h"
#include "TaskOffers.h"
#include "platform/Display.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

using ExitQuestionTest = EndingScreensTest;

constexpr int kKeyEscape = 27, kKeyNo = 78;

// Pixels of the frame that are not black outside the rectangle given, with a
// margin around it for the question's shadow.
int LitPixelsOutside(const std::vector<unsigned char>& rgba, int w, int h, int rx, int ry, int rw,
                     int rh) {
    const int margin = 16;
    int lit = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x >= rx - margin && x < rx + rw + margin && y >= ry - margin &&
                y < ry + rh + margin)
                continue;
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            if (rgba[i] > 8 || rgba[i + 1] > 8 || rgba[i + 2] > 8) ++lit;
        }
    }
    return lit;
}

std::vector<unsigned char> Frame(int& w, int& h) {
    Game->CurrentTScreen->Draw();
    platform::Flip(0);
    return platform::GrabBackBuffer(w, h);
}

TEST_F(ExitQuestionTest, TheQuestionStandsAloneOnACleanedScreen) {
    ASSERT_TRUE(displayOpen_);
    struct Case {
        const char* what;
        TScreen* screen;
        std::function<void()> prepare;
        // Ticks after entering, so that the screen shows what it shows.
        int settle;
    };
    const Case cases[] = {
        {"inventory", &InventoryScreen, [] {}, 10},
        // The story's first lines are typed before Escape is pressed.
        {"opening", &OpeningScreen, [] {}, 2000},
        {"application result", &JobListingResultScreen,
         [] { PrepJobApplicationResultScreen(DIFFICULTY_EASY); }, 10},
        {"work results", &WorkResultsScreen,
         [] {
             auto task = GiveTask(ListedTasks(1).front(), TTask::CURRENT);
             ASSERT_TRUE(task);
             CurrentTask = task;
             PrepareWorkResults(task);
         },
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        Game->CurrentTScreen = c.screen;
        Enter(*c.screen);
        Tick(c.settle);
        ASSERT_FALSE(Question());
        Key(kKeyEscape);
        TDialog* question = Question();
        ASSERT_TRUE(question);
        // The question's opening transition runs to its end.
        Tick(200);
        ASSERT_EQ(Question(), question);
        int w = 0, h = 0;
        const auto open = Frame(w, h);
        ASSERT_EQ(open.size(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        EXPECT_EQ(LitPixelsOutside(open, w, h, question->x, question->y, question->w, question->h),
                  0);
        // The question itself is drawn.
        EXPECT_GT(LitPixelsOutside(open, w, h, 0, 0, 0, 0), 0);
        const int qx = question->x, qy = question->y, qw = question->w, qh = question->h;
        // "No" closes it and the screen shows again around where it stood.
        Key(kKeyNo);
        for (int i = 0; i < 300 && Question(); ++i) Tick();
        ASSERT_FALSE(Question());
        EXPECT_FALSE(Game->DestinationTScreen);
        const auto closed = Frame(w, h);
        EXPECT_GT(LitPixelsOutside(closed, w, h, qx, qy, qw, qh), 1000);
        c.screen->Kill();
        Game->CurrentTScreen = nullptr;
        Game->GameFade = TGameFade();
    }
}

} // namespace
