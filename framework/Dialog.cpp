/*
 * A modal box with a caption, an optional background picture, a menu, a header and two pictures,
 * which can slide or fade in and out. Start lays the box out, registers it in OpenDialogs and
 * blocks the escape key. ManageCore runs each tick: it advances transitions and drives the menu.
 * Close either finalises at once or starts the closing transition, and Finalise clears Active,
 * deregisters the dialog, may restore the escape key and publishes CloseResult. Layout runs in the
 * order CalcSize, then SetLabelsXY, then MenuPosition.
 */
#include "Dialog.h"

#include "Animation.h"
#include "BitmapFont.h"
#include "Button.h"
#include "ChannelArray.h"
#include "Color.h"
#include "Game.h"
#include "GameChannel.h"
#include "GameImage.h"
#include "GameSound.h"
#include "Input.h"
#include "Label.h"
#include "Menu.h"
#include "Shadow.h"
#include "Sprite.h"
#include "platform/Display.h"
#include "platform/Picture.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

// Raw pointers to started dialogs; Finalise and the destructor take them out, so a destroyed
// dialog is never left in the list.
std::vector<TDialog*> OpenDialogs;

namespace {

// Dialogs kept by other globals (a screen's open dialog when the program
// closes) are destroyed at exit, possibly after the list above. The guard,
// made after the list, is destroyed just before it and marks it gone, so
// such a dialog no longer touches it.
bool g_openDialogsGone = false;
struct TOpenDialogsGuard {
    ~TOpenDialogsGuard() { g_openDialogsGone = true; }
} g_openDialogsGuard;

// Removes every copy of the pointer; does nothing once the list itself is gone.
void Forget(TDialog* dialog) {
    if (g_openDialogsGone) return;
    OpenDialogs.erase(std::remove(OpenDialogs.begin(), OpenDialogs.end(), dialog),
                      OpenDialogs.end());
}

} // namespace

TDialog::~TDialog() {
    Forget(this);
}

void TDialog::Init(const std::string& caption, std::shared_ptr<platform::Picture> background,
                   int nw, int nh, int nx, int ny) {
    Caption = TLabel::CreateSpecial(caption, 0, 0, 1, 0);
    Background = std::move(background);
    DialogColor = TColor::Create(150, 150, 150, 1.0f);
    w = nw;
    h = nh;
    x = nx;
    y = ny;
    // A nonzero width is kept fixed; with 0, CalcSize takes the width from the caption.
    FixedWidth = nw != 0 ? 1 : 0;
}

void TDialog::SetupCaption(int platformFont, std::shared_ptr<TColor> colour,
                           std::shared_ptr<TShadow> shadow,
                           std::shared_ptr<TBitmapFont> bitmapFont) {
    Caption->Init(platformFont, std::move(colour), std::move(shadow), 0, std::move(bitmapFont),
                  Caption->InverseColor, "");
    // A new font changes the caption's size, so the layout and the menu position are redone.
    CalcAll();
    MenuPosition();
}

void TDialog::SetTransitions(int inMs, int outMs, float dim, int fade) {
    // The opening transition starts here at once; Transitioning 1 keeps the menu unmanaged until
    // it ends.
    if (inMs > 0) {
        TransitionIn = TAnimation::Create(inMs, 0, 0, 0);
        TransitionIn->Start();
        Transitioning = 1;
        if (SlideInSound && Game->Channels) {
            Game->Channels->PlayGameSound(SlideInSound, nullptr, 1.0f, 0);
        }
    }
    // The closing animation is only created here; Close starts it.
    if (outMs > 0) TransitionOut = TAnimation::Create(outMs, 0, 0, 0);
    DimBackground = dim;
    FadeDialog = fade;
}

void TDialog::NewMenu() {
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    Menu->SetShadow(1, 3, 3, 0.3f);
}

int TDialog::MenuWidth() const {
    if (!Menu || Menu->Buttons.empty()) return 0;
    // const_cast is needed because CalcWidth is not const.
    return const_cast<TMenu&>(*Menu).CalcWidth();
}

int TDialog::MenuHeight() const {
    if (!Menu || Menu->Buttons.empty()) return 0;
    return const_cast<TMenu&>(*Menu).CalcHeight();
}

void TDialog::CaptionSize(float& cw, float& ch) {
    cw = Caption ? Caption->CalcWidth() : 0;
    ch = 0;
    if (!Caption) return;
    // Example: w 300 and Border 10 wrap any caption wider than 280 at 280.
    if (FixedWidth && cw > static_cast<float>(w - 2 * Border)) {
        Caption->WordWrap = w - 2 * Border;
        Caption->PreCalcWordWrap();
    }
    ch = Caption->CalcHeight();
}

void TDialog::CalcAll() {
    CalcSize();
    SetLabelsXY();
}

void TDialog::CalcSize() {
    float cw = 0, ch = 0;
    CaptionSize(cw, ch);
    if (Background) {
        // A background sets the box size and overrides w and h; its handle goes to the top-left
        // corner so it draws from x, y.
        Background->SetHandle(0, 0);
        w = Background->Width();
        h = Background->Height();
    } else if (!FixedWidth) {
        // Only the width follows the caption; h keeps its earlier value.
        w = static_cast<int>(cw) + 2 * Border;
    }
    CalcXY();
}

void TDialog::CalcXY() {
    if (Centre) {
        // Integer division: ScreenWidth 800 and w 300 give x 250.
        x = (ScreenWidth - w) / 2;
        y = (ScreenHeight - h) / 2;
    }
}

void TDialog::CalcOffset() {
    OffsetX = OffsetY = 0;
    // Slide 1 to 4 moves the box up, right, down or left off screen. Animations count down, so
    // when opening, c falls from 1 to 0 and the box slides in; when closing, c rises and the box
    // slides out. With Slide 1 and c 1, the box's bottom edge sits SlideExtra above the screen.
    if (Transitioning == 0 || Slide <= 0) return;
    float c = 0;
    if (Transitioning == 1 && TransitionIn) c = TransitionIn->GetRatio();
    if (Transitioning == 2 && TransitionOut) c = TransitionOut->GetRatioInv();
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float extra = static_cast<float>(SlideExtra);
    if (Slide == 1) OffsetY = c * (-fy - fh - extra);
    if (Slide == 2) OffsetX = c * (static_cast<float>(ScreenWidth) + extra - fx);
    if (Slide == 3) OffsetY = c * (static_cast<float>(ScreenHeight) + extra - fy);
    if (Slide == 4) OffsetX = c * (-fx - fw - extra);
}

int TDialog::CaptionGetCentredX() const {
    return x + w / 2;
}

void TDialog::HeaderLoad(const std::string& name, float hx, float hy) {
    Header = TSprite::Create(TGameImage::Create(Game->ImagePath + name + Ext, -1, 1), hx, hy);
}

void TDialog::SetLabelsXY() {
    if (!Caption) return;
    // Offsets of 0,0 mean automatic placement, so a caption cannot be pinned at exactly (0,0). Its
    // X is the box centre; it is centred vertically when wrapped or asked to, and otherwise placed
    // Border below the top.
    if (CaptionOX == 0 && CaptionOY == 0) {
        Caption->X = static_cast<float>(CaptionGetCentredX());
        const bool wrapped = Caption->WordWrap > 0;
        if (wrapped || CaptionCentreVert) {
            Caption->Y =
                static_cast<float>(y) + static_cast<float>(h) / 2 - Caption->CalcHeight() / 2;
        } else {
            Caption->Y = static_cast<float>(y + Border);
        }
    } else {
        Caption->X = static_cast<float>(CaptionOX);
        Caption->Y = static_cast<float>(CaptionOY);
    }
    // The extra offsets apply to both automatic and fixed placement.
    Caption->X += static_cast<float>(CaptionOffsetX);
    Caption->Y += static_cast<float>(CaptionOffsetY);
}

int TDialog::MenuGetCentredX() const {
    return x + (w - MenuWidth()) / 2;
}

void TDialog::MenuPosition() {
    CalcAll();
    if (!Menu || Menu->Buttons.empty()) return;
    if (MenuOX == 0 && MenuOY == 0) {
        Menu->SetX(static_cast<float>(MenuGetCentredX()));
        // The menu sits Border above the bottom: y 100, h 200, menu height 40 and Border 10 give
        // 250.
        Menu->SetY(static_cast<float>(y + h - MenuHeight() - Border));
    } else {
        Menu->SetX(static_cast<float>(MenuOX));
        Menu->SetY(static_cast<float>(MenuOY));
    }
    Menu->ManageNoSound();
}

void TDialog::Start() {
    CalcAll();
    MenuPosition();
    // The previous escape setting is saved, and Finalise restores it only when ReenableEscapeKey
    // is set.
    OldIgnoreEscapeKey = Game->IgnoreEscapeKey;
    Game->IgnoreEscapeKey = 1;
    Active = 1;
    // Removing the dialog first keeps a restarted dialog listed once, at the end.
    Forget(this);
    OpenDialogs.push_back(this);
    // 5 picks a direction at random once, and later Starts keep that direction.
    if (Slide == 5) Slide = platform::Rand(1, 4);
    CalcOffset();
}

int TDialog::ManageCore() {
    if (!Active) return 0;
    if (TransitionIn && TransitionIn->Active && TransitionIn->Manage()) {
        Transitioning = 0;
        if (FadeDialog) SetAlphas(1);
        if (ActivateSound && Game->Channels) {
            FadeChannel = Game->Channels->PlayGameSound(ActivateSound, nullptr, 1.0f, 0);
        }
        // Input is flushed when the box finishes opening, so clicks and keys from the opening do
        // not reach the menu.
        FlushKeysAndMouse();
    }
    if (TransitionOut && Transitioning == 2) {
        if (TransitionOut->Manage()) {
            if (FadeDialog) SetAlphas(0);
            Transitioning = 0;
            FlushKeysAndMouse();
            Finalise();
            if (FadeChannel) {
                // Zeroing OriginalVolume keeps later pool rebalancing, which multiplies by it,
                // from bringing the sound back.
                FadeChannel->OriginalVolume = 0;
                if (FadeChannel->Channel) FadeChannel->Channel->SetVolume(0);
            }
            return 1;
        }
        if (FadeChannel && FadeChannel->Channel) {
            // While closing, the activate sound fades with the box, scaled by the effect volume.
            FadeChannel->Channel->SetVolume(TransitionOut->GetRatio() *
                                            static_cast<float>(Game->SoundVolume) / 100.0f);
        }
    }
    CalcOffset();
    if (Menu) {
        // A disabled or closing dialog only glows; while opening, the menu is not managed at all.
        if (Disabled || Transitioning == 2) {
            Menu->ManageFixedGlowOnly();
        } else if (Transitioning == 0) {
            Menu->Manage();
        }
    }
    return 1;
}

int TDialog::Manage() {
    return ManageCore();
}

void TDialog::SetAlphas(float alpha) {
    Alpha = alpha;
    if (Header) Header->Alpha = alpha;
    if (Menu) Menu->SetAlpha(alpha);
    if (Caption && Caption->Color) Caption->Color->Alpha = alpha;
}

void TDialog::DoDrawHighlight(float alpha) {
    if (!DrawHighlight) return;
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(0.5f * alpha);
    const float bx = static_cast<float>(x) + OffsetX, by = static_cast<float>(y) + OffsetY;
    platform::DrawLine(bx, by, bx + static_cast<float>(w - 1), by);
    platform::DrawLine(bx, by, bx, by + static_cast<float>(h - 1));
    platform::SetAlpha(1.0f);
}

int TDialog::Draw() {
    if (!Active) return 0;
    // Progress of the transition running: the box fades in only when it
    // fades with its transitions, and always fades out while closing.
    float progress = 1.0f;
    if (Transitioning == 1 && TransitionIn) progress = TransitionIn->GetRatioInv();
    if (Transitioning == 2 && TransitionOut) progress = TransitionOut->GetRatio();
    // A box that does not fade stays opaque while opening, but always fades while closing.
    const float a = (Transitioning == 1 && !FadeDialog) ? 1.0f : progress;
    // Example: DimBackground 0.5 halfway through gives a veil of 0.25.
    const float veil = DimBackground * progress;
    platform::SetBlend(platform::Blend::Alpha);
    if (veil > 0) {
        platform::SetColor(0, 0, 0);
        platform::SetAlpha(veil);
        platform::DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight),
                           true);
        platform::SetColor(255, 255, 255);
    }
    platform::SetAlpha(a);
    // Alpha is pushed into the header, menu and caption only while it differs from 1.
    if (a != 1.0f) SetAlphas(a);
    const float bx = static_cast<float>(x) + OffsetX, by = static_cast<float>(y) + OffsetY;
    // Without a background the box is a flat rectangle in DialogColor, with its shadow drawn as a
    // black rectangle offset behind it.
    if (!Background) {
        if (Shadow) {
            platform::SetColor(0, 0, 0);
            platform::SetAlpha(Shadow->Alpha * a);
            platform::DrawRect(bx + Shadow->X, by + Shadow->Y, static_cast<float>(w),
                               static_cast<float>(h), true);
        }
        DialogColor->ApplyNoAlpha();
        platform::SetAlpha(DialogColor->Alpha * a);
        platform::DrawRect(bx, by, static_cast<float>(w), static_cast<float>(h), true);
        platform::SetColor(255, 255, 255);
    } else {
        if (Shadow) {
            platform::SetColor(0, 0, 0);
            platform::SetAlpha(Shadow->Alpha * a);
            Background->Draw(bx + Shadow->X, by + Shadow->Y);
            platform::SetColor(255, 255, 255);
        }
        platform::SetAlpha(a);
        Background->Draw(bx, by);
    }
    DoDrawHighlight(a);
    platform::SetAlpha(a);
    if (Header) {
        const float hx = Header->x, hy = Header->y;
        // The header is moved only for the draw and then put back, so its stored position never
        // includes the slide.
        if (Slide) {
            Header->x += OffsetX;
            Header->y += OffsetY;
        }
        Header->Draw();
        Header->x = hx;
        Header->y = hy;
    }
    if (Caption) Caption->Draw(OffsetX, OffsetY, 1);
    if (Menu && MenuShow) Menu->Draw(OffsetX, OffsetY);
    for (int i = 0; i < 2; ++i) {
        const auto& pic = i == 0 ? Picture : Picture2;
        if (!pic) continue;
        const float px = static_cast<float>(i == 0 ? PictureX : Picture2X) + OffsetX;
        const float py = static_cast<float>(i == 0 ? PictureY : Picture2Y) + OffsetY;
        const float scale = i == 0 ? PictureScale : Picture2Scale;
        const auto& shadow = i == 0 ? PictureShadow : Picture2Shadow;
        // Scale and rotation are reset after each picture so the next drawing is unaffected.
        platform::SetScale(scale, scale);
        platform::SetRotation(i == 0 ? PictureAngle : Picture2Angle);
        if (shadow) {
            platform::SetColor(0, 0, 0);
            platform::SetAlpha(shadow->Alpha * a);
            pic->Draw(px + shadow->X, py + shadow->Y);
            platform::SetColor(255, 255, 255);
        }
        platform::SetAlpha(a);
        pic->Draw(px, py);
        platform::SetScale(1, 1);
        platform::SetRotation(0);
    }
    platform::SetAlpha(1.0f);
    return 1;
}

int TDialog::Close(int result) {
    CloseResultTemp = result;
    // Without a closing transition the result is returned at once; otherwise 0 is returned and the
    // result appears in CloseResult when the transition ends.
    if (!TransitionOut) {
        Finalise();
        return result;
    }
    TransitionOut->Start();
    Transitioning = 2;
    if (SlideOutSound && Game->Channels) {
        Game->Channels->PlayGameSound(SlideOutSound, nullptr, 1.0f, 0);
    }
    return 0;
}

void TDialog::Finalise() {
    Active = 0;
    Forget(this);
    if (ReenableEscapeKey) Game->IgnoreEscapeKey = OldIgnoreEscapeKey;
    // The result becomes visible only here, so callers watching CloseResult see it after the box
    // has fully closed.
    CloseResult = CloseResultTemp;
}

// Releases resources only; Active and the OpenDialogs entry are left for Finalise and the
// destructor.
void TDialog::Kill() {
    Caption.reset();
    if (Menu) {
        Menu->Kill();
        Menu.reset();
    }
    Background.reset();
    Header.reset();
    Picture.reset();
    Picture2.reset();
    ActivateSound.reset();
    SlideInSound.reset();
    SlideOutSound.reset();
}

std::string TDialog::InputWait() const {
    if (Transitioning == 1) return "the dialog is still opening";
    if (Transitioning == 2) return "the dialog is closing";
    // An empty string means the dialog is ready for input.
    return {};
}

nlohmann::json TDialog::DumpState() const {
    return nullptr;
}

void TDialog::ClickTargets(std::vector<TClickTarget>& out) {
    // A disabled dialog publishes no targets, in line with its menu only glowing while disabled.
    if (Menu && !Disabled) AddMenuTargets(*Menu, out);
}
