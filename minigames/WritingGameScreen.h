#pragma once

#include "GameScreen.h"
#include "WritingGame.h"

#include <array>
#include <memory>
#include <vector>

class TGameImage;

// The writing mini-game: a hidden word on eleven letter cells, guessed with
// the letter buttons or the keyboard; every wrong letter crumples a sheet.
class TWritingGameScreen final : public TGameScreen {
public:
    TWritingGameScreen();

    // The topic the next game is written on: 0 technical, 1 social, 2
    // inspiration.
    void SetCategory(int topic) { category_ = topic; }

    int Load() override;
    int Start() override;
    int Kill() override;
    void ClickTargets(std::vector<TClickTarget>& out) override;
    nlohmann::json DumpState() override;

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    void Guess(char letter);
    void ScanKeyboard();
    int ScanButtons() const;
    void UpdatePaperRoll();
    void AskQuit();
    void ShowResults();

    TWritingGame game_;
    std::array<int, 3> savedKeys_{};
    bool keysSaved_ = false;
    int category_ = 0;
    bool started_ = false;
    bool prevLeft_ = true;
    // The letter button the left press began on, or -1.
    int pressed_ = -1;
    // Ticks until the results box opens, so the last move can be seen.
    int resultsDelay_ = -1;
    bool resultsShown_ = false;
    // The paper sheet crumpling (-1 none yet), its frame and ticks on it.
    int paperelement = -1;
    int paperFrame_ = 0, paperTicks_ = 0;
    // Ticks left of each button's guess effect.
    std::array<int, 26> fxTicks_{};
    std::vector<std::shared_ptr<TGameImage>> PaperBall;
    std::shared_ptr<TGameImage> letters_, errorcounter, letterFX_;
};
