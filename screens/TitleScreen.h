#pragma once

#include "GameScreen.h"

#include <cstdint>
#include <memory>
#include <string>

class TDialogTextInput;
class TDialogYesNo;
class TLabel;
class TPlayerManager;

// The title screen: the main menu (change player, play, options, gallery,
// exit), the welcome line, the first-run name prompt, the player manager,
// the quit question, and on "play" the fade to black and the heroine's
// name prompt before a new game, or straight on to a game in progress.
class TTitleScreen final : public TGameScreen {
public:
    TTitleScreen();

    float counter = 0;
    float x = 0, y = 0;
    float radius = 0;
    std::shared_ptr<TDialogTextInput> EnterName;
    std::shared_ptr<TDialogYesNo> DialogYesNo;
    std::shared_ptr<TDialogTextInput> DialogHerosName;
    std::shared_ptr<TLabel> Welcome;
    std::shared_ptr<TPlayerManager> PlayerManager;
    uint8_t profileloaded = 0;
    uint8_t docheckforgamesave = 0, docreategamesavedialog = 0, docheckfornewgameplus = 0;
    float blackalpha = 1.0f;
    float blackdelta = 0;
    uint8_t dofadetoblack = 0;
    uint8_t donotresetmusic = 0;
    uint8_t RestartMusic = 0;

    int Load() override;
    int Start() override;
    int Kill() override;
    int Logic() override;
    nlohmann::json DumpState() override;
    bool OwnFadeRunning() const override { return dofadetoblack != 0; }

    int DrawWelcome();
    int LoadSoundtrack();
    // One tick of the fade to black; 1 when it is done.
    int ManageFadeToBlack();
    // Signs in the first player when profiles exist, else makes the
    // first-run name prompt.
    int PromptForName();
    int ReverseFadeToBlack();
    int SetUpHeroineNameEntryPrompt();
    int SetupPrompt();
    // 1 when a welcome line was made (a player is signed in).
    int SetupWelcome();
    int ShowPlayerManager();
    int SetupFadeToBlack();

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    // The quit question over whatever is open.
    void OpenQuitQuestion();
    void OpenNamePrompt();
    void NamePromptClosed(int result);
    void HeroinePromptClosed(int result);
    void PlayerManagerClosed();
    // Leaves for the game: the opening for a new game, else the main screen.
    void StartGame(TScreen* destination);
    // Options and the gallery return here, keeping the music.
    void LeaveForMenuScreen(TScreen* destination);
    // Loads the signed-in profile unless this screen has.
    void LoadProfileIfNeeded();
    void UsePlayersPointer();
    // The heroine prompt waits for the fade to black before it opens.
    bool heroinePending_ = false;
};
