#include "Automation.h"

#include "Game.h"
#include "platform/Events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The events a script put into the queue since the last call.
std::vector<platform::EventType> Drain() {
    std::vector<platform::EventType> out;
    platform::Event e;
    while (platform::PollEvent(e)) out.push_back(e.type);
    return out;
}

class AutomationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFramework();
        platform::FlushEvents();
        automation = TAutomation{};
        wait.clear();
        automation.SetTargetSource([] {
            return std::vector<TClickTarget>{{"OK", 100, 100, 80, 30, 1}};
        });
        automation.SetInputWaitSource([this] { return wait; });
    }

    // Runs frames until the script stops or `frames` have passed; the
    // events of each frame in order.
    std::vector<std::vector<platform::EventType>> Frames(int frames) {
        std::vector<std::vector<platform::EventType>> out;
        for (int i = 0; i < frames && automation.BeforeFrame(); ++i) out.push_back(Drain());
        return out;
    }

    TAutomation automation;
    std::string wait;
};

using platform::EventType;

// A click or a key on a target that is on show but takes no input yet waits
// for it, rather than being lost; once it takes input the press goes.
TEST_F(AutomationTest, ClickAndKeyWaitForATargetThatTakesNoInputYet) {
    for (const char* line : {"click OK", "key Enter"}) {
        SCOPED_TRACE(line);
        SetUp();
        std::string error;
        ASSERT_TRUE(automation.Load(std::string(line) + "\nticks 1\n", error)) << error;
        wait = "the dialog is still opening";
        for (const auto& frame : Frames(5)) EXPECT_TRUE(frame.empty());
        EXPECT_EQ(automation.Dump()["inputwait"], wait);
        EXPECT_EQ(automation.Dump()["buttons"][0]["ready"], 0);
        wait.clear();
        EXPECT_EQ(automation.Dump()["buttons"][0]["ready"], 1);
        std::vector<EventType> events;
        for (const auto& frame : Frames(4)) events.insert(events.end(), frame.begin(), frame.end());
        const std::vector<EventType> click = {EventType::MouseMove, EventType::MouseDown,
                                              EventType::MouseUp};
        // Enter also types its character.
        const std::vector<EventType> key = {EventType::KeyDown, EventType::Character,
                                            EventType::KeyUp};
        EXPECT_EQ(events, std::string(line) == "click OK" ? click : key);
        EXPECT_FALSE(automation.Failed());
    }
}

// A target that never takes input fails the run at the timeout, naming the
// target and the reason; the keys the game answers everywhere never wait,
// and a tap presses and lets go in one frame.
TEST_F(AutomationTest, WaitsEndInAFailureThatSaysWhyAndSomeInputNeverWaits) {
    std::string error;
    ASSERT_TRUE(automation.Load("click OK\n", error)) << error;
    automation.TimeoutFrames = 10;
    wait = "the changed figures are still counting";
    Frames(50);
    EXPECT_TRUE(automation.Failed());
    EXPECT_NE(
        automation.Error().find("'OK' takes no click: the changed figures are still counting"),
        std::string::npos)
        << automation.Error();

    SetUp();
    wait = "the changed figures are still counting";
    ASSERT_TRUE(automation.Load("key F12\nkey P\nticks 1\n", error)) << error;
    const auto frames = Frames(4);
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], std::vector<EventType>{EventType::KeyDown});
    EXPECT_EQ(frames[2], std::vector<EventType>{EventType::KeyDown});

    SetUp();
    ASSERT_TRUE(automation.Load("tap OK\nticks 1\n", error)) << error;
    const auto tap = Frames(3);
    ASSERT_GE(tap.size(), 2u);
    EXPECT_EQ(tap[1], (std::vector<EventType>{EventType::MouseDown, EventType::MouseUp}));
}

} // namespace
