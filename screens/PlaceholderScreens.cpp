#include "PlaceholderScreens.h"

#include "Button.h"
#include "Color.h"
#include "Fonts.h"
#include "Game.h"
#include "GameScreens.h"
#include "Label.h"
#include "LoadingScreen.h"
#include "Menu.h"
#include "Shadow.h"
#include "platform/Display.h"

#include <nlohmann/json.hpp>

namespace {

constexpr float kPanelX = 150, kPanelY = 150, kPanelW = 500, kPanelH = 220;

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
    titleLabel_ = PanelLabel(title_ + " (not built yet)", kPanelY + 20, FontMenu30, 0);
    bodyLabel_ = PanelLabel(body_, kPanelY + 80, FontDialog16, static_cast<int>(kPanelW) - 60);
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 0);
    Menu->AddNew("button_exit", "button_exit_mo", "back", 0, 0, 1)->SetPosition(690, 520);
    return 0;
}

int TPlaceholderScreen::Kill() {
    titleLabel_.reset();
    bodyLabel_.reset();
    return TGameScreen::Kill();
}

nlohmann::json TPlaceholderScreen::DumpState() {
    return {{"placeholder", 1}, {"title", title_}};
}

int TPlaceholderScreen::MainLogic() {
    TGameScreen::MainLogic();
    if (MenuClick() == "BACK") {
        TScreen* back = Destination ? Destination : Game->LastTScreen;
        if (!back || back == this || back == static_cast<TScreen*>(Game->LoadingScreen.get()))
            back = FindScreen("title");
        LeaveTo(back, false);
    }
    return 0;
}

int TPlaceholderScreen::DrawScreen() {
    TGameScreen::DrawScreen();
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(40, 28, 30);
    platform::SetAlpha(0.8f);
    platform::DrawRect(kPanelX, kPanelY, kPanelW, kPanelH, true);
    platform::SetAlpha(1.0f);
    platform::SetColor(255, 255, 255);
    titleLabel_->Draw(0, 0, 1);
    bodyLabel_->Draw(0, 0, 1);
    return 0;
}
