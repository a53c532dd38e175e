#include "SpineDemoScreen.h"

#include "Color.h"
#include "Fonts.h"
#include "Game.h"
#include "Input.h"
#include "Label.h"
#include "Shadow.h"
#include "platform/Display.h"

namespace {

constexpr float kPanelX = 170, kPanelY = 150, kPanelW = 460, kPanelH = 250;

std::shared_ptr<TLabel> MakeLabel(const std::string& text, float y,
                                  const std::shared_ptr<TBitmapFont>& font, int r, int g, int b,
                                  int wrap) {
    auto label = TLabel::CreateSpecial(text, 400, y, 1, wrap);
    label->BitmapFont = font;
    label->Color = TColor::Create(r, g, b, 1.0f);
    label->Shadow = TShadow::Create(2, 2, 0.45f);
    if (wrap) label->PreCalcWordWrap();
    return label;
}

} // namespace

TSpineDemoScreen::TSpineDemoScreen(const std::string& screenName, const std::string& background,
                                   const std::string& title, const std::string& body)
    : background_(background), title_(title), body_(body) {
    name = screenName;
}

int TSpineDemoScreen::Load() {
    ImageLoad(background_, 0);
    titleLabel_ = MakeLabel(title_, kPanelY + 18, FontMenu30, 255, 236, 200, 0);
    bodyLabel_ =
        MakeLabel(body_, kPanelY + 78, FontDialog16, 250, 244, 232, static_cast<int>(kPanelW) - 60);
    hintLabel_ = MakeLabel("Space or click: next screen    P: pause", kPanelY + kPanelH - 36,
                           FontMenu14, 240, 200, 140, 0);
    pausedLabel_ = MakeLabel("Paused", 280, FontMenu24, 255, 236, 200, 0);
    return 0;
}

int TSpineDemoScreen::Start() {
    TScreen::Start();
    Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 0, nullptr, 0, 0);
    return 0;
}

int TSpineDemoScreen::Kill() {
    TScreen::Kill();
    titleLabel_.reset();
    bodyLabel_.reset();
    hintLabel_.reset();
    pausedLabel_.reset();
    return 0;
}

int TSpineDemoScreen::Logic() {
    if (KeyHit(32) || Game->Mouse.GetMh(1)) {
        Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 1, Game->MusicChannel, 0, 0);
        Game->DestinationTScreen = Other;
    }
    return 0;
}

int TSpineDemoScreen::Draw() {
    TScreen::Draw();
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(60, 36, 40);
    platform::SetAlpha(0.72f);
    platform::DrawRect(kPanelX, kPanelY, kPanelW, kPanelH, true);
    platform::SetAlpha(1.0f);
    platform::SetColor(240, 200, 140);
    platform::DrawRect(kPanelX + 4, kPanelY + 4, kPanelW - 8, kPanelH - 8, false);
    platform::SetColor(255, 255, 255);
    for (const auto* label : {&titleLabel_, &bodyLabel_, &hintLabel_}) {
        if (*label) (*label)->Draw(0, 0, 1);
    }
    if (Game->Paused && pausedLabel_) {
        platform::SetColor(0, 0, 0);
        platform::SetAlpha(0.5f);
        platform::DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight),
                           true);
        platform::SetAlpha(1.0f);
        platform::SetColor(255, 255, 255);
        pausedLabel_->Draw(0, 0, 1);
    }
    return 0;
}
