/*
 * Exercises the text field, the OK, yes/no and text prompt dialogs, and the list box, using the
 * pack's pictures, menus and sounds. DialogTest mounts the embedded pack once per suite, and Reset
 * gives each case a fresh framework, fixed-rate logic, resource paths and a whole-tick Delta.
 * Input arrives in three ways: characters put on CharQueue, counts set straight in KeyHitCounts or
 * KeyDownStates, and platform events injected and then delivered by Game->DoPeekEvent. Each Manage
 * call stands for one tick.
 */
#include "DialogOK.h"
#include "DialogTextInput.h"
#include "DialogYesNo.h"

#include "Button.h"
#include "ChannelArray.h"
#include "FixedRateLogic.h"
#include "Game.h"
#include "GameChannel.h"
#include "GameImage.h"
#include "GameSound.h"
#include "Input.h"
#include "ListBox.h"
#include "Menu.h"
#include "TextInput.h"
#include "platform/Events.h"
#include "platform/Picture.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::StoreInit("test");
        ASSERT_TRUE(platform::MountEmbeddedPack());
    }
    static void TearDownTestSuite() { platform::StoreShutdown(); }

    void SetUp() override { Reset(); }

    // A fresh framework with the game's resource folders.
    static void Reset() {
        ResetFramework();
        Game->FixedRateLogic.Create();
        Game->SetImagePath("incbin::Data/graphics/");
        Game->SetMenuPath("incbin::Data/menus/");
        Game->SetSoundPath("incbin::Data/sound/");
        Delta = 1.0f;
    }

    // Types the characters one per tick, as the queue delivers them.
    static std::string Type(TTextInput& input, const std::vector<int>& chars) {
        for (int c : chars) {
            CharQueue.Put(c);
            input.Manage();
        }
        return input.Text;
    }
};

// Going through unsigned char turns bytes above 127 into codes 128 to 255, not negative numbers.
std::vector<int> Chars(const std::string& s) {
    std::vector<int> out;
    for (unsigned char c : s) out.push_back(c);
    return out;
}

TEST_F(DialogTest, TextEditing) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        bool fileNameSafe;
        bool numbersOnly;
        bool extended;
        std::string text;
    };
    // MaxLength 10 drops the eleventh character, and 8 deletes the last character, doing nothing
    // on empty text.
    const Case cases[] = {
        {"typing", Chars("Anna"), false, false, false, "Anna"},
        {"eleven characters keep ten", Chars("abcdefghijk"), false, false, false, "abcdefghij"},
        {"backspace", {'a', 'b', 8, 'c'}, false, false, false, "ac"},
        {"backspace on empty", {8, 8, 'x'}, false, false, false, "x"},
        {"file-name-safe drops slash and colon", Chars("a/b:c\\d"), true, false, false, "abcd"},
        {"numbers only", Chars("1a2b3"), false, true, false, "123"},
        {"Latin-1 refused by default", {'a', 0xE9, 'b'}, false, false, false, "ab"},
        {"Latin-1 when allowed",
         {'a', 0xE9, 'b'},
         false,
         false,
         true,
         "a\xe9"
         "b"},
        {"control characters ignored", {'a', 7, 'b'}, false, false, false, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        TTextInput input;
        input.MaxLength = 10;
        input.Init(0, "", 0, 0, nullptr);
        if (c.fileNameSafe) input.MakeCharsFileNameSafe();
        input.NumbersOnly = c.numbersOnly;
        input.AllowExtendedChars = c.extended;
        EXPECT_EQ(Type(input, c.keys), c.text);
        // CurrentChar counts from 1, so it ends one past the text length.
        EXPECT_EQ(input.CurrentChar, static_cast<int>(c.text.size()) + 1);
    }
}

TEST_F(DialogTest, EnterAndEscape) {
    TTextInput input;
    input.Init(0, "", 0, 0, nullptr);
    input.AllowNull = 0;
    CharQueue.Put(13);
    // With AllowNull at 0, Enter on empty text is ignored and the field stays active.
    EXPECT_EQ(input.Manage(), 0); // empty text: Enter does nothing
    EXPECT_EQ(input.Active, 1);
    Type(input, Chars("Bo"));
    CharQueue.Put(13);
    EXPECT_EQ(input.Manage(), 1);
    EXPECT_EQ(input.Done, 1);
    EXPECT_EQ(Game->BlockKeys, 0);
    // Reset starts a new entry, so the Escape case begins from empty text.
    input.Reset();
    input.AllowEscToAbort = 1;
    CharQueue.Put(27);
    EXPECT_EQ(input.Manage(), -1);
    EXPECT_EQ(input.Text, "");
}

TEST_F(DialogTest, YesNoAnswers) {
    struct Case {
        int key;
        int result;
    };
    // Two keys answer no with -1, and two answer yes with 1.
    for (const Case& c : {Case{27, -1}, Case{78, -1}, Case{89, 1}, Case{13, 1}}) {
        Reset();
        auto d = TDialogYesNo::Create("Sure?", nullptr, 0, 0, 0, 1);
        d->Start();
        // Start sets IgnoreEscapeKey, and the answer clears it along with Active.
        EXPECT_EQ(Game->IgnoreEscapeKey, 1);
        KeyHitCounts[static_cast<size_t>(c.key)] = 1;
        EXPECT_EQ(d->Manage(), c.result) << "key " << c.key;
        EXPECT_EQ(d->Active, 0);
        EXPECT_EQ(Game->IgnoreEscapeKey, 0);
    }
}

TEST_F(DialogTest, ClosingTransitionDelaysTheResult) {
    auto d = TDialogOK::Create("Done", nullptr, 0, 0, 0);
    d->SetTransitions(0, 400, 0, 0);
    d->Start();
    KeyHitCounts[27] = 1;
    int ticks = 0;
    int result = 0;
    // Manage returns 0 while the closing runs. The cap of 200 ends the loop if no result ever
    // comes.
    while (result == 0 && ticks < 200) {
        result = d->Manage();
        ++ticks;
    }
    EXPECT_EQ(result, 1);
    // The click tick, then 80 ticks of closing.
    EXPECT_EQ(ticks, 81);
}

TEST_F(DialogTest, PlainBoxIsTheCaptionPlusBorders) {
    auto d = TDialogOK::Create("Hello there", nullptr, 0, 0, 0);
    d->Start();
    EXPECT_EQ(d->w, platform::DefaultTextWidth("Hello there") + 40);
    // The box is centred on the 800-wide screen.
    EXPECT_EQ(d->x, (800 - d->w) / 2);
}

TEST_F(DialogTest, TextPromptEscapeNeedsACancelButton) {
    for (int withCancel : {0, 1}) {
        Reset();
        auto d = TDialogTextInput::Create("Name?", "", 10, nullptr, 300, 0, 0, 0);
        d->MenuCreate(withCancel, 20);
        d->SetupText(0, nullptr, nullptr, 0, nullptr);
        d->Start();
        // Escape is fed both as a typed character and as a key hit.
        d->TextInput->Reset();
        CharQueue.Put(27);
        KeyHitCounts[27] = 1;
        EXPECT_EQ(d->Manage(), withCancel ? -1 : 0) << "cancel " << withCancel;
    }
}

TEST_F(DialogTest, TextPromptCapitalisesAndRefusesEmpty) {
    auto d = TDialogTextInput::Create("Name?", "", 10, nullptr, 300, 0, 0, 0);
    d->MenuCreate(0, 20);
    d->SetupText(0, nullptr, nullptr, 0, nullptr);
    d->Start();
    d->TextInput->Reset();
    CharQueue.Put(13);
    EXPECT_EQ(d->Manage(), 0);
    for (int c : Chars("zoe")) {
        CharQueue.Put(c);
        d->Manage();
    }
    CharQueue.Put(13);
    // Enter on empty text gives 0. The typed "zoe" comes back with its first letter in upper case.
    EXPECT_EQ(d->Manage(), 1);
    EXPECT_EQ(d->TextInput->Text, "Zoe");
}

// Enter pressed on the keyboard reaches the dialog twice, as a key press
// (which the OK button answers) and as a typed character (which the text
// field reads): it must still count as one OK, with one click sound and at
// most one error message.
TEST_F(DialogTest, TextPromptTakesARealEnterOnce) {
    struct Case {
        const char* typed;
        int result;
        int errorMessages;
    };
    const Case cases[] = {
        {"Bo", 1, 0},  // accepted
        {"Bad", 0, 1}, // refused by the check: one message
        {"", 0, 0},    // empty: the OK button clicks, nothing is accepted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Reset();
        platform::FlushEvents();
        // Four channels are enough for the click sound, which is counted afterwards by what each
        // channel has cued.
        Game->Channels = TChannelArray::Create(4);
        auto d = TDialogTextInput::Create("Name?", "", 10, nullptr, 300, 0, 0, 0);
        d->MenuCreate(0, 20);
        d->SetupText(0, nullptr, nullptr, 0, nullptr);
        int errorMessages = 0;
        // The check refuses only "Bad", with -1 and a message; other text gives 0. The dialog hook
        // counts each message shown.
        d->ErrorCheckFunc = [](const std::string& text, std::string& message) {
            message = "Not that name.";
            return text == "Bad" ? -1 : 0;
        };
        d->ErrorDialogFunc = [&](const std::string& message) {
            ++errorMessages;
            return TDialogOK::Create(message, nullptr, 0, 0, 0);
        };
        d->Start();
        d->TextInput->Reset();
        platform::InjectText(c.typed);
        Game->DoPeekEvent();
        // The injected text is read one character per Manage call.
        for (size_t i = 0; i < std::string(c.typed).size(); ++i) d->Manage();
        ASSERT_EQ(d->TextInput->Text, c.typed);

        platform::InjectKey(13, true);
        platform::InjectKey(13, false);
        Game->DoPeekEvent();
        EXPECT_EQ(d->Manage(), c.result);
        // The following tick sees no second Enter either.
        if (c.result == 0) {
            EXPECT_EQ(d->Manage(), 0);
        }
        const auto click = d->Menu->FindButton("OK")->SoundClick->sound;
        int clicks = 0;
        // A second click would cue the same sound on a second channel and give a count of 2.
        for (const auto& channel : Game->Channels->Channels)
            clicks += channel->Channel->Cued() == click ? 1 : 0;
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(errorMessages, c.errorMessages);
        d->Kill();
        Game->Channels->Kill();
    }
}

// Text typed faster than the ticks, with Enter straight after it (a script,
// a paste, a quick typist): every character lands before Enter ends the
// typing, whichever tick the dialog reads them in.
TEST_F(DialogTest, TextPromptTakesEveryCharacterTypedBeforeEnter) {
    // The text and both Enter events are injected before one DoPeekEvent, so a single Manage sees
    // them all.
    auto d = TDialogTextInput::Create("Name?", "", 10, nullptr, 300, 0, 0, 0);
    d->MenuCreate(0, 20);
    d->SetupText(0, nullptr, nullptr, 0, nullptr);
    d->Start();
    d->TextInput->Reset();
    platform::FlushEvents();
    platform::InjectText("Tester");
    platform::InjectKey(13, true);
    platform::InjectKey(13, false);
    Game->DoPeekEvent();
    EXPECT_EQ(d->Manage(), 1);
    EXPECT_EQ(d->TextInput->Text, "Tester");
    d->Kill();
}

class ListBoxTest : public DialogTest {
protected:
    // The box starts at (100, 100), is 200 wide and has rows 20 high, so row n spans y 100 + 20n
    // to 120 + 20n.
    std::shared_ptr<TListBox> Make(int lines, int visible) {
        auto list = TListBox::Create(0, 0, 0, 1, 500);
        for (int i = 0; i < lines; ++i) list->Strings.push_back("line" + std::to_string(i));
        list->SetCoords(100, 100, 200, static_cast<float>(visible * 20));
        list->LineHeight = 20;
        list->DisplayLines = visible;
        return list;
    }
    void ClickAt(TListBox& list, int x, int y) {
        Game->Mouse.x = x;
        Game->Mouse.y = y;
        Game->Mouse.ClearMouseHit();
        Game->Mouse.Press(1);
        list.Manage();
        Game->Mouse.Release(1);
    }
};

TEST_F(ListBoxTest, SelectionAndScrolling) {
    auto list = Make(7, 5);
    list->SetIndex(6);
    EXPECT_EQ(list->TopIndex, 2);
    EXPECT_EQ(list->Value, "line6");
    list->SetIndex(0);
    EXPECT_EQ(list->TopIndex, 0);
    struct Case {
        int t, expected;
    };
    // SetTopIndex keeps the top between 0 and the line count minus the visible count.
    for (const Case& c : {Case{-3, 0}, Case{1, 1}, Case{9, 2}}) {
        list->SetTopIndex(c.t);
        EXPECT_EQ(list->TopIndex, c.expected) << c.t;
    }
    // Fewer lines than fit: the top stays at the first line.
    auto shortList = Make(2, 5);
    shortList->SetTopIndex(3);
    EXPECT_EQ(shortList->TopIndex, 0);
    // With fewer lines than fit, the limit is the 2 lines held.
    EXPECT_EQ(shortList->GetTempLimit(), 2);
}

TEST_F(ListBoxTest, ClicksAndDoubleClicks) {
    auto list = Make(7, 5);
    ClickAt(*list, 150, 100); // on the border line between nothing and row 0
    EXPECT_EQ(list->Index, -1);
    ClickAt(*list, 150, 120); // exactly between rows 0 and 1
    EXPECT_EQ(list->Index, -1);
    // y 130 lies inside row 1 (120 to 140). The next click, at 131, lands on the same row and
    // counts as a double click.
    ClickAt(*list, 150, 130);
    EXPECT_EQ(list->Index, 1);
    ClickAt(*list, 150, 131);
    // GetDoubleClicked reports the row once, then returns -1.
    EXPECT_EQ(list->GetDoubleClicked(), 1);
    EXPECT_EQ(list->GetDoubleClicked(), -1);
    ClickAt(*list, 150, 150);
    EXPECT_EQ(list->Index, 2);
    EXPECT_EQ(list->DoubleClicked, -1);
}

TEST_F(ListBoxTest, ArrowKeysStopAtTheEnds) {
    auto list = Make(3, 5);
    // The key is held for one Manage and released for the next, so each press moves the selection
    // by at most one line.
    auto press = [&](int key) {
        KeyDownStates[static_cast<size_t>(key)] = 1;
        list->Manage();
        KeyDownStates[static_cast<size_t>(key)] = 0;
        list->Manage();
    };
    press(40);
    EXPECT_EQ(list->Index, 0);
    press(38);
    EXPECT_EQ(list->Index, 0);
    press(40);
    press(40);
    press(40);
    EXPECT_EQ(list->Index, 2);
}

} // namespace
