#include "Automation.h"

#include "Game.h"
#include "platform/Events.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// A script's mistakes are refused when it is read, with the line and what
// is wrong: numbers out of their range (however many digits, never wrapped
// or thrown), a position off the screen, a key code no key has, text to
// type that is not there. The bounds themselves are taken.
TEST_F(AutomationTest, MistakesAreRefusedWithTheirLineWhenTheScriptIsRead) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case refused[] = {
        {"ticks -1", "'ticks' takes a whole number from 0 to 1000000000, not '-1'"},
        {"ticks 99999999999999999999", "not '99999999999999999999'"},
        {"ticks 1000000001", "not '1000000001'"},
        {"ticks 1e3", "not '1e3'"},
        {"ticks -", "not '-'"},
        {"click-at -99999 99999999999", "X from 0 to 799 and Y from 0 to 599"},
        {"click-at 800 10", "not '800 10'"},
        {"tap-at 10 600", "not '10 600'"},
        {"right-click-at -1 0", "not '-1 0'"},
        {"click-at 99999999999999999999999 1", "a position on the screen"},
        {"key 99999999999", "unknown key '99999999999'"},
        {"key 256", "unknown key '256'"},
        {"key F99999999999999999999", "unknown key"},
        {"key F13", "unknown key"},
        {"type", "'type' needs the text to type"},
        {"type   \t ", "'type' needs the text to type"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(automation.Load(std::string("wait-idle\n") + c.line + "\n", error));
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    for (const char* line : {"ticks 0", "ticks 1000000000", "click-at 0 0", "click-at 799 599",
                             "tap-at 400 300", "key 255", "key F12", "type x"}) {
        std::string error;
        EXPECT_TRUE(automation.Load(std::string(line) + "\n", error)) << line << ": " << error;
    }
}

// A path into the dump with an index of any size finds nothing, never
// throws.
TEST_F(AutomationTest, ExpectWithAnIndexOutOfRangeFindsNothing) {
    const nlohmann::json dump = {{"list", {1, 2, 3}}};
    std::string reason;
    EXPECT_TRUE(TAutomation::Expect(dump, "list.2", "==", "3", reason)) << reason;
    for (const char* path : {"list.3", "list.-1", "list.99999999999999999999999", "list.x"}) {
        EXPECT_FALSE(TAutomation::Expect(dump, path, "==", "3", reason)) << path;
        EXPECT_EQ(reason, std::string("no value at ") + path);
    }
}

// A screen scripts know by name that `goto` cannot reach fails the run
// with the reason, not as an unknown screen.
TEST_F(AutomationTest, GotoARefusedScreenSaysWhy) {
    automation.AllowStateChanges(true);
    automation.SetScreenFinder([](const std::string&) { return nullptr; });
    automation.RefuseGoto("splash", "it plays once, before loading");
    std::string error;
    ASSERT_TRUE(automation.Load("goto splash\n", error)) << error;
    Frames(3);
    EXPECT_TRUE(automation.Failed());
    EXPECT_EQ(automation.Error(),
              "script line 1 (goto): cannot go to 'splash': it plays once, before loading");
    SetUp();
    automation.AllowStateChanges(true);
    automation.SetScreenFinder([](const std::string&) { return nullptr; });
    ASSERT_TRUE(automation.Load("goto nowhere\n", error)) << error;
    Frames(3);
    EXPECT_EQ(automation.Error(), "script line 1 (goto): no screen named 'nowhere'");
}

// A script file that cannot be read says which and why; one that reads has
// its mistakes named with the file and the line.
TEST_F(AutomationTest, ScriptFilesThatCannotBeReadSayWhy) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "pelmora-automation-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.script");
    { std::ofstream(dir / "bad.script") << "wait-idle\nticks -1\n"; }
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {(dir / "folder.script").string(), ": it is a folder, not a regular file"},
        {(dir / "absent.script").string(), ": it does not exist"},
        {"/dev/zero", ": it is a device, not a regular file"},
        {(dir / "bad.script").string(), ", line 2: 'ticks' takes a whole number"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(automation.LoadFile(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.path + c.message), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

} // namespace

// "if" runs its lines only when the state holds; a value that is not there
// does not hold, and an "if" inside a skipped one is skipped with it.
TEST_F(AutomationTest, IfRunsItsLinesOnlyWhenTheStateHolds) {
    automation.AddDumpSection("S", [] { return nlohmann::json{{"v", 1}}; });
    std::string error;
    ASSERT_TRUE(automation.Load("if S.v == 1\nkey A\nif S.gone == 1\nkey B\nend\nkey C\nend\n"
                                "if S.v != 1\nkey D\nif S.v == 1\nkey E\nend\nend\nkey F\n",
                                error))
        << error;
    std::string pressed;
    for (int i = 0; i < 40 && automation.BeforeFrame(); ++i) {
        platform::Event e;
        while (platform::PollEvent(e)) {
            if (e.type == EventType::KeyDown) pressed += static_cast<char>(e.key);
        }
    }
    EXPECT_FALSE(automation.Failed()) << automation.Error();
    EXPECT_EQ(pressed, "ACF");
}
