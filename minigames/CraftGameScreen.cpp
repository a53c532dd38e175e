/*
 * Runs the craft game on screen. Load draws a level from the player's stats, starts game_ and
 * loads that level's sixteen tile pictures. MainLogic turns button releases over the board into
 * LeftClick or RightClick and passes the Ev mask to Events, which sets the crafter's face, the
 * sounds and the snipping hands. ShowOutro ends play through a dialog, and Kill pays the reward
 * once, guarded by started_. Drawing, click targets and the state dump all place tiles by their
 * current pos through TileX and TileY.
 */
#include "CraftGameScreen.h"

#include "EffectSounds.h"
#include "Button.h"
#include "Color.h"
#include "Fonts.h"
#include "Game.h"
#include "GameImage.h"
#include "GameScreens.h"
#include "Loaders.h"
#include "Menu.h"
#include "MiniGameDialog.h"
#include "PassTheTime.h"
#include "Player.h"
#include "SimLog.h"
#include "platform/Display.h"
#include "ClockSeed.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace {

// The board is a 4 by 4 grid of 100-pixel squares from this corner.
constexpr float kBoardX = 346, kBoardY = 120, kTile = 100;
// Frames of the crafter's strip, and how long a reaction shows (1 s).
constexpr int kFaceCalm = 0, kFacePleased = 2, kFaceUpset = 3;
constexpr int kFaceTicks = 200;
// The hands strip: a resting frame, then five frames of one snip, 100 ms
// each; a move sets them snipping for two snips.
constexpr int kHandsW = 240, kHandsH = 120, kHandsFrames = 6;
constexpr float kHandsX = 135, kHandsY = 440;
// A crafting span of 1000 ms over 100 ms frames covers ten frames, that is two five-frame snips.
constexpr int kSnipFrameMs = 100, kCraftingMs = 1000;

// Position 6 sits in column 2, row 1: x = 346 + 200 = 546 and y = 120 + 100 = 220.
float TileX(int pos) {
    return kBoardX + kTile * static_cast<float>(pos % 4);
}
float TileY(int pos) {
    return kBoardY + kTile * static_cast<float>(pos / 4);
}

} // namespace

TCraftGameScreen::TCraftGameScreen() {
    name = "craft";
}

int TCraftGameScreen::Load() {
    ImageLoad("crafting_background.jpg", 0);
    crafter_ = std::make_shared<TGameImage>();
    crafter_->LoadAnim(Game->ImagePath + "mm_girl_300x430x5.png", 300, 430, 0, 5, -1, 1);
    crafterFace_ = kFaceCalm;
    faceTicks_ = 0;
    Crafters_Hands = std::make_shared<TGameImage>();
    Crafters_Hands->LoadAnim(Game->ImagePath + "Crafters_Hands_240x120x6.png", kHandsW, kHandsH, 0,
                             kHandsFrames, -1, 1);
    craftingTime_ = craftingLength_ = 0;
    for (const char* s :
         {"buttonclick", "wood_positive", "wood_negative", "wood_meter_01", "message_28"})
        EffectSound(s);
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    Menu->AddNew("button_exit", "button_exit_mo", "QUIT", 0, 0, 1)->SetPosition(690, 530);

    ReseedFromClock();
    // Without a player the default range {1, 1} makes the board level 1.
    const auto range = Player ? CraftLevelRange(Player->level, Player->Health, Player->maxhealth,
                                                Player->inspiration, Player->maxinspiration)
                              : TCraftLevelRange{};
    game_.Start(platform::Rand(range.low, range.high));
    tiles_.clear();
    for (int t = 1; t <= kCraftTiles; ++t) {
        char file[32];
        // Level 3, tile 7 reads board03_07.png. Because t runs 1 to 16, tiles_[i] is the picture
        // of tile i, whose home is i.
        std::snprintf(file, sizeof file, "board%02d_%02d.png", game_.level, t);
        tiles_.push_back(LoadGameImageOrStop(Game->ImagePath + file, 0, 1));
    }
    highlight_ = LoadGameImageOrStop(Game->ImagePath + "tile_highlights.png", 0, 1);
    // started_ tells Kill that a game ran and must be paid for.
    started_ = true;
    gameover = 0;
    // Forgetting earlier presses keeps a button held from the previous screen from counting as a
    // board click.
    prevLeft_ = prevRight_ = false;
    return 0;
}

int TCraftGameScreen::Kill() {
    // The guard pays the reward only once even if Kill runs twice. game_ is reset only after
    // paying, so the payment sees the final tallies.
    if (started_) {
        started_ = false;
        if (Player) GiveCraftReward(*Player, game_);
        game_ = TCraftGame{};
        PassTheTime(0, 1);
    }
    tiles_.clear();
    crafter_ = nullptr;
    Crafters_Hands = nullptr;
    craftingTime_ = 0;
    return TGameScreen::Kill();
}

void TCraftGameScreen::StartCraftingAnimation() {
    // Time and length start equal, so HandsFrame can measure elapsed time as length minus time.
    craftingLength_ = craftingTime_ = Game->CalcAnimLength(kCraftingMs);
}

void TCraftGameScreen::ManageCraftingAnimation() {
    // Clamping at zero lets HandsFrame fall back to the resting frame 0.
    if (craftingTime_ > 0) craftingTime_ = std::max(0.0f, craftingTime_ - Delta);
}

int TCraftGameScreen::HandsFrame() const {
    if (craftingTime_ <= 0) return 0;
    const float frameTicks = Game->CalcAnimLength(kSnipFrameMs);
    // Example: after 2.5 frame lengths step is 2 and the frame is 3. The frame cycles 1 to 5 while
    // time remains.
    const int step = static_cast<int>((craftingLength_ - craftingTime_) / frameTicks);
    return 1 + step % (kHandsFrames - 1);
}

int TCraftGameScreen::ScanTiles() const {
    const auto& m = Game->Mouse;
    for (int i = 0; i < kCraftTiles; ++i) {
        // The hit test uses each tile's current position but returns the tile index, which is what
        // LeftClick and RightClick take.
        const int p = game_.Tile[i].pos;
        if (m.x >= TileX(p) && m.x < TileX(p) + kTile && m.y >= TileY(p) && m.y < TileY(p) + kTile)
            return i;
    }
    return NOTCHOSEN;
}

void TCraftGameScreen::Events(unsigned ev) {
    // The crafter is pleased by a tile put in place and upset by one that
    // reached its place turned.
    if (ev & (TCraftGame::EvPlaced | TCraftGame::EvComplete)) {
        crafterFace_ = kFacePleased;
        faceTicks_ = kFaceTicks;
    } else if (ev & TCraftGame::EvWrongTurn) {
        crafterFace_ = kFaceUpset;
        faceTicks_ = kFaceTicks;
    }
    if (ev & TCraftGame::EvSwap) PlayEffect("wood_meter_01");
    if (ev & TCraftGame::EvRotate) PlayEffect("buttonclick");
    // Only moves set the hands snipping; a placement or a finished board alone does not.
    if (ev & (TCraftGame::EvSwap | TCraftGame::EvRotate)) StartCraftingAnimation();
    if (ev & TCraftGame::EvPlaced) PlayEffect("wood_positive");
    if (ev & TCraftGame::EvComplete) {
        PlayEffect("Win");
        ShowOutro();
    }
}

void TCraftGameScreen::ShowOutro() {
    // gameover makes MainLogic ignore the board from now on.
    gameover = 1;
    // The game is over: the hands rest under the closing picture.
    craftingTime_ = 0;
    // The one closing picture serves a finished board and a quit: the words
    // on it say which, and what she takes home.
    const int made = game_.crafttally + game_.endlevelbonus;
    // Example: fifteen placed tiles worth 1 each plus the level-3 bonus of 4 read "Board done: 19
    // crafts to sell." A quit shows its own line whatever was placed.
    const std::string outcome = game_.didquit
                                    ? std::string("Stopped early: no crafts this time.")
                                    : "Board done: " + std::to_string(made) +
                                          (made == 1 ? " craft to sell." : " crafts to sell.");
    auto outro = TMiniGameDialog::Create("crafting_outro", {{"button_ok", "BUTTON_OK"}}, outcome);
    // The closing picture is light paper: its words are written in ink.
    outro->SetupCaption(0, TColor::Create(58, 42, 46, 1.0f), nullptr, FontDialog18);
    OpenModal(outro, [this](int) { LeaveTo(FindScreen("main"), false); });
}

int TCraftGameScreen::MainLogic() {
    TGameScreen::MainLogic();
    const std::string& click = MenuClick();
    // The face timer runs down once per call and restores the calm face when it reaches zero.
    if (faceTicks_ > 0 && --faceTicks_ == 0) crafterFace_ = kFaceCalm;
    // This runs before the gameover check so the hands keep settling after play ends.
    ManageCraftingAnimation();
    if (gameover) return 0;
    if (click == "QUIT") {
        PlayEffect("message_28");
        OpenModal(
            TMiniGameDialog::Create("crafting_quit", {{"button_yes", "YES"}, {"button_no", "NO"}}),
            [this](int r) {
                if (r != 1) return;
                SimLog.Write("Heading to Outro via Game Quit");
                game_.didquit = 1;
                ShowOutro();
            });
        // Clearing the press memory means the press that opened the question never turns into a
        // board click.
        prevLeft_ = prevRight_ = false;
        return 0;
    }
    // A click counts on the release of a press made on the board: a button
    // already held when the board took the pointer (the click that started
    // the game, the answer to the quit question) is none, and a press let
    // go within the tick it began (a tap) is one.
    const auto& m = Game->Mouse;
    const bool pressedLeft = prevLeft_ || m.h1 > 0, pressedRight = prevRight_ || m.h2 > 0;
    const bool left = m.b1 != 0 && pressedLeft, right = m.b2 != 0 && pressedRight;
    // A release while the other button is still held fires neither click. A left tap, for example,
    // fires LeftClick in the tick b1 drops to 0 after pressedLeft was set.
    if (!left && pressedLeft && !right)
        Events(game_.LeftClick(ScanTiles()));
    else if (!right && pressedRight && !left)
        Events(game_.RightClick(ScanTiles()));
    prevLeft_ = left;
    prevRight_ = right;
    return 0;
}

int TCraftGameScreen::DrawScreen() {
    platform::SetBlend(platform::Blend::Solid);
    Image->Draw(0, 0);
    platform::SetBlend(platform::Blend::Alpha);
    if (crafter_) crafter_->Draw(170, 335, crafterFace_);
    if (Crafters_Hands) Crafters_Hands->Draw(kHandsX, kHandsY, HandsFrame());
    for (int i = 0; i < kCraftTiles; ++i) {
        const TCraftTile& t = game_.Tile[i];
        const float cx = TileX(t.pos) + kTile / 2, cy = TileY(t.pos) + kTile / 2;
        // Unplaced tiles are drawn at 0.8 alpha so placed ones stand out at full strength.
        platform::SetAlpha(t.active ? 0.8f : 1.0f);
        platform::SetRotation(static_cast<float>(t.rotation));
        tiles_[i]->Draw(cx, cy);
        // Resetting the rotation keeps the highlight and later drawing upright.
        platform::SetRotation(0);
        // Only an active tile that is selected gets the highlight.
        if (t.active && (i == game_.t1e || i == game_.t2e)) {
            platform::SetAlpha(1.0f);
            highlight_->Draw(cx, cy);
        }
    }
    platform::SetAlpha(1.0f);
    if (Menu) Menu->Draw(0, 0);
    return 0;
}

void TCraftGameScreen::ClickTargets(std::vector<TClickTarget>& out) {
    TGameScreen::ClickTargets(out);
    for (int i = 0; i < kCraftTiles; ++i) {
        const TCraftTile& t = game_.Tile[i];
        // Each target is named after the tile index, not the board position, and is enabled only
        // for unplaced tiles while play lasts.
        out.push_back({"TILE" + std::to_string(i), static_cast<int>(TileX(t.pos)),
                       static_cast<int>(TileY(t.pos)), static_cast<int>(kTile),
                       static_cast<int>(kTile), t.active && !gameover ? 1 : 0});
    }
}

nlohmann::json TCraftGameScreen::DumpState() {
    nlohmann::json tiles = nlohmann::json::array();
    // Each tile is dumped with its home, so a tile's placement can be checked from pos, home and
    // rotation.
    for (const auto& t : game_.Tile)
        tiles.push_back(
            {{"pos", t.pos}, {"home", t.home}, {"rotation", t.rotation}, {"active", t.active}});
    return {{"level", game_.level},
            {"tiles", tiles},
            {"tiletally", game_.tiletally},
            {"crafttally", game_.crafttally},
            {"endlevelbonus", game_.endlevelbonus},
            {"t1e", game_.t1e},
            {"didquit", game_.didquit},
            {"crafterFace", crafterFace_},
            {"hands", HandsFrame()},
            {"gameover", gameover}};
}
