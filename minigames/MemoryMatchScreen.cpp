/*
 * Screen for the memory match, wrapping a TMemoryMatchGame. Load loads pictures and sounds, builds
 * the play, pause and quit menus, and starts a game. Each MainLogic call counts as one 5 ms tick:
 * it routes menu clicks by the overlay state, turns mouse presses into card clicks, advances the
 * game, and maps the reported events to sounds, the artist's face, the sketchbook animation,
 * rising point popups and the finish dialog. DrawScreen draws all of this from the same state.
 * Kill pays the player once and resets the game.
 */
#include "MemoryMatchScreen.h"

#include "ActionDialog.h"
#include "Button.h"
#include "EffectSounds.h"
#include "CardGameGraphics.h"
#include "ChannelArray.h"
#include "Color.h"
#include "Fonts.h"
#include "Game.h"
#include "GameImage.h"
#include "GameScreens.h"
#include "Label.h"
#include "Loaders.h"
#include "Menu.h"
#include "PassTheTime.h"
#include "Player.h"
#include "Shadow.h"
#include "SimLog.h"
#include "SoundBank.h"
#include "Sprite.h"
#include "platform/Display.h"
#include "ClockSeed.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

// Game time advances by this much per MainLogic call, so the clock and animations follow the tick
// rate.
constexpr int kTickMs = 5;
constexpr float kCardW = 96, kCardH = 130;
constexpr float kSignX = 225, kSignY = 305;
constexpr float kAvatarX = 495, kAvatarY = 165;
// The loading step gives the memory pictures a centred handle.
constexpr float kCardHalfW = 48, kCardHalfH = 65, kAvatarHalfW = 150, kAvatarHalfH = 215;
// A popup lives 500 ms, rising 0.1 px per ms (50 px in all) while it fades out.
constexpr int kPopupMs = 500;

void Play(const char* name) {
    PlayEffect(name);
}

std::shared_ptr<TGameImage> Picture(const std::string& name) {
    // Builds the path as the game's image path plus name plus ".png".
    return LoadGameImageOrStop(Game->ImagePath + name + ".png", 0, 0);
}

std::shared_ptr<TButton> AddButton(TMenu& menu, const std::string& picture, const std::string& key,
                                   float x, float y) {
    // The mouse-over picture is the same name with "_mo" appended.
    auto b = menu.AddNew(picture, picture + "_mo", key, 0, 0, 1);
    b->SoundClick = EffectSound("buttonclick");
    b->SetPosition(x, y);
    return b;
}

} // namespace

TMemoryMatchScreen::TMemoryMatchScreen() {
    name = "memorymatch";
}

// Five columns 90 px apart: card 7 sits in column 2 at x = 222.
float TMemoryMatchScreen::CardX(int i) {
    return 42.0f + 90.0f * static_cast<float>(i % 5);
}

// Rows 125 px apart: card 7 sits in row 1 at y = 175, and the twenty cards fill four rows.
float TMemoryMatchScreen::CardY(int i) {
    return 50.0f + 125.0f * static_cast<float>(i / 5);
}

int TMemoryMatchScreen::Load() {
    ImageLoad("memorymatch_background.jpg", 0);
    // Each EffectSound call here loads the sound up front; the returned value is dropped.
    for (const char* sound :
         {"buttonclick", "wood_positive", "wood_negative", "message_28", "wood_positive_timer"})
        EffectSound(sound);
    mask_strip = Picture("mm_mask01");
    pausescreen = Picture("pause_screen");
    quitscreen = Picture("matching_quit");
    ready = Picture("matching_ready");
    go = Picture("matching_go");
    timeoutsign = Picture("timeup01");
    allclearsign = Picture("win01");
    techpoint = Picture("techpoint01");
    const char* boards[4] = {"backboards_NONE", "backboards_C", "backboards_B", "backboards_A"};
    // The four backboards are indexed by grade 0 to 3, as DrawScreen reads them through be.
    for (int i = 0; i < 4; ++i) backboards[i] = Picture(boards[i]);

    playMenu_ = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    auto pause = playMenu_->AddNew("timer_pause", "timer_pause", "timer_pause", 0, 0, 1);
    pause->SetPosition(740, 20);
    pauseMenu_ = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    AddButton(*pauseMenu_, "button_resume", "BUTTON_RESUME", 270, 380);
    AddButton(*pauseMenu_, "button_quit", "BUTTON_QUIT", 410, 380);
    pauseMenu_->AddNew("timer_play", "timer_play", "timer_play", 0, 0, 1)->SetPosition(740, 20);
    quitMenu_ = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    AddButton(*quitMenu_, "button_yes", "BUTTON_YES", 270, 380);
    AddButton(*quitMenu_, "button_no", "BUTTON_NO", 410, 380);
    Menu = playMenu_;

    timeLabel_ = TLabel::CreateSpecial("", 615, 125, 1, 0);
    timeLabel_->BitmapFont = FontMenu30;
    timeLabel_->Color = TColor::Create(255, 250, 240, 1.0f);
    timeLabel_->Shadow = TShadow::Create(2, 2, 0.5f);

    ReseedFromClock();
    // Without a player, level 1 and health 100 apply, giving 45 seconds and a grade-C award of one
    // token.
    game_.Start(Player ? Player->level : 1, Player ? Player->Health : 100, platform::Rand(1, 100));
    started_ = true;
    overlay_ = 0;
    runfinish = roundover = pressedover = 0;
    // Starting as held means a press carried over from the previous screen must be released and
    // pressed again before it counts.
    prevDown_ = true;
    avs = 1;
    faceMs_ = dbsMs_ = 0;
    dbs = 0;
    techpointlist.clear();
    // Any time differs from -1, so the first tick writes the label.
    shownTime_ = -1;
    return 0;
}

int TMemoryMatchScreen::Kill() {
    // The started_ flag makes a repeated Kill pay nothing a second time.
    if (started_) {
        started_ = false;
        if (Player) {
            const std::string token = ApplyMemoryMatchResults(*Player, game_);
            // FIXME: the reward picture ("reward_C"/"reward_B") goes to the
            // main screen once the hub takes one.
            if (!token.empty())
                SimLog.Write("Memory match reward picture: reward_" +
                             std::string(game_.be == GRADE_B ? "B" : "C"));
        }
        game_ = TMemoryMatchGame{};
        PassTheTime(0, 1);
    }
    pauseMenu_.reset();
    quitMenu_.reset();
    playMenu_.reset();
    return TGameScreen::Kill();
}

// Marks the button as held, so the press that hit an overlay button cannot complete a card click
// on release.
void TMemoryMatchScreen::BlockHeldClick() {
    pressedover = 0;
    prevDown_ = true;
}

void TMemoryMatchScreen::ActivatePauseScreen() {
    BlockHeldClick();
    overlay_ = 1;
    Menu = pauseMenu_;
    Play("message_28");
}

void TMemoryMatchScreen::DeactivatePauseScreen() {
    BlockHeldClick();
    overlay_ = 0;
    Menu = playMenu_;
}

void TMemoryMatchScreen::ActivateQuitScreen() {
    overlay_ = 2;
    // Set as soon as the quit box opens, so leaving with Yes pays as a quit.
    game_.didquit = 1;
    Menu = quitMenu_;
}

void TMemoryMatchScreen::DeactivateQuitScreen() {
    // Saying No means she plays on: a game then finished earns its
    // inspiration again.
    game_.didquit = 0;
    overlay_ = 1;
    Menu = pauseMenu_;
}

void TMemoryMatchScreen::SetFace(int face) {
    avs = static_cast<uint16_t>(face);
    // The face holds for 1000 to 1250 ms; MainLogic counts this down and then returns to the calm
    // face.
    faceMs_ = platform::Rand(1000, 1250);
}

void TMemoryMatchScreen::ScanCards() {
    // A card takes a click whose press and release both came while the
    // cards took input, so a release left over from an overlay's button
    // never turns the card under it.
    const auto& mouse = Game->Mouse;
    const bool down = mouse.b1 != 0;
    // A new press is noted only on a change from up to down.
    if (down && !prevDown_) pressedover = 1;
    const bool released = !down && prevDown_;
    prevDown_ = down;
    if (!released || !pressedover) return;
    pressedover = 0;
    for (int i = 0; i < kMemoryCards; ++i) {
        const float x = CardX(i), y = CardY(i);
        // Half-open box test. Boxes are 96 px wide on 90 px spacing, so where they overlap the
        // lowest-index clickable card takes the click.
        if (mouse.x < x || mouse.x >= x + kCardW || mouse.y < y || mouse.y >= y + kCardH) continue;
        if (!game_.card[i].Clickable()) continue;
        Events(game_.Click(i));
        break;
    }
}

// Both match and mismatch restart the sketchbook animation, drawing for a match and erasing for a
// mismatch.
void TMemoryMatchScreen::Events(unsigned ev) {
    if (ev & TMemoryMatchGame::EvFlip) Play("buttonclick");
    if (ev & TMemoryMatchGame::EvMismatch) {
        Play("wood_negative");
        SetFace(3);
        dbs = 2;
        dbsMs_ = 0;
    }
    if (ev & TMemoryMatchGame::EvMatch) {
        Play("wood_positive");
        SetFace(2);
        dbs = 1;
        dbsMs_ = 0;
        // The popup rises from the card turned last of the pair.
        int last = -1;
        for (int i = 0; i < kMemoryCards; ++i)
            if (game_.card[i].fading && game_.card[i].alpha >= 1.0f - 1e-3f) last = i;
        if (last >= 0) techpointlist.push_back({CardX(last), CardY(last), 0});
    }
    // The sketchbook token comes with the win event, before the sign and the dialog.
    if (ev & TMemoryMatchGame::EvWin && Player) GiveSketchbookToken(*Player);
    if (ev & TMemoryMatchGame::EvTimeUp) SetFace(3);
    // Fewer than all pairs at finish can only mean the clock ran out.
    if (ev & TMemoryMatchGame::EvFinish) CreateFinishDialog(game_.matchesmade != kMemoryPairs);
}

void TMemoryMatchScreen::CreateFinishDialog(bool timeUp) {
    const std::string picture = MemoryMatchFinishPicture(game_.rewardgiven, timeUp);
    // While this is set, ClickTargets offers no cards.
    runfinish = 1;
    // The result box of the action dialog: the grade's picture, its prize
    // and one OK button (a box of no grade still has its button).
    const int grade = timeUp ? 0 : game_.rewardgiven;
    const std::string prize = grade == GRADE_C   ? "cprize"
                              : grade == GRADE_B ? "bprize"
                              : grade == GRADE_A ? "aprize"
                                                 : "";
    PlayEffect("wood_positive_timer");
    OpenModal(TActionDialog::Create(picture, "button_ok", "", "", 1, prize, "", "", ""),
              [this](int) {
                  // Closing the dialog sets roundover, which stops MainLogic, and leaves for the
                  // main screen.
                  runfinish = 0;
                  roundover = 1;
                  LeaveTo(FindScreen("main"), false);
              });
}

int TMemoryMatchScreen::MainLogic() {
    TGameScreen::MainLogic();
    const std::string& click = MenuClick();
    // The click is read before this check, so clicks after the round ends are consumed and
    // ignored.
    if (roundover) return 0;
    // Pause opens only during play, not during the intro, the signs or the finish.
    if (overlay_ == 0 && click == "TIMER_PAUSE" && game_.phase == TMemoryMatchGame::Play) {
        ActivatePauseScreen();
        return 0;
    }
    // While an overlay is open the game is not updated, so the clock and the card animations stand
    // still.
    if (overlay_ == 1) {
        if (click == "BUTTON_RESUME" || click == "TIMER_PLAY")
            DeactivatePauseScreen();
        else if (click == "BUTTON_QUIT")
            ActivateQuitScreen();
        return 0;
    }
    if (overlay_ == 2) {
        if (click == "BUTTON_NO") {
            DeactivateQuitScreen();
        } else if (click == "BUTTON_YES") {
            roundover = 1;
            LeaveTo(FindScreen("main"), false);
        }
        return 0;
    }
    // Cards take clicks only in play, but Update runs every other tick too, to run the intro, the
    // signs and the fades.
    if (game_.phase == TMemoryMatchGame::Play) ScanCards();
    Events(game_.Update(kTickMs));
    if (faceMs_ > 0 && (faceMs_ -= kTickMs) <= 0) avs = 1;
    // Nine 100 ms frames, after which the sketchbook returns to idle.
    if (dbs && (dbsMs_ += kTickMs) >= 900) dbs = 0;
    for (auto& p : techpointlist) p.ms += kTickMs;
    // Removes popups at the end of their 500 ms life.
    std::erase_if(techpointlist, [](const TPopup& p) { return p.ms >= kPopupMs; });
    if (shownTime_ != game_.time) {
        shownTime_ = game_.time;
        timeLabel_->Text = "Time " + std::to_string(game_.time);
    }
    return 0;
}

int TMemoryMatchScreen::DrawScreen() {
    platform::SetBlend(platform::Blend::Solid);
    platform::SetAlpha(1.0f);
    Image->Draw(0, 0);
    platform::SetBlend(platform::Blend::Alpha);
    // be is clamped to 3 so any stored grade indexes the array.
    backboards[std::min<int>(game_.be, 3)]->Draw(505, 15);
    timeLabel_->Draw(0, 0, 1);
    // The artist and her sketchbook.
    if (AvatarCalm && AvatarCalm->image) {
        // Face 2 (pleased) draws strip frame 1, face 3 (upset) draws frame 3, and anything else
        // draws frame 0.
        const int face = avs == 2 ? 1 : avs == 3 ? 3 : 0;
        AvatarCalm->image->Draw(kAvatarX + kAvatarHalfW, kAvatarY + kAvatarHalfH, face);
    }
    if (SketchDrawing && SketchDrawing->image) {
        int frame = 0;
        // Drawing uses frames 0 to 8 and erasing uses frames 9 to 17, one frame per 100 ms.
        if (dbs == 1)
            frame = std::min(8, dbsMs_ / 100);
        else if (dbs == 2)
            frame = 9 + std::min(8, dbsMs_ / 100);
        SketchDrawing->image->Draw(kAvatarX + kAvatarHalfW, kAvatarY + kAvatarHalfH, frame);
    }
    for (int i = 0; i < kMemoryCards; ++i) {
        const TCard& c = game_.card[i];
        if (c.gone) continue;
        const auto& strip =
            c.motif < kMemoryPairs ? CardTemplates[c.motif] : HardCardTemplates[c.motif - 10];
        // Per-card alpha carries the fade of a found pair.
        platform::SetAlpha(c.alpha);
        strip->Draw(CardX(i) + kCardHalfW, CardY(i) + kCardHalfH, c.Frame());
    }
    platform::SetAlpha(1.0f);
    for (const auto& p : techpointlist) {
        platform::SetAlpha(1.0f - static_cast<float>(p.ms) / kPopupMs);
        techpoint->Draw(p.x, p.y - static_cast<float>(p.ms) * 0.1f);
    }
    platform::SetAlpha(1.0f);
    if (game_.phase == TMemoryMatchGame::Intro)
        (game_.phaseMs < TMemoryMatchGame::kIntroMs / 2 ? ready : go)->Draw(kSignX, kSignY);
    if (game_.phase == TMemoryMatchGame::TimeUpSign) timeoutsign->Draw(kSignX, kSignY);
    if (game_.phase == TMemoryMatchGame::WinSign) allclearsign->Draw(kSignX, kSignY);
    if (overlay_) {
        // The mask and panel go under the menu, which is drawn last so its buttons stay on top.
        mask_strip->Draw(0, 0);
        (overlay_ == 1 ? pausescreen : quitscreen)->Draw(200, 150);
    }
    if (Menu) Menu->Draw(0, 0);
    return 0;
}

void TMemoryMatchScreen::ClickTargets(std::vector<TClickTarget>& out) {
    TGameScreen::ClickTargets(out);
    // No card targets are offered while an overlay or the finish dialog is up. Each listed card is
    // flagged 1 only when it would take a click.
    if (overlay_ || runfinish) return;
    for (int i = 0; i < kMemoryCards; ++i) {
        const TCard& c = game_.card[i];
        out.push_back({"CARD" + std::to_string(i), static_cast<int>(CardX(i)),
                       static_cast<int>(CardY(i)), static_cast<int>(kCardW),
                       static_cast<int>(kCardH), c.Clickable() ? 1 : 0});
    }
}

nlohmann::json TMemoryMatchScreen::DumpState() {
    // Names follow the order of the Phase enum, which indexes them.
    static const char* kPhases[] = {"intro", "play", "win", "timeup", "finished"};
    nlohmann::json deck = nlohmann::json::array(), state = nlohmann::json::array();
    for (const TCard& c : game_.card) {
        deck.push_back(TMemoryMatchGame::MotifName(c.motif));
        // Fading and gone cards are both reported as 4, beyond the four turn states.
        state.push_back(c.gone || c.fading ? 4 : c.flipstate);
    }
    return {{"deck", deck},
            {"flipstate", state},
            {"matchesmade", game_.matchesmade},
            {"score", game_.score},
            {"time", game_.time},
            {"phase", kPhases[game_.phase]},
            {"be", game_.be},
            {"picswon", game_.picswon},
            {"InspireReward", game_.InspireReward},
            {"didquit", game_.didquit},
            {"paused", overlay_ == 1 ? 1 : 0},
            {"quitscreen", overlay_ == 2 ? 1 : 0},
            {"runfinish", runfinish}};
}
