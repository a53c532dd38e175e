/*
 * Implements the loading bar and the screen that shows it. SpecialLoad loads the background, the
 * bar with its optional "empty" and "final" pictures, and the caption. The caller then sets the
 * number of steps and calls Progress once per item loaded. When the bar reaches its last step the
 * screen becomes Finished, input is flushed, and Draw shows the click-here button if there is one.
 * Logic starts a fade to Destination on any mouse hit when there is a button, and on every call
 * when there is none.
 */
#include "LoadingScreen.h"

#include "Button.h"
#include "Game.h"
#include "GameImage.h"
#include "Input.h"
#include "Loaders.h"
#include "System.h"
#include "platform/Display.h"

namespace {

// "bar.png" with a word before the extension: "barempty.png".
std::string WithSuffix(const std::string& file, const std::string& suffix) {
    // Example: "bar.png" with "final" becomes "barfinal.png"; a name with no dot just gets the
    // word appended.
    const size_t dot = file.find_last_of('.');
    if (dot == std::string::npos) return file + suffix;
    return file.substr(0, dot) + suffix + file.substr(dot);
}

} // namespace

int TLoadingBar::Init(std::shared_ptr<TGameImage> image, std::shared_ptr<TGameImage> emptyImage,
                      std::shared_ptr<TGameImage> finalImage) {
    Image = std::move(image);
    EmptyImage = std::move(emptyImage);
    FinalImage = std::move(finalImage);
    for (auto* img : {&Image, &EmptyImage, &FinalImage}) {
        // Pictures that are absent are skipped; each present one gets MidHandle(0).
        if (*img) (*img)->MidHandle(0);
    }
    x = y = 0;
    // The bar's size is the main picture's size, or 0 by 0 without one.
    w = Image ? Image->Width() : 0;
    h = Image ? Image->Height() : 0;
    Position = 0;
    Steps = 0;
    StepSize = 0;
    CurrentStep = 0;
    Finished = 0;
    return 0;
}

int TLoadingBar::Centre(int top) {
    x = (ScreenWidth - w) / 2;
    y = top;
    return 0;
}

int TLoadingBar::SetSteps(int n) {
    Steps = static_cast<float>(n);
    // Example: w 300 with 4 steps reveals 75 pixels per Progress. With 0 steps the size is 0, so
    // the bar never grows.
    StepSize = n != 0 ? static_cast<float>(w) / static_cast<float>(n) : 0.0f;
    return 0;
}

int TLoadingBar::SetBackgroundColour(int r, int g, int b) {
    BgR = r;
    BgG = g;
    BgB = b;
    return 0;
}

int TLoadingBar::SetBorderColour(int r, int g, int b) {
    BorderR = r;
    BorderG = g;
    BorderB = b;
    return 0;
}

int TLoadingBar::Progress() {
    CurrentStep += 1;
    Position = static_cast<float>(CurrentStep) * StepSize;
    // Set only when the count reaches Steps exactly, and never cleared here; with Steps 0 it is
    // never set.
    if (static_cast<float>(CurrentStep) == Steps) Finished = 1;
    return 0;
}

int TLoadingBar::Draw() {
    // Mode 1 without a bar picture draws nothing at all, not even the empty picture.
    if (Mode == 1 && !Image) return 0;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // Once finished, a final picture replaces the partly revealed bar, optionally drawn over the
    // empty one.
    if (Finished && FinalImage) {
        platform::SetBlend(platform::Blend::Alpha);
        if (DrawEmptyUnderFinal && EmptyImage) EmptyImage->Draw(fx, fy);
        FinalImage->Draw(fx, fy);
        return 0;
    }
    if (Mode == 0) {
        platform::SetBlend(platform::Blend::Solid);
        platform::SetColor(BgR, BgG, BgB);
        platform::DrawRect(fx, fy, static_cast<float>(w), static_cast<float>(h), true);
        platform::SetColor(BorderR, BorderG, BorderB);
        platform::DrawRect(fx, fy, static_cast<float>(w), static_cast<float>(h), false);
        platform::SetColor(255, 255, 255);
    } else if (Mode == 1) {
        platform::SetBlend(platform::Blend::Alpha);
        if (EmptyImage) EmptyImage->Draw(fx, fy);
    } else {
        platform::SetBlend(platform::Blend::Alpha);
    }
    // Draws only the left Position pixels of the bar picture.
    if (Image) Image->DrawRect(fx, fy, 0, 0, Position, static_cast<float>(h));
    // Leaves solid blending in place for whatever draws next.
    platform::SetBlend(platform::Blend::Solid);
    return 0;
}

int TLoadingScreen::SpecialLoad(const std::string& background, const std::string& bar,
                                const std::string& caption) {
    name = "loading";
    ImageLoad(background, 0);
    if (!bar.empty()) {
        const std::string emptyPath = Game->ImagePath + WithSuffix(bar, "empty");
        const std::string finalPath = Game->ImagePath + WithSuffix(bar, "final");
        std::shared_ptr<TGameImage> empty, final;
        // The empty and final variants load only when present; a missing main bar or caption stops
        // the program through the loader.
        if (ResourceExists(emptyPath)) empty = LoadGameImageOrStop(emptyPath, -1, 0);
        if (ResourceExists(finalPath)) final = LoadGameImageOrStop(finalPath, -1, 0);
        LoadingBar.Init(LoadGameImageOrStop(Game->ImagePath + bar, -1, 0), empty, final);
    }
    LoadingTextImage = LoadGameImageOrStop(Game->ImagePath + caption, -1, 1);
    // The caption is drawn centred on the screen (loaded with midHandle 1).
    LoadingX = ScreenWidth / 2;
    LoadingY = ScreenHeight / 2;
    Finished = 0;
    Game->MusicNone();
    return 0;
}

int TLoadingScreen::SetSteps(int n) {
    return LoadingBar.SetSteps(n);
}

int TLoadingScreen::SetClickHereButton(const std::string& image, const std::string& imageMouseOver,
                                       const std::string& soundMouseOver,
                                       const std::string& soundClick, int y) {
    ClickHereButton = TButton::CreateSpecial(image, imageMouseOver, soundMouseOver, soundClick);
    ClickHereButton->CentreX(static_cast<float>(y));
    return 0;
}

void TLoadingScreen::ClickTargets(std::vector<TClickTarget>& out) {
    // The button becomes a click target only after loading has finished, and only while it is
    // active.
    if (Finished && ClickHereButton && ClickHereButton->Active) {
        out.push_back(ButtonTarget(*ClickHereButton));
    }
}

int TLoadingScreen::DrawLoading(int flip) {
    // With flip 1 this draws a whole frame on its own: clear, caption, mouse, then flip. With flip
    // 0 it draws into the current frame.
    if (flip == 1) platform::Cls();
    auto caption =
        (DrawLoadingTextImage2 && LoadingTextImage2) ? LoadingTextImage2 : LoadingTextImage;
    if (caption && (flip == 0 || Game->Music == 1)) {
        platform::SetBlend(platform::Blend::Alpha);
        caption->Draw(static_cast<float>(LoadingX), static_cast<float>(LoadingY));
    }
    if (flip == 1) {
        if (!Game->FadeMouse) Game->Mouse.Draw();
        platform::Flip(FlipSync);
    }
    return 0;
}

int TLoadingScreen::Progress() {
    LoadingBar.Progress();
    Finished = LoadingBar.Finished;
    if (Finished) {
        // Drops input queued during loading so it cannot act as the click that ends the screen.
        FlushKeysAndMouse();
        Game->Mouse.UpdateCoords();
    }
    return 0;
}

int TLoadingScreen::Kill() {
    TScreen::Kill();
    LoadingBar.Image.reset();
    LoadingBar.EmptyImage.reset();
    LoadingBar.FinalImage.reset();
    LoadingTextImage2.reset();
    if (ClickHereButton) {
        ClickHereButton->Kill();
        ClickHereButton.reset();
    }
    // The custom hook runs after the screen's own pictures and button are released.
    if (CustomKillFunction) CustomKillFunction();
    return 0;
}

int TLoadingScreen::Logic() {
    bool done = true;
    if (ClickHereButton) {
        // Any click ends the screen; the button only adds its pictures and
        // sounds.
        const bool clicked = Game->Mouse.GetMh(0) != 0;
        ClickHereButton->Manage();
        done = ClickHereButton->Clicked || clicked;
        // A hit away from the button still plays the button's click sound.
        if (done && !ClickHereButton->Clicked) ClickHereButton->PlayClick();
    }
    if (done) {
        // Starts a 500 fade and names the screen to go to next.
        Game->GameFade.Init(500, 1, nullptr, 0, 0);
        Game->DestinationTScreen = Destination;
    }
    return 0;
}

int TLoadingScreen::Draw() {
    TScreen::Draw();
    // Until loading ends, or when there is no button, the bar is shown, plus the caption while
    // unfinished. After that only the final bar (if any) and the button are shown.
    if (!Finished || !ClickHereButton) {
        LoadingBar.Draw();
        if (!Finished) DrawLoading(0);
    } else {
        if (LoadingBar.FinalImage) LoadingBar.Draw();
        ClickHereButton->Draw();
    }
    if (CustomDrawFunction) CustomDrawFunction();
    return 0;
}
