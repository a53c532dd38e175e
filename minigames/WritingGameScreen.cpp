/*
 * Runs one writing game on screen around a TWritingGame. Load loads pictures and sounds, draws a
 * random word and starts the game in the Idle phase. Start switches it to Guessing and turns the
 * framework's letter keys off, and Kill restores them and pays the reward once. Each MainLogic
 * tick counts down effects, the crumple animation and the results delay, then reads Escape or
 * QUIT, letter keys and letter-button releases, all of which go through Guess. DrawScreen builds
 * the board from the game's cell frames and the buttons from its used letters.
 */
#include "WritingGameScreen.h"

#include "EffectSounds.h"
#include "Button.h"
#include "Game.h"
#include "GameImage.h"
#include "GameScreens.h"
#include "ImageBank.h"
#include "Input.h"
#include "Loaders.h"
#include "Menu.h"
#include "MiniGameDialog.h"
#include "ResultsDialog.h"
#include "PassTheTime.h"
#include "Player.h"
#include "SimLog.h"
#include "platform/Display.h"
#include "ClockSeed.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

namespace {

// Letter cells (centres) across the page, and two rows of 13 letter buttons.
constexpr float kCellY = 190, kCellStep = 50;
// Button i sits in column i % 13 of row i / 13. A (0) is centred at 52,400, M (12) at 748,400 and
// N (13) at 52,462.
constexpr float kButtonSize = 52, kButtonStep = 58, kButtonRowY = 400, kButtonRowStep = 62;
constexpr float kCounterX = 400, kCounterY = 275;
constexpr float kPaperX = 660, kPaperY = 300;
constexpr int kPaperTicksPerFrame = 14;
constexpr int kFxTicks = 60;
constexpr int kResultsDelay = 100;

// Cell 5 is centred at x 400 and cells step 50, so cell 0 is at 150 and cell 10 at 650.
float CellX(int cell) {
    return 400 + kCellStep * static_cast<float>(cell - kLetterCells / 2);
}
float ButtonX(int i) {
    return 400 + kButtonStep * static_cast<float>(i % 13 - 6);
}
float ButtonY(int i) {
    return kButtonRowY + kButtonRowStep * static_cast<float>(i / 13);
}

struct PaperStrip {
    const char* file;
    int frames;
};
// UpdatePaperRoll picks among these three strips by the number of wrong guesses so far.
constexpr PaperStrip kPaper[] = {
    {"tumble01_260x600x7.png", 7}, {"tumble02_260x600x11.png", 11}, {"tumble03_260x600x6.png", 6}};

} // namespace

TWritingGameScreen::TWritingGameScreen() {
    name = "writing";
}

int TWritingGameScreen::Load() {
    ImageLoad("background_writing_game.jpg", 0);
    for (const char* s : {"buttonclick", "wood_positive", "paper_crumple", "message_28"})
        EffectSound(s);
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    Menu->AddNew("button_exit", "button_exit_mo", "QUIT", 0, 0, 1)->SetPosition(690, 530);
    // Images already in the image bank are reused; otherwise they are loaded here.
    letters_ = ImageBank.Find("letters_44x54x28");
    errorcounter = ImageBank.Find("write_counter_32x180x6");
    if (!letters_)
        letters_ =
            TGameImage::CreateAuto(Game->ImagePath + "letters_44x54x28.png", 44, 54, 0, 28, -1, 1);
    if (!errorcounter)
        errorcounter = TGameImage::CreateAuto(Game->ImagePath + "write_counter_32x180x6.png", 180,
                                              32, 0, 6, -1, 1);
    letterFX_ =
        TGameImage::CreateAuto(Game->ImagePath + "letterFX_52x52x3.png", 52, 52, 0, 3, -1, 1);
    PaperBall.clear();
    for (const auto& p : kPaper)
        PaperBall.push_back(
            TGameImage::CreateAuto(Game->ImagePath + p.file, 260, 600, 0, p.frames, -1, 1));

    // The clock reseed makes each visit draw from the list afresh. The game starts with the chosen
    // topic but is then put back to Idle, so no guess counts before Start.
    ReseedFromClock();
    const int pick = platform::Rand(0, static_cast<int>(WritingWordList.size()) - 1);
    game_ = TWritingGame{};
    game_.Start(WritingWordList[pick], category_);
    game_.GamePhase = TWritingGame::Idle;
    // started_ marks a game whose reward Kill still has to pay.
    started_ = true;
    // prevLeft_ starts as held, so a button already down when the screen appears cannot count as a
    // press.
    prevLeft_ = true;
    pressed_ = -1;
    resultsDelay_ = -1;
    resultsShown_ = false;
    paperelement = -1;
    paperFrame_ = paperTicks_ = 0;
    fxTicks_.fill(0);
    return 0;
}

int TWritingGameScreen::Start() {
    TGameScreen::Start();
    // Guessing begins only here, after Load has set the word.
    game_.GamePhase = TWritingGame::Guessing;
    // Letters are guesses here, so the framework's letter keys (pause, music,
    // full screen...) stay off while the game runs.
    savedKeys_ = {Game->IgnoreFrameworkKeys, Game->IgnorePauseKey, Game->IgnoreDebugKey};
    Game->IgnoreFrameworkKeys = Game->IgnorePauseKey = Game->IgnoreDebugKey = 1;
    // keysSaved_ makes Kill restore the three flags only when they were saved.
    keysSaved_ = true;
    // Keys pressed before the game began are not guesses.
    FlushKeys();
    return 0;
}

int TWritingGameScreen::Kill() {
    if (keysSaved_) {
        keysSaved_ = false;
        Game->IgnoreFrameworkKeys = savedKeys_[0];
        Game->IgnorePauseKey = savedKeys_[1];
        Game->IgnoreDebugKey = savedKeys_[2];
    }
    // The reward is paid once per started game, even when it ends early. A game quit before its
    // end pays Start's 10 stress reduction and no bonus.
    if (started_) {
        started_ = false;
        if (Player) GiveWritingReward(*Player, game_);
        game_ = TWritingGame{};
        // category_ returns to 0, so a later game is technical unless SetCategory is called again.
        category_ = 0;
        PassTheTime(0, 1);
    }
    PaperBall.clear();
    letterFX_.reset();
    return TGameScreen::Kill();
}

void TWritingGameScreen::Guess(char letter) {
    const auto result = game_.GuessLetter(letter);
    // A repeated, non-letter or out-of-phase guess changes nothing on screen either.
    if (result == TWritingGame::Ignored) return;
    // letter is an upper-case A-Z from both callers, so it indexes fxTicks_ the same way the
    // buttons do.
    fxTicks_[letter - 'A'] = kFxTicks;
    if (result == TWritingGame::Right) {
        PlayEffect("wood_positive");
    } else {
        PlayEffect("paper_crumple");
        // Only wrong guesses start a new crumple.
        UpdatePaperRoll();
    }
    // The game has just ended, so the results box waits kResultsDelay ticks before opening.
    if (game_.GamePhase == TWritingGame::Results) resultsDelay_ = kResultsDelay;
}

void TWritingGameScreen::ScanKeyboard() {
    // Each letter key hit this tick is guessed, in alphabetical order.
    for (int c = 'A'; c <= 'Z'; ++c)
        if (KeyHit(c)) Guess(static_cast<char>(c));
}

int TWritingGameScreen::ScanButtons() const {
    const auto& m = Game->Mouse;
    // The first button whose square holds the mouse wins; between buttons the result is -1.
    for (int i = 0; i < 26; ++i) {
        const float x = ButtonX(i) - kButtonSize / 2, y = ButtonY(i) - kButtonSize / 2;
        if (m.x >= x && m.x < x + kButtonSize && m.y >= y && m.y < y + kButtonSize) return i;
    }
    return -1;
}

void TWritingGameScreen::UpdatePaperRoll() {
    // This runs after the try is taken. The first wrong guess (4 tries left) picks strip 0, then 1
    // and 2, and the fourth and fifth wrap to 0 and 1.
    paperelement = (kWritingTries - game_.totaltries - 1) % static_cast<int>(PaperBall.size());
    paperFrame_ = 0;
    paperTicks_ = 0;
}

void TWritingGameScreen::AskQuit() {
    PlayEffect("message_28");
    OpenModal(TMiniGameDialog::Create("writing_quit", {{"button_yes", "YES"}, {"button_no", "NO"}}),
              [this](int r) {
                  // The mouse state is reset so the click that closed the box is not taken as a
                  // press on a letter.
                  prevLeft_ = true;
                  pressed_ = -1;
                  // Only Yes (1) leaves. No and Escape (2) return to the game.
                  if (r != 1) return;
                  SimLog.Write("Heading to Outro via Game Quit");
                  game_.didquit = 1;
                  // Setting Results stops further guesses and key reads while the screen is left.
                  game_.GamePhase = TWritingGame::Results;
                  LeaveTo(FindScreen("main"), false);
              });
}

void TWritingGameScreen::ShowResults() {
    // resultsShown_ keeps the box from opening twice.
    resultsShown_ = true;
    // The Win sound plays only for a won game.
    OpenModal(TResultsDialog::Create(game_.StressReduction, game_.BonusPoints, game_.Subject(),
                                     game_.Won() ? "Win" : ""),
              [this](int) { LeaveTo(FindScreen("main"), false); });
}

int TWritingGameScreen::MainLogic() {
    TGameScreen::MainLogic();
    const std::string& click = MenuClick();
    for (auto& t : fxTicks_)
        if (t > 0) --t;
    // The crumple advances every 14 ticks until its last frame and then holds there.
    if (paperelement >= 0 && paperFrame_ < PaperBall[paperelement]->Frames() - 1 &&
        ++paperTicks_ >= kPaperTicksPerFrame) {
        paperTicks_ = 0;
        ++paperFrame_;
    }
    // The delay reaches 0 once and then opens the results box.
    if (resultsDelay_ > 0 && --resultsDelay_ == 0 && !resultsShown_) ShowResults();
    // Outside guessing, or during a fade, keys are thrown away so they are not read as guesses
    // later.
    if (game_.GamePhase != TWritingGame::Guessing || Game->GameFade.Active) {
        FlushKeys();
        return 0;
    }
    // After asking to quit, letters hit in the same tick are not read.
    if (click == "QUIT" || KeyHit(27)) {
        AskQuit();
        return 0;
    }
    ScanKeyboard();
    // A letter button counts on the release of a press made on it.
    const bool left = Game->Mouse.b1 != 0;
    // A press records the button under the mouse. The release guesses only when it is over that
    // same button, so sliding off cancels.
    if (left && !prevLeft_) {
        pressed_ = ScanButtons();
    } else if (!left && prevLeft_) {
        const int b = ScanButtons();
        if (b >= 0 && b == pressed_) Guess(static_cast<char>('A' + b));
        pressed_ = -1;
    }
    prevLeft_ = left;
    return 0;
}

int TWritingGameScreen::DrawScreen() {
    platform::SetBlend(platform::Blend::Solid);
    Image->Draw(0, 0);
    platform::SetBlend(platform::Blend::Alpha);
    if (paperelement >= 0) PaperBall[paperelement]->Draw(kPaperX, kPaperY, paperFrame_);
    const auto frames = game_.WordBoard.CellFrames();
    for (int c = 0; c < kLetterCells; ++c) letters_->Draw(CellX(c), kCellY, frames[c]);
    errorcounter->Draw(kCounterX, kCounterY,
                       std::min(kWritingTries - game_.totaltries, errorcounter->Frames() - 1));
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('A' + i);
        const bool used = game_.Used(letter);
        const bool right = used && game_.WordBoard.CorrectGuess(letter);
        const float x = ButtonX(i), y = ButtonY(i);
        // The effect plate: calm while unused, lit for a right guess, dark
        // for a wrong one.
        platform::SetAlpha(used && !right ? 0.35f : 1.0f);
        letterFX_->Draw(x, y, !used ? 0 : right ? 2 : 1);
        platform::SetAlpha(!used ? 1.0f : right ? 0.85f : 0.3f);
        // A fresh guess overrides the letter's alpha with a flash: 1.0 at 60 ticks, 0.75 at 30,
        // fading to 0.5.
        if (fxTicks_[i] > 0) platform::SetAlpha(0.5f + 0.5f * fxTicks_[i] / kFxTicks);
        letters_->Draw(x, y, LetterFrame(letter));
    }
    platform::SetAlpha(1.0f);
    if (Menu) Menu->Draw(0, 0);
    return 0;
}

void TWritingGameScreen::ClickTargets(std::vector<TClickTarget>& out) {
    TGameScreen::ClickTargets(out);
    // Letter targets are enabled only while guessing and only for letters not yet used.
    const int running = game_.GamePhase == TWritingGame::Guessing ? 1 : 0;
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('A' + i);
        out.push_back({std::string(1, letter), static_cast<int>(ButtonX(i) - kButtonSize / 2),
                       static_cast<int>(ButtonY(i) - kButtonSize / 2),
                       static_cast<int>(kButtonSize), static_cast<int>(kButtonSize),
                       running && !game_.Used(letter) ? 1 : 0});
    }
}

nlohmann::json TWritingGameScreen::DumpState() {
    // The phase is clamped so an unexpected value still names one of the three.
    static constexpr const char* kPhases[] = {"idle", "guessing", "results"};
    const auto frames = game_.WordBoard.CellFrames();
    return {{"word", game_.WordBoard.Word},
            {"category", game_.category},
            {"subject", game_.Subject()},
            {"guesses", game_.Guesses()},
            {"tries", game_.totaltries},
            {"phase", kPhases[std::clamp(game_.GamePhase, 0, 2)]},
            {"cells", std::vector<int>(frames.begin(), frames.end())},
            {"padding", game_.WordBoard.FindPadding()},
            {"flipped", game_.WordBoard.totalflippedletters},
            {"StressReduction", game_.StressReduction},
            {"BonusPoints", game_.BonusPoints},
            {"didquit", game_.didquit},
            {"results", resultsShown_ ? 1 : 0}};
}
