#pragma once

#include "Screen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDialog;
class TDialogYesNo;

// What every screen of the game shares: it reads Escape itself, asks for the
// drawing back end, fades in when it starts, leaves to another screen with a
// fade, learns its menu's clicks through ButtonShift, and hosts modal
// dialogs (questions, messages, prompts) over itself. While a modal is open
// only the topmost one is managed; when it reports a result it is closed and
// its close handler runs.
class TGameScreen : public TScreen {
public:
    int Start() override;
    int Kill() override;
    int Logic() override;
    int Draw() override;

    // How an open modal is drawn: over the screen, or alone on a cleared
    // screen (screens that show nothing of themselves while their question
    // is open).
    enum class ModalShows { OverScreen, Alone };
    // Opens `dialog` over the screen (started here unless it already is);
    // `onClose` runs
    // with its result once it reports one, after it has been killed.
    void OpenModal(std::shared_ptr<TDialog> dialog, std::function<void(int result)> onClose = {},
                   ModalShows shows = ModalShows::OverScreen);
    bool ModalOpen() const { return !modals_.empty(); }
    TDialog* TopModal() const { return modals_.empty() ? nullptr : modals_.back().dialog.get(); }
    // Kills every open modal without running its close handler.
    void CloseModals();

protected:
    // The screen's own logic while no modal is open; the base manages the
    // menu.
    virtual int MainLogic();
    // The screen under its modals; the base draws the background, header
    // and menu.
    virtual int DrawScreen();

    // Fades out to `destination`: the music fades with the picture when
    // `withMusic`, the screen keeps running its logic during the fade when
    // `allowAnim`; `ms` 0 is the default fade length.
    void LeaveTo(TScreen* destination, bool withMusic, bool allowAnim = false, int ms = 0);
    // On Escape (no fade running, no question open) asks "Exit to Title
    // Screen?" in `question`, the screen's own question field, shown alone;
    // a yes runs `leave`, which goes to the title.
    void AskExitToTitleOnEscape(std::shared_ptr<TDialogYesNo>& question,
                                std::function<void()> leave);
    // The upper-case name of the menu button whose click completed in this
    // tick (reported by ButtonShift, which consumes the menu's clicked name,
    // so a screen reads its menu through one or the other); empty when none.
    const std::string& MenuClick();

    // Whether Start fades the screen in; screens with their own fade-in
    // clear it.
    bool FadeInOnStart = true;

private:
    struct Modal {
        std::shared_ptr<TDialog> dialog;
        std::function<void(int)> onClose;
        ModalShows shows = ModalShows::OverScreen;
    };
    std::vector<Modal> modals_;
    std::string click_;
};
