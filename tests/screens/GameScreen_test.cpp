/*
 * Checks how a game screen stacks modal dialogs. OpenModal starts a dialog unless it has already
 * started and pushes it with an optional handler. While any modal is open, Logic manages only the
 * topmost one and skips MainLogic, and Kill closes whatever is open. The file also checks that
 * every screen is registered under its own script name.
 */
#include "GameScreen.h"

#include "ButtonShift.h"
#include "Dialog.h"
#include "Game.h"
#include "GameScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A dialog that reports the results it is given, one per tick, and counts
// what happened to it.
class TScriptedDialog : public TDialog {
public:
    std::vector<int> results;
    int managed = 0, killed = 0, started = 0;
    void Start() override {
        ++started;
        TDialog::Start();
    }
    // Each call hands out the next scripted result. A result of 0, or an empty list, keeps the
    // dialog open, while a nonzero result closes it.
    int Manage() override {
        ++managed;
        if (results.empty()) return 0;
        const int r = results.front();
        results.erase(results.begin());
        return r;
    }
    int Draw() override { return 0; }
    void Kill() override {
        ++killed;
        TDialog::Kill();
    }
};

class TTestScreen : public TGameScreen {
public:
    int mainLogic = 0;

protected:
    int MainLogic() override {
        ++mainLogic;
        return 0;
    }
};

class GameScreenTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFramework(); }
};

TEST_F(GameScreenTest, OnlyTheTopmostModalIsManagedAndItsHandlerRunsAfterItIsKilled) {
    TTestScreen screen;
    auto prompt = std::make_shared<TScriptedDialog>();
    auto question = std::make_shared<TScriptedDialog>();
    std::vector<std::string> closed;
    screen.OpenModal(prompt, [&](int r) { closed.push_back("prompt " + std::to_string(r)); });
    screen.OpenModal(question, [&](int r) {
        EXPECT_EQ(question->killed, 1);
        closed.push_back("question " + std::to_string(r));
    });
    EXPECT_EQ(prompt->started, 1);
    EXPECT_EQ(screen.TopModal(), question.get());

    question->results = {0, -1};
    screen.Logic();
    screen.Logic();
    EXPECT_EQ(prompt->managed, 0);
    EXPECT_EQ(question->managed, 2);
    ASSERT_EQ(closed, std::vector<std::string>{"question -1"});
    // The prompt underneath comes back once the question is answered.
    EXPECT_EQ(screen.TopModal(), prompt.get());
    EXPECT_EQ(screen.mainLogic, 0);

    prompt->results = {1};
    screen.Logic();
    EXPECT_EQ(closed.back(), "prompt 1");
    EXPECT_FALSE(screen.ModalOpen());
    // The tick that closed the last dialog did not run MainLogic; only this next tick does.
    screen.Logic();
    EXPECT_EQ(screen.mainLogic, 1);
}

TEST_F(GameScreenTest, ADialogAlreadyStartedIsNotStartedAgain) {
    TTestScreen screen;
    auto d = std::make_shared<TScriptedDialog>();
    d->Start();
    screen.OpenModal(d);
    EXPECT_EQ(d->started, 1);
    // Killing the screen kills the open modal and empties the stack.
    screen.Kill();
    EXPECT_EQ(d->killed, 1);
    EXPECT_FALSE(screen.ModalOpen());
}

TEST_F(GameScreenTest, ButtonShiftExistsAfterStartUpReset) {
    ASSERT_NE(ButtonShift, nullptr);
}

TEST_F(GameScreenTest, EveryScreenHasAUniqueScriptNameAndIsFoundByIt) {
    // NameScreens gives each screen its script name before any is looked up.
    NameScreens();
    std::vector<std::string> names;
    for (const auto& entry : AllScreens()) {
        EXPECT_EQ(FindScreen(entry.scriptName), entry.screen) << entry.scriptName;
        EXPECT_EQ(entry.screen->ScriptName(), entry.scriptName);
        names.push_back(entry.scriptName);
    }
    // The game's 22 screens and the page player.
    EXPECT_EQ(names.size(), 23u);
    // The list starts with the title screen, and an unknown name gives nullptr.
    EXPECT_EQ(names.front(), "title");
    EXPECT_EQ(FindScreen("nowhere"), nullptr);
}

} // namespace
