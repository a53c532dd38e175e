/*
 * Implements the behaviour every game screen shares. Each tick, Logic and Draw go either to the
 * screen's own MainLogic and DrawScreen or to the stack of modals in modals_. OpenModal pushes a
 * dialog, Logic pops the top one when it reports a nonzero result, and Kill closes whatever is
 * left through CloseModals. LeaveTo only records the destination and starts a fade-out.
 */
#include "GameScreen.h"

#include "ButtonShift.h"
#include "Dialog.h"
#include "DialogYesNo.h"
#include "Game.h"
#include "GameDialogs.h"
#include "Input.h"
#include "IniFile.h"
#include "Menu.h"
#include "platform/Display.h"

#include <algorithm>

int TGameScreen::Start() {
    TScreen::Start();
    Game->IgnoreEscapeKey = 1;
    Game->SetDriver(1);
    if (FadeInOnStart) {
        Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 0, nullptr, 0, 0);
    }
    return 0;
}

int TGameScreen::Kill() {
    CloseModals();
    return TScreen::Kill();
}

int TGameScreen::Logic() {
    if (modals_.empty()) return MainLogic();
    // Only the topmost modal is managed; those under it wait but are still drawn. A result of 0
    // means it stays open.
    const int result = modals_.back().dialog->Manage();
    if (result != 0) {
        // The entry is moved out and popped before the handler runs, so onClose may open another
        // modal or clear fields that refer to this one.
        Modal closed = std::move(modals_.back());
        modals_.pop_back();
        closed.dialog->Kill();
        if (closed.onClose) closed.onClose(result);
    }
    return 0;
}

int TGameScreen::Draw() {
    // A modal shown alone hides the screen and every other modal.
    const auto alone = std::find_if(modals_.rbegin(), modals_.rend(),
                                    [](const Modal& m) { return m.shows == ModalShows::Alone; });
    if (alone != modals_.rend()) {
        platform::SetBlend(platform::Blend::Alpha);
        platform::SetColor(255, 255, 255);
        platform::SetAlpha(1.0f);
        platform::Cls();
        alone->dialog->Draw();
        return 0;
    }
    DrawScreen();
    // Modals are drawn oldest first, so the topmost ends up over the rest.
    for (const auto& m : modals_) m.dialog->Draw();
    return 0;
}

void TGameScreen::OpenModal(std::shared_ptr<TDialog> dialog, std::function<void(int)> onClose,
                            ModalShows shows) {
    // The game's prompt makers start their dialogs themselves.
    if (std::find(OpenDialogs.begin(), OpenDialogs.end(), dialog.get()) == OpenDialogs.end()) {
        dialog->Start();
    }
    modals_.push_back({std::move(dialog), std::move(onClose), shows});
}

void TGameScreen::CloseModals() {
    while (!modals_.empty()) {
        auto dialog = std::move(modals_.back().dialog);
        modals_.pop_back();
        dialog->Kill();
    }
}

int TGameScreen::MainLogic() {
    return TScreen::Logic();
}

int TGameScreen::DrawScreen() {
    return TScreen::Draw();
}

void TGameScreen::LeaveTo(TScreen* destination, bool withMusic, bool allowAnim, int ms) {
    Game->DestinationTScreen = destination;
    // An ms of 0 or less falls back to FadeLengthDefault; an empty channel means no music fades.
    Game->GameFade.Init(static_cast<float>(ms > 0 ? ms : FadeLengthDefault), 1,
                        withMusic ? Game->MusicChannel : platform::SoundChannel(),
                        allowAnim ? 1 : 0, 0);
}

const std::string& TGameScreen::MenuClick() {
    click_.clear();
    // Without a menu or a ButtonShift the click stays empty.
    if (Menu && ButtonShift && ButtonShift->Manage(*Menu, 1) != 0) {
        click_ = IniUpperCase(ButtonShift->name);
    }
    return click_;
}

void TGameScreen::AskExitToTitleOnEscape(std::shared_ptr<TDialogYesNo>& question,
                                         std::function<void()> leave) {
    constexpr int kEscapeKey = 27;
    // Returns at once while a question is open, a fade runs, or Escape was not hit this tick, so
    // one press opens one question.
    if (question || Game->GameFade.Active || !KeyHit(kEscapeKey)) return;
    question = MakeDialogYesNo("Exit to Title Screen?");
    OpenModal(
        question,
        [&question, leave = std::move(leave)](int result) {
            question.reset();
            if (result == 1) leave();
        },
        ModalShows::Alone);
}
