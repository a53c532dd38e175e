/*
 * Drives buttons, menus and their helpers through the framework's global Game, mouse and key
 * state, with one Manage call per logic tick. ButtonTest resets the framework, creates the
 * fixed-rate logic and sets Delta to one whole tick before each test. Its helpers move the pointer
 * and press or release the first mouse button. MakeButton builds buttons from white pictures of a
 * chosen size. MenuLayoutTest mounts the embedded pack once per suite so menus load their own
 * button pictures, and it compares the places their layout calls give.
 */
#include "Button.h"

#include "ButtonShift.h"
#include "Counter.h"
#include "FixedRateLogic.h"
#include "Game.h"
#include "GameImage.h"
#include "Input.h"
#include "Menu.h"
#include "MouseRepeat.h"
#include "platform/Picture.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// All bytes are 255, so the picture is opaque white. Its size is the button's hit area.
std::shared_ptr<TGameImage> Plate(int w, int h) {
    std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 255);
    return TGameImage::CreateFromImage(platform::Picture::FromPixels(w, h, rgba), "plate", 0);
}

std::shared_ptr<TButton> MakeButton(const std::string& name, float x, float y, int w = 100,
                                    int h = 30) {
    // Init runs after both pictures are set, and the position is set afterwards.
    auto b = std::make_shared<TButton>();
    b->SetName(name);
    b->SetImage(Plate(w, h));
    b->ImageMouseOver = Plate(w, h);
    b->Init();
    b->x = x;
    b->y = y;
    return b;
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFramework();
        Game->FixedRateLogic.Create();
        Delta = 1.0f;
    }
    void PointerAt(int x, int y) {
        Game->Mouse.x = x;
        Game->Mouse.y = y;
    }
    // The mouse hits are cleared before each press or release, so an earlier event does not count
    // again.
    void Press() {
        Game->Mouse.ClearMouseHit();
        Game->Mouse.Press(1);
    }
    void Release() {
        Game->Mouse.ClearMouseHit();
        Game->Mouse.Release(1);
    }
};

TEST_F(ButtonTest, HoverEdges) {
    auto b = MakeButton("B", 100, 50);
    struct Case {
        int x, y, over;
    };
    // A 100 × 30 button at (100, 50) covers x 100 to 199 and y 50 to 79. So (200, 60), (150, 80)
    // and (99, 60) are outside.
    const Case cases[] = {{100, 50, 1}, {199, 79, 1}, {200, 60, 0}, {150, 80, 0}, {99, 60, 0}};
    for (const auto& c : cases) {
        PointerAt(c.x, c.y);
        b->Manage();
        EXPECT_EQ(b->MouseOver, c.over) << c.x << "," << c.y;
    }
}

TEST_F(ButtonTest, AClickIsConsumedByTheFirstButton) {
    auto a = MakeButton("A", 0, 0);
    auto b = MakeButton("B", 0, 0);
    PointerAt(10, 10);
    Press();
    // Both buttons sit under the pointer; the one managed first takes the single press.
    a->Manage();
    b->Manage();
    EXPECT_EQ(a->Clicked, 1);
    EXPECT_EQ(b->Clicked, 0);
    // The pulse lasts one tick.
    a->Manage();
    EXPECT_EQ(a->Clicked, 0);
}

TEST_F(ButtonTest, DisabledButtons) {
    for (int clickDisabled : {1, 0}) {
        auto b = MakeButton("D", 0, 0);
        b->Disabled = 1;
        b->ClickDisabled = clickDisabled;
        PointerAt(5, 5);
        Press();
        b->Manage();
        // With ClickDisabled set, a disabled button still reports both the click and the hover;
        // without it, it reports neither.
        EXPECT_EQ(b->Clicked, clickDisabled);
        EXPECT_EQ(b->MouseOver, clickDisabled);
    }
}

TEST_F(ButtonTest, PressedPictureLocksOutClicks) {
    for (int clickWhenDown : {0, 1}) {
        auto b = MakeButton("P", 0, 0);
        b->ImageMouseClick = Plate(100, 30);
        b->MouseClickDuration = Game->CalcAnimLength(200);
        b->ClickWhenDown = clickWhenDown;
        PointerAt(5, 5);
        int clicks = 0;
        for (int tick = 0; tick < 60; ++tick) {
            // A new press arrives every tick. Without ClickWhenDown, those that come while the
            // pressed picture shows are dropped.
            Press();
            b->Manage();
            clicks += b->Clicked;
        }
        // 40 ticks of pressed picture: clicks at tick 0 and tick 40, or every
        // tick when clicks are taken while down.
        EXPECT_EQ(clicks, clickWhenDown ? 60 : 2);
    }
}

TEST_F(ButtonTest, OkButtonKeys) {
    struct Case {
        int key, useSpace, clicked, spaceLeft;
    };
    const Case cases[] = {{13, 1, 1, 0}, {32, 1, 1, 0}, {32, 0, 0, 0}, {65, 1, 0, 0}};
    for (const auto& c : cases) {
        auto b = MakeButton("OK", 0, 0);
        b->OKButton = 1;
        b->OKButtonUseSpace = c.useSpace;
        // The pointer is off the button, so any click can come only from the key.
        PointerAt(500, 500);
        FlushKeys();
        // FlushKeys clears every count first, so only this key has a hit.
        KeyHitCounts[static_cast<size_t>(c.key)] = 1;
        b->Manage();
        EXPECT_EQ(b->Clicked, c.clicked) << "key " << c.key << " space " << c.useSpace;
        // Space is consumed even when it does not count.
        EXPECT_EQ(KeyHitCounts[32], c.spaceLeft);
    }
}

// Menus laid out through their own calls with the pack's button pictures:
// "playgame" is 240 x 30, "credits" 160 x 40, "OK" and "Cancel" 110 x 40.
class MenuLayoutTest : public ButtonTest {
protected:
    // The store and pack are opened once for the whole suite, while SetUp still resets the
    // framework for each test.
    static void SetUpTestSuite() {
        platform::StoreInit("test");
        ASSERT_TRUE(platform::MountEmbeddedPack());
    }
    static void TearDownTestSuite() { platform::StoreShutdown(); }
    void SetUp() override {
        ButtonTest::SetUp();
        Game->SetMenuPath("incbin::Data/menus/");
    }
    static std::vector<std::array<float, 2>> Places(const TMenu& menu) {
        std::vector<std::array<float, 2>> places;
        for (const auto& b : menu.Buttons) places.push_back({b->x, b->y});
        return places;
    }
};

TEST_F(MenuLayoutTest, ButtonsStackCentredAndPairsSitSideBySide) {
    // Trace on an 800-wide screen: 240 wide gives (800 - 240) / 2 = 280, and 160 wide gives 320.
    // Each top is the previous top plus its height plus 10: 140, then 190. The pair's first button
    // is centred alone at (800 - 110) / 2 = 345, and the second is at 345 + 110 + 20 = 475.
    auto menu = TMenu::Create("", "", 0, 100, 10);
    menu->AddQuick("playgame", "");
    menu->AddQuick("credits", "roll");
    menu->AddPair("OK", "Cancel", 20, "");
    // Each button centred on the screen under the one before, 10 apart; the
    // pair's second button 20 to the right of the first.
    using P = std::vector<std::array<float, 2>>;
    EXPECT_EQ(Places(*menu), (P{{280, 100}, {320, 140}, {345, 190}, {475, 190}}));
    EXPECT_EQ(menu->h, 30 + 10 + 40 + 10 + 40);
    // NextY is the last top 190 plus 40 plus the gap 10.
    EXPECT_EQ(menu->NextY, 240);
    // A key replaces the picture's name.
    EXPECT_EQ(menu->Buttons[0]->name, "PLAYGAME");
    EXPECT_EQ(menu->Buttons[1]->name, "ROLL");
    EXPECT_EQ(menu->FindButton("cancel"), menu->Buttons[3]);
    // The menu's box: 280 to 585 across, 100 to 230 down.
    EXPECT_EQ(menu->CalcWidth(), 305);
    EXPECT_EQ(menu->CalcHeight(), 130);

    // Centre places the 305 × 130 box at (800 - 305) / 2 = 247.5, kept as 247, and (600 - 130) / 2
    // = 235. Each button moves with it.
    menu->Centre();
    EXPECT_EQ(menu->x, 247.0f);
    EXPECT_EQ(menu->y, 235.0f);
    EXPECT_EQ(Places(*menu), (P{{247, 235}, {287, 275}, {312, 325}, {442, 325}}));

    // A row: 240 + 160 + 110 + 110 with three gaps of 20 is 680 wide,
    // centred, tops at (600 - 40) / 2.
    menu->MakeRow(20);
    EXPECT_EQ(Places(*menu), (P{{60, 280}, {320, 280}, {500, 280}, {630, 280}}));

    // SetX and SetY move the whole layout so its left edge and top sit at the given values,
    // keeping the spacing between buttons.
    menu->SetX(10);
    menu->SetY(20);
    EXPECT_EQ(Places(*menu), (P{{10, 20}, {270, 20}, {450, 20}, {580, 20}}));
}

TEST_F(MenuLayoutTest, KeyedPairsAndEmptyMenus) {
    auto menu = TMenu::Create("", "", 0, 50, 0);
    // The key is upper-cased and put in front of each picture's name. The second button is placed
    // at 345 + 110 + 30.
    menu->AddPair("Yes", "No", 30, "ask");
    EXPECT_EQ(menu->Buttons[0]->name, "ASKYES");
    EXPECT_EQ(menu->Buttons[1]->name, "ASKNO");
    EXPECT_EQ(menu->Buttons[1]->x, (800 - 110) / 2 + 110 + 30);
    EXPECT_EQ(menu->h, 40);
    // Without buttons there is nothing to measure or centre.
    TMenu empty;
    EXPECT_EQ(empty.CalcWidth(), -20000);
    empty.CentreHoriz();
    empty.CentreVert();
    EXPECT_EQ(empty.x, 0.0f);
    EXPECT_EQ(empty.y, 0.0f);
}

TEST_F(ButtonTest, MenuNamesAndClickReporting) {
    TMenu menu;
    auto ok = MakeButton("ok", 0, 0);
    auto no = MakeButton("no", 200, 0);
    menu.Buttons = {ok, no};
    PointerAt(10, 10);
    Press();
    menu.Manage();
    // Names are matched without regard to case. While ClearClickedName is on, the first matching
    // read clears the click, so a second read gives 0.
    EXPECT_EQ(menu.Clicked("OK"), 1);
    EXPECT_EQ(menu.Clicked("ok"), 0);
    menu.ClearClickedName = 0;
    Press();
    menu.Manage();
    EXPECT_EQ(menu.Clicked("Ok"), 1);
    EXPECT_EQ(menu.Clicked("OK"), 1);
    EXPECT_EQ(menu.MouseOver("ok"), 1);
    EXPECT_EQ(menu.FindButton("NO"), no);
    EXPECT_EQ(menu.FindButton("maybe"), nullptr);
    // No pointer work while a fade runs.
    Game->GameFade.Active = 1;
    // While GameFade is active, Manage returns 0.
    EXPECT_EQ(menu.Manage(), 0);
}

// TButtonShift notes which button was pressed and reports 1 only when the release comes over that
// button. buttondown is cleared either way.
TEST_F(ButtonTest, ButtonShiftReportsOnReleaseOverTheMenu) {
    struct Case {
        const char* what;
        int releaseX;
        int reported;
    };
    // 600 is past the right edge of a 100-wide button at x 0.
    const Case cases[] = {{"released over the button", 10, 1}, {"released elsewhere", 600, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TMenu menu;
        menu.Buttons = {MakeButton("go", 0, 0)};
        TButtonShift shift;
        PointerAt(10, 10);
        Press();
        menu.Manage();
        EXPECT_EQ(shift.Manage(menu, 1), 0); // the press is only noted
        EXPECT_EQ(shift.name, "GO");
        menu.Manage();
        EXPECT_EQ(shift.Manage(menu, 1), 0); // still held
        PointerAt(c.releaseX, 10);
        Release();
        menu.Manage();
        EXPECT_EQ(shift.Manage(menu, 1), c.reported);
        EXPECT_EQ(shift.buttondown, 0);
    }
}

TEST_F(ButtonTest, MouseRepeatTiming) {
    // 400 and 100 ms become 80 and 20 ticks. The held button gives 1 at the first call and 2 on
    // each repeat.
    auto repeat = TMouseRepeat::Create(400, 100);
    Game->Mouse.Press(1);
    std::vector<int> clickTicks;
    for (int tick = 0; tick < 200; ++tick) {
        const int r = repeat->GetButton();
        // Storing tick × 10 + r keeps both the tick and the return value in one number, since r
        // stays below 10.
        if (r) clickTicks.push_back(tick * 10 + r);
    }
    // A click at once, the first repeat 80 ticks later, then every 20.
    ASSERT_GE(clickTicks.size(), 4u);
    EXPECT_EQ(clickTicks[0], 1);
    EXPECT_EQ(clickTicks[1], 80 * 10 + 2);
    EXPECT_EQ(clickTicks[2], 100 * 10 + 2);
    EXPECT_EQ(clickTicks[3], 120 * 10 + 2);
    Game->Mouse.Release(1);
    EXPECT_EQ(repeat->GetButton(), 0);
    Game->Mouse.Press(1);
    // After a release, a new press returns 1 at once instead of waiting for a repeat.
    EXPECT_EQ(repeat->GetButton(), 1);
}

TEST_F(ButtonTest, CountersInLogicTicks) {
    struct Case {
        const char* what;
        float delta;
        bool slow;
        int lengthMs;
        int expectedTick; // -1: never fires
    };
    // At whole ticks, 1000 ms fires on tick 200, so a tick is 5 ms. Half ticks need 400 ticks,
    // slow motion does not change the count, and a length of 0 never fires.
    const Case cases[] = {
        {"1000 ms at whole ticks", 1.0f, false, 1000, 200},
        {"partial ticks count by their fraction", 0.5f, false, 1000, 400},
        {"slow motion keeps the tick count", 1.0f, true, 1000, 200},
        {"0 ms never fires", 1.0f, false, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFramework();
        Game->FixedRateLogic.Create();
        if (c.slow) Game->SlowMotionOn();
        Delta = c.delta;
        auto counter = TCounter::Create(c.lengthMs, 1);
        // -1 marks "not fired yet", and the check above it catches a second firing.
        int fired = -1;
        for (int tick = 1; tick <= 500; ++tick) {
            if (counter->Manage() == 1) {
                EXPECT_EQ(fired, -1) << "fired twice";
                fired = tick;
            }
        }
        EXPECT_EQ(fired, c.expectedTick);
        if (fired > 0) {
            EXPECT_EQ(counter->Active, 0);
        }
    }
    // The second argument 0 leaves the counter inactive, so Manage returns 0. Activate then loads
    // 100 ms as 20 ticks.
    auto idle = TCounter::Create(100, 0);
    EXPECT_EQ(idle->Manage(), 0);
    idle->Activate();
    EXPECT_FLOAT_EQ(idle->Counter, 20.0f);
    TCounterList list;
    list.AddNew(10);
    list.AddNew(1000);
    Delta = 1.0f;
    // The 10 ms counter is 2 ticks, so it fires within the two calls and is dropped. The 1000 ms
    // counter remains.
    for (int i = 0; i < 2; ++i) list.Manage(1);
    EXPECT_EQ(list.Counters.size(), 1u);
}

} // namespace
