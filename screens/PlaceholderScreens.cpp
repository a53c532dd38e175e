#include "PlaceholderScreens.h"

#include "Button.h"
#include "Color.h"
#include "Fonts.h"
#include "Game.h"
#include "GameScreens.h"
#include "GameTime.h"
#include "IniFile.h"
#include "Label.h"
#include "LoadingScreen.h"
#include "Menu.h"
#include "PassTheTime.h"
#include "Player.h"
#include "Shadow.h"
#include "SimLog.h"
#include "TaskOffers.h"
#include "platform/Display.h"

#include <nlohmann/json.hpp>

namespace {

// The panel rectangle. Its middle, 150 + 500 / 2 = 400, is the x at which the labels are centred.
constexpr float kPanelX = 150, kPanelY = 150, kPanelW = 500, kPanelH = 220;

// Makes a label centred at x 400 with a drop shadow. When wrap is not 0 it is passed as the wrap
// width, and the wrapping is worked out here once.
std::shared_ptr<TLabel> PanelLabel(const std::string& text, float y,
                                   const std::shared_ptr<TBitmapFont>& font, int wrap) {
    auto label = TLabel::CreateSpecial(text, 400, y, 1, wrap);
    label->BitmapFont = font;
    label->Color = TColor::Create(250, 244, 232, 1.0f);
    label->Shadow = TShadow::Create(2, 2, 0.45f);
    if (wrap) label->PreCalcWordWrap();
    return label;
}

} // namespace

TPlaceholderScreen::TPlaceholderScreen(const std::string& scriptName, std::string title,
                                       std::string body)
    : title_(std::move(title)), body_(std::move(body)) {
    name = scriptName;
}

int TPlaceholderScreen::Load() {
    ImageLoad("title.jpg", 0);
    // The words " (not built yet)" are added to the title.
    titleLabel_ = PanelLabel(title_ + " (not built yet)", kPanelY + 20, FontMenu30, 0);
    // The body wraps at 500 - 60 = 440.
    bodyLabel_ = PanelLabel(body_, kPanelY + 80, FontDialog16, static_cast<int>(kPanelW) - 60);
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    Menu->AddNew("button_exit", "button_exit_mo", "back", 0, 0, 1)->SetPosition(690, 520);
    // Onward buttons form a row under the panel at y 150 + 220 + 30 = 400. Each one starts 20
    // after the previous button's width.
    float x = kPanelX;
    for (const auto& onward : onwards_) {
        auto b = Menu->AddNew(onward.picture, onward.picture + "_mo", onward.key, 0, 0, 1);
        b->SetPosition(x, kPanelY + kPanelH + 30);
        x += static_cast<float>(b->w) + 20;
    }
    // Reset on each Load, so every visit can pass its turn once.
    turnPassed_ = false;
    return 0;
}

void TPlaceholderScreen::LeadOnTo(const std::string& picture, const std::string& key,
                                  const std::string& screen, const std::string& returnTo) {
    // Only links added before Load get a button, because Load is what reads this list.
    onwards_.push_back({picture, key, screen, returnTo});
}

void TPlaceholderScreen::PassStandInTurn() {
    // Does nothing a second time in one visit, or when no turn is set.
    if (turnPassed_ || turn_ == StandInTurn::None) return;
    turnPassed_ = true;
    SimLog.Write("stand-in: " + title_ + " passes its turn.");
    switch (turn_) {
    case StandInTurn::Activity:
        // Activity and sleep differ only in the first argument to PassTheTime.
        PassTheTime(0, 1);
        break;
    case StandInTurn::Sleep:
        PassTheTime(1, 1);
        break;
    case StandInTurn::PhoneCall: {
        // A call of one turn, in the phone call's own turn loop: no
        // pajamas, night-out effects or dress bonus.
        if (!GameTime || !Player) break;
        TGameTime& time = *GameTime;
        // Each call adds one to onturn and refreshes the waiting applications and the three
        // offered task lists. When onturn reaches 3 (for example 2 + 1), the clock moves on one,
        // deadlines follow, onturn returns to 0, turn is taken back by one, and the player's last
        // dress and a mood blink are applied.
        time.onturn += 1;
        UpdateApplicationWait();
        CreateOfferedBasicTaskList();
        CreateOfferedPremiumTaskList();
        CreateOfferedProTaskList();
        if (time.onturn >= 3) {
            time.UpDateTime(1);
            UpdateDeadLines(1);
            time.onturn = 0;
            time.turn -= 1;
            Player->WearDress(Player->lastdress);
            Player->PickBlink(Player->mood, 0);
        }
        break;
    }
    case StandInTurn::None:
        break;
    }
}

int TPlaceholderScreen::Kill() {
    titleLabel_.reset();
    bodyLabel_.reset();
    return TGameScreen::Kill();
}

nlohmann::json TPlaceholderScreen::DumpState() {
    const char* turn = turn_ == StandInTurn::Activity    ? "activity"
                       : turn_ == StandInTurn::Sleep     ? "sleep"
                       : turn_ == StandInTurn::PhoneCall ? "phone"
                                                         : "none";
    return {{"placeholder", 1},
            {"title", title_},
            {"passesturn", turn},
            {"turnpassed", turnPassed_ ? 1 : 0}};
}

int TPlaceholderScreen::MainLogic() {
    TGameScreen::MainLogic();
    const std::string clicked = MenuClick();
    // Clicks during a fade are dropped.
    if (clicked.empty() || Game->Fading()) return 0;
    if (clicked == "BACK") {
        // Back prefers Destination, then the last screen. The title is used when neither exists,
        // or when the choice is this screen or the loading screen.
        TScreen* back = Destination ? Destination : Game->LastTScreen;
        if (!back || back == this || back == static_cast<TScreen*>(Game->LoadingScreen.get()))
            back = FindScreen("title");
        PassStandInTurn();
        LeaveTo(back, false);
        return 0;
    }
    for (const auto& onward : onwards_) {
        // Menu names are upper-cased, so the key is upper-cased before comparing.
        if (clicked != IniUpperCase(onward.key)) continue;
        TScreen* next = FindScreen(onward.screen);
        // An unknown script name does nothing, and no turn passes.
        if (!next) break;
        next->Destination = FindScreen(onward.returnTo);
        PassStandInTurn();
        LeaveTo(next, true);
        break;
    }
    return 0;
}

int TPlaceholderScreen::DrawScreen() {
    TGameScreen::DrawScreen();
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(40, 28, 30);
    platform::SetAlpha(0.8f);
    // The panel is laid at 0.8 alpha over the background drawn by the base class.
    platform::DrawRect(kPanelX, kPanelY, kPanelW, kPanelH, true);
    platform::SetAlpha(1.0f);
    platform::SetColor(255, 255, 255);
    titleLabel_->Draw(0, 0, 1);
    bodyLabel_->Draw(0, 0, 1);
    return 0;
}
