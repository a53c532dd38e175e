/*
 * Runs a clickable button built on a sprite: it loads the normal, hover, pressed and disabled
 * pictures, the hover and click sounds, and an optional caption label. Manage runs once per tick
 * and turns the mouse, a mouse-repeat helper and the Enter/Space keys into MouseOver and a
 * one-tick Clicked flag. MouseClickCounter holds the pressed picture on screen for a while after a
 * click. Draw chooses the pressed, hover, disabled or normal picture, in that order, and styles
 * the caption to match. Sounds go through the game's shared channel array when it exists, or else
 * through the button's own two channels.
 */
#include "Button.h"

#include "ChannelArray.h"
#include "Color.h"
#include "FixedRateLogic.h"
#include "Game.h"
#include "GameImage.h"
#include "GameSound.h"
#include "Input.h"
#include "Label.h"
#include "Loaders.h"
#include "MouseRepeat.h"
#include "platform/Display.h"

#include <algorithm>

std::shared_ptr<TButton> TButton::CreateSpecial(const std::string& name,
                                                const std::string& nameMouseOver,
                                                const std::string& soundMouseOver,
                                                const std::string& soundClick) {
    auto b = std::make_shared<TButton>();
    // Loads with frame size 0 by 0 and a single frame.
    b->Load(name, nameMouseOver, soundMouseOver, soundClick, 0, 0, 1);
    return b;
}

void TButton::CentreX(float ny) {
    // Only the button moves, not the caption, unlike MoveTo and MoveBy.
    x = static_cast<float>((ScreenWidth - w) / 2);
    y = ny;
}

void TButton::Init() {
    GetSize();
    ClearClick();
}

void TButton::Kill() {
    // The button's own channels exist only when the game has no shared channel array, so they are
    // stopped only in that case.
    if (!Game->Channels) {
        if (ChannelMouseOver) ChannelMouseOver->Stop();
        if (ChannelClick) ChannelClick->Stop();
    }
    ChannelMouseOver.reset();
    ChannelClick.reset();
    Caption.reset();
    MouseRepeat.reset();
    TSprite::Kill();
}

void TButton::ClearClick() {
    Clicked = 0;
    MouseClickCounter = 0;
    MouseOver = 0;
    Glow = 0;
}

std::string TButton::GetPath() const {
    return UseMenuPath ? Game->MenuPath : Game->ImagePath;
}

void TButton::LoadImages(const std::string& name, const std::string& nameMouseOver, int frameW,
                         int frameH, int frames) {
    auto load = [&](const std::string& file) {
        // Fewer than two frames counts as one. The hover picture uses the same frame layout as the
        // normal one.
        return TGameImage::CreateAuto(GetPath() + file + ".png", frameW, frameH, 0,
                                      frames < 2 ? 1 : frames, -1, 0);
    };
    SetImage(load(name));
    if (!nameMouseOver.empty()) ImageMouseOver = load(nameMouseOver);
}

void TButton::Load(const std::string& name, const std::string& nameMouseOver,
                   const std::string& soundMouseOver, const std::string& soundClick, int frameW,
                   int frameH, int frames) {
    SetName(name);
    // Own channels are needed only without the shared channel array. Play also allocates one on
    // demand if it is missing.
    if (!Game->Channels) {
        ChannelMouseOver = platform::AllocChannel();
        ChannelClick = platform::AllocChannel();
    }
    LoadImages(name, nameMouseOver, frameW, frameH, frames);
    if (!soundMouseOver.empty()) {
        SoundMouseOver = TGameSound::Create(Game->SoundPath + soundMouseOver + ".wav", 0);
    }
    if (!soundClick.empty()) {
        SoundClick = TGameSound::Create(Game->SoundPath + soundClick + ".wav", 0);
    }
    // Init runs after the pictures are set, and it also clears any click state.
    Init();
}

void TButton::LoadDisabled(const std::string& name) {
    ImageDisabled = TGameImage::Create(GetPath() + name + ".png", -1, 0);
}

void TButton::LoadMouseClick(const std::string& name, int milliseconds) {
    ImageMouseClick = TGameImage::Create(GetPath() + name + ".png", -1, 0);
    // Converted into the units that Manage counts down by Delta.
    MouseClickDuration = Game->CalcAnimLength(milliseconds);
}

void TButton::Play(const std::shared_ptr<TGameSound>& sound, platform::SoundChannel& own) {
    if (!sound) return;
    if (Game->Channels) {
        Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
    } else {
        if (!own) own = platform::AllocChannel();
        sound->PlayInChannel(own, 0);
    }
}

void TButton::PlayClick() {
    Play(SoundClick, ChannelClick);
}
void TButton::PlayClick2() {
    Play(SoundClick2, ChannelClick);
}
void TButton::PlayMouseOver() {
    Play(SoundMouseOver, ChannelMouseOver);
}

int TButton::Click(int repeat) {
    // Refused while the pressed picture is still showing, unless ClickWhenDown is 1. Without a
    // pressed picture the counter never starts, so clicks are never refused.
    if (!(MouseClickCounter == 0 || (ClickWhenDown == 1 && MouseClickCounter > 0))) return 0;
    // A sound plays only when a run of clicks begins and sound is not muted. A repeated click uses
    // SoundClick2 if it is loaded.
    if (Clicked == 0 && NoSound == 0) {
        if (repeat && SoundClick2) {
            PlayClick2();
        } else {
            PlayClick();
        }
    }
    Clicked = 1;
    if (ImageMouseClick) MouseClickCounter = MouseClickDuration;
    return 1;
}

void TButton::SimulateClick() {
    FixedGlowOnMOActivate();
    // Marks the pointer as over the button so the hover state follows a keyboard click.
    if (Click(0)) MouseOver = 1;
}

void TButton::FixedGlowOnMOActivate() {
    // Starts glow mode 2 only when the pressed picture is not showing.
    if (FixedGlowOnMO == 1 && MouseClickCounter == 0) SetGlow(2, GlowMax, GlowSpeed, 0, GlowMax);
}

bool TButton::PointerInside() const {
    const float px = static_cast<float>(Game->Mouse.x);
    const float py = static_cast<float>(Game->Mouse.y);
    // The rectangle includes its left and top edges but not its right and bottom ones. A user
    // function returning nonzero then cancels the hover.
    if (!(x <= px && px < x + static_cast<float>(w) && y <= py && py < y + static_cast<float>(h))) {
        return false;
    }
    return !(MouseOverUserFunction && MouseOverUserFunction() != 0);
}

void TButton::Manage() {
    // A disabled button still takes clicks when ClickDisabled is 1.
    const bool processed = Active && (!Disabled || ClickDisabled == 1);
    bool over = false;
    if (!processed) {
        MouseOver = 0;
        Clicked = 0;
        // An inactive button still runs its fixed glow, and its hover scale and click counter
        // still wind down below.
        if (FixedGlowOnMO == 1) ManageGlow();
    } else {
        ManageAnim();
        if (GlowMode > 0) ManageGlow();
        over = PointerInside();
        if (over) {
            if (MouseClickCounter == 0) {
                // The hover sound plays only on entering, and not while the pressed picture shows.
                if (MouseOver == 0 && NoSound == 0) PlayMouseOver();
                MouseOver = 1;
            }
            FixedGlowOnMOActivate();
            // A nonzero value from the repeat helper counts as a press, and 2 marks it as a
            // repeat. The plain mouse hit is read only when the repeat helper gives nothing.
            const int r = MouseRepeat ? MouseRepeat->GetButton() : 0;
            const int click = r == 0 ? Game->Mouse.GetMh(1) : 0;
            if (r != 0 || click != 0) {
                // A click refused while the pressed picture shows is no
                // click: the one-tick pulse must not repeat.
                if (!Click(r == 2)) Clicked = 0;
            } else {
                Clicked = 0;
            }
            if (ScaleOnMOMax > 1) {
                // Example: with an up speed of 0.01, a Delta of 1 and a maximum of 1.1, growing
                // from 1 takes ten ticks.
                ScaleOnMO = std::min(ScaleOnMOMax, ScaleOnMO + ScaleOnMOUpSpeed * Delta);
            }
        } else {
            MouseOver = 0;
            Clicked = 0;
        }
        if (OKButton) {
            // The keyboard clicks the button wherever the pointer is. Space counts only when Enter
            // was not hit and OKButtonUseSpace is set.
            const int enter = KeyHit(13);
            const int space = enter ? 0 : KeyHit(32);
            if (enter || (space && OKButtonUseSpace)) SimulateClick();
        }
    }
    if (!over) ManageScaleOnMO();
    // The counter never goes below 0. Reaching 0 ends the pressed picture and allows clicks again.
    if (MouseClickCounter > 0) MouseClickCounter = std::max(0.0f, MouseClickCounter - Delta);
}

void TButton::ManageNoSound() {
    // Mutes the sounds for this one call only.
    NoSound = 1;
    Manage();
    NoSound = 0;
}

void TButton::ManageScaleOnMO() {
    if (ScaleOnMO > 1) ScaleOnMO = std::max(1.0f, ScaleOnMO - ScaleOnMODownSpeed * Delta);
}

void TButton::MoveBy(float mx, float my) {
    x += mx;
    y += my;
    if (Caption) {
        // Keeps the caption in the same place relative to the button.
        Caption->X += mx;
        Caption->Y += my;
    }
}

void TButton::MoveTo(float nx, float ny) {
    MoveBy(nx - x, ny - y);
}

void TButton::Precache() {
    for (auto* img : {&image, &ImageMouseOver, &ImageMouseClick, &ImageDisabled}) {
        if (*img) (*img)->Precache();
    }
}

void TButton::SetFixedGlowOnMO(float glowMax, float glowSpeed, int useMouseOverPicture) {
    FixedGlowOnMO = 1;
    FixedGlowOnMOUseMO = useMouseOverPicture;
    GlowMax = glowMax;
    GlowSpeed = glowSpeed;
}

void TButton::SetAutoGlow(float min, float max, float glowSpeed, int onHoverPictureOnly) {
    // Glow mode 3 swings between min and max. AutoGlowOnMO later makes Draw glow only on the hover
    // picture.
    SetGlow(3, max, glowSpeed, min, max);
    AutoGlowOnMO = onHoverPictureOnly;
}

void TButton::SetupCaption(const std::string& text, int platformFont,
                           std::shared_ptr<TColor> colour, std::shared_ptr<TShadow> shadow,
                           std::shared_ptr<TBitmapFont> bitmapFont,
                           std::shared_ptr<TColor> inverseColour) {
    // The label is placed from the current position and size, so a later move needs MoveTo or
    // MoveBy to carry it along.
    Caption = TLabel::CreateSpecial(text, x + w2, y + h2, 1, 0);
    Caption->CentreVertically = 1;
    Caption->Init(platformFont, std::move(colour), std::move(shadow), 0, std::move(bitmapFont),
                  std::move(inverseColour), "");
}

void TButton::SetupCaptionDown(std::shared_ptr<TColor> colour, float scale, float offsetX,
                               float offsetY) {
    CaptionDownColor = std::move(colour);
    CaptionDownScale = scale;
    CaptionDownOffsetX = offsetX;
    CaptionDownOffsetY = offsetY;
}

void TButton::SetupMouseRepeat(int initialDelayMs, int delayMs) {
    MouseRepeat = TMouseRepeat::Create(initialDelayMs, delayMs);
}

void TButton::SetupScaleOnMO(float max, float upSpeed, float downSpeed) {
    ScaleOnMOMax = max;
    ScaleOnMOUpSpeed = upSpeed;
    ScaleOnMODownSpeed = downSpeed;
}

void TButton::DrawCaption() {
    if (!Caption) return;
    float sx = 1, sy = 1;
    platform::GetScale(sx, sy);
    if (ScaleOnMO > 1) {
        platform::SetScale(ScaleOnMO, ScaleOnMO);
        // Rounding is off while scaled and goes back to the value Draw saved in OldRoundedCoords.
        Caption->RoundCoords = 0;
    }
    Caption->Draw(0, 0, 0);
    Caption->RoundCoords = OldRoundedCoords;
    platform::SetScale(sx, sy);
}

void TButton::DrawState(const std::shared_ptr<TGameImage>& picture, int pictureFrame, bool glow) {
    DrawShadow(*picture, pictureFrame, 0);
    picture->Draw(x, y, pictureFrame);
    if (glow) {
        DrawLight(Glow, 1, 1, 1, picture);
        // Scale and alpha are set again after the glow light so the caption and the rest draw with
        // the button's values.
        platform::SetScale(ScaleX, ScaleY);
        if (UseAlpha) platform::SetAlpha(Alpha);
    }
}

void TButton::Draw() {
    if (!Active && !AlwaysDraw) return;
    platform::SetBlend(platform::Blend::Alpha);
    const float savedX = x, savedY = y;
    const float savedScaleX = ScaleX, savedScaleY = ScaleY;
    x += offx;
    y += offy;
    if (UseAlpha) platform::SetAlpha(Alpha);
    if (Caption) OldRoundedCoords = Caption->RoundCoords;
    const bool grown = ScaleOnMO > 1;
    // Grows about the centre. Example: w = 100 and a scale of 1.1 move x by 100 × (1 − 1.1) / 2 =
    // −5. ScaleX is set as well, so DrawState restores the grown scale.
    if (grown) {
        platform::SetScale(ScaleOnMO, ScaleOnMO);
        x += static_cast<float>(w) * (1 - ScaleOnMO) / 2;
        y += static_cast<float>(h) * (1 - ScaleOnMO) / 2;
        ScaleX = ScaleY = ScaleOnMO;
    } else {
        platform::SetScale(ScaleX, ScaleY);
    }
    const bool glowing = GlowMode >= 1 && Glow > 0;
    const int spriteFrame = AnimCounter > 0 ? GetAnimFrame() : ImageFrame;
    const bool fixedGlowHover = FixedGlowOnMOUseMO && GlowMode > 0 && Glow > 0;
    if (MouseClickCounter > 0 && ImageMouseClick) {
        DrawState(ImageMouseClick, 0, glowing);
        if (Caption) {
            auto style = Caption->Color;
            if (CaptionDownColor) CaptionDownColor->Apply();
            const float savedCX = Caption->X, savedCY = Caption->Y, savedScale = Caption->Scale;
            // The pressed offsets grow with the hover scale. Only a caption without a bitmap font
            // has its scale multiplied by the hover scale, and rounding is off whenever the scale
            // is not 1.
            Caption->X += CaptionDownOffsetX * ScaleOnMO;
            Caption->Y += CaptionDownOffsetY * ScaleOnMO;
            Caption->Scale = CaptionDownScale * (!Caption->BitmapFont && grown ? ScaleOnMO : 1.0f);
            const int rounding = Caption->RoundCoords;
            if (Caption->Scale != 1.0f) Caption->RoundCoords = 0;
            Caption->Draw(0, 0, 0);
            Caption->RoundCoords = rounding;
            Caption->X = savedCX;
            Caption->Y = savedCY;
            Caption->Scale = savedScale;
        }
    } else if ((MouseOver && ImageMouseOver) || (fixedGlowHover && ImageMouseOver)) {
        DrawState(ImageMouseOver, spriteFrame, glowing && (FixedGlowOnMO || AutoGlowOnMO));
        if (Caption) {
            Caption->ApplyInverse();
            DrawCaption();
        }
    } else if (Disabled && ImageDisabled) {
        DrawState(ImageDisabled, 0, false);
        if (Caption) {
            if (CaptionDisabledColor) CaptionDisabledColor->Apply();
            DrawCaption();
        }
    } else if (image) {
        // With auto glow limited to hover, the normal picture does not glow.
        DrawState(image, spriteFrame, glowing && !AutoGlowOnMO);
        if (Caption) {
            Caption->Apply();
            DrawCaption();
        }
    }
    x = savedX;
    y = savedY;
    // Alpha and display scale are reset to 1 rather than to their earlier values, while position
    // and sprite scale are restored.
    if (UseAlpha) platform::SetAlpha(1.0f);
    ScaleX = savedScaleX;
    ScaleY = savedScaleY;
    platform::SetScale(1, 1);
}
