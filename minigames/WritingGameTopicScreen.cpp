/*
 * Shows the writing topic choice: three buttons whose click names map to topics 0, 1 and 2. A pick
 * sets the writing screen's category and leaves for it. Escape asks whether to return to the title
 * screen.
 */
#include "WritingGameTopicScreen.h"

#include "Button.h"
#include "DialogYesNo.h"
#include "Game.h"
#include "GameDialogs.h"
#include "GameScreens.h"
#include "Input.h"
#include "Menu.h"
#include "WritingGameScreen.h"

TWritingGameTopicScreen::TWritingGameTopicScreen() {
    name = "writingtopic";
}

int TWritingGameTopicScreen::Load() {
    ImageLoad("Writing_Choice.jpg", 0);
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    const char* pictures[] = {"button_write01", "button_write02", "button_write03"};
    const char* keys[] = {"TECHNICAL", "SOCIAL", "INSPIRATION"};
    for (int i = 0; i < 3; ++i)
        Menu->AddNew(pictures[i], std::string(pictures[i]) + "_mo", keys[i], 0, 0, 1)
            ->SetPosition(290, 250 + 90 * i);
    return 0;
}

int TWritingGameTopicScreen::Logic() {
    // Escape opens the question only when none is open and no fade runs.
    if (!DialogYesNo && !Game->GameFade.Active && KeyHit(27)) {
        DialogYesNo = MakeDialogYesNo("Exit to Title Screen?");
        OpenModal(DialogYesNo, [this](int result) {
            // The pointer is dropped on any answer, so Escape can ask again.
            DialogYesNo.reset();
            if (result == 1) LeaveTo(FindScreen("title"), false);
        });
    }
    return TGameScreen::Logic();
}

int TWritingGameTopicScreen::MainLogic() {
    TGameScreen::MainLogic();
    const std::string& click = MenuClick();
    const int topic = click == "TECHNICAL"     ? 0
                      : click == "SOCIAL"      ? 1
                      : click == "INSPIRATION" ? 2
                                               : -1;
    // Clicks during a fade and clicks that name no topic are ignored.
    if (topic < 0 || Game->GameFade.Active) return 0;
    // The category is set before leaving because the writing screen's Load starts its game with
    // category_.
    WritingGameScreen.SetCategory(topic);
    LeaveTo(&WritingGameScreen, false);
    return 0;
}
