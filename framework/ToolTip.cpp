/*
 * Shows a hover box. The caller passes Collide each tick whether the pointer is over the target.
 * After CollideCounterMax units of hovering, the box appears once, plays its sound and is placed
 * by the mouse within the screen. FadeLevel then rises or falls each tick, and Visible drops only
 * when the fade reaches zero. Draw renders the image and wrapped text at the fade alpha. SetText
 * rewraps the text but is refused while the box is still faded in.
 */
#include "ToolTip.h"

#include "BitmapFont.h"
#include "ChannelArray.h"
#include "Color.h"
#include "FixedRateLogic.h"
#include "Font.h"
#include "Game.h"
#include "GameImage.h"
#include "GameSound.h"
#include "Text.h"
#include "platform/Display.h"

#include <algorithm>

void TToolTip::Collide(int overTarget) {
    // Without an image the box size counts as 0, so the edge tests use only the position.
    const float boxW = image ? static_cast<float>(image->w) : 0;
    const float boxH = image ? static_cast<float>(image->h) : 0;
    if (overTarget) {
        CollideCounter += Delta;
        // Capped at the maximum so long hovering does not keep growing the counter.
        if (CollideCounter > static_cast<float>(CollideCounterMax)) {
            CollideCounter = static_cast<float>(CollideCounterMax);
            if (!shown_) {
                shown_ = true;
                Visible = 1;
                if (ToolTipSound && Game->Channels) {
                    Game->Channels->PlayGameSound(ToolTipSound, nullptr, 1.0f, 0);
                }
            }
        }
        // With SetCoordsOnceOnly, the box stops following the mouse once it is shown and its fade
        // has begun.
        if (DrawUnderMouseCursor && !(SetCoordsOnceOnly && shown_ && FadeLevel > 0)) {
            const auto& m = Game->Mouse;
            y = static_cast<float>(m.y + m.h + GapFromMouse);
            // Placed below the pointer by its height plus the gap, and flipped above when it would
            // pass the bottom: mouse y 580, h 16, gap 5, box 40, screen 600 gives 601+40>600, so
            // y=535.
            if (AlwaysShowAboveMouse || y + boxH > static_cast<float>(ScreenHeight)) {
                y = static_cast<float>(m.y - GapFromMouse) - boxH;
            }
            x = static_cast<float>(m.x + XOffset);
            // The right edge is pulled in to the screen edge; the left edge is not clamped.
            if (x + boxW > static_cast<float>(ScreenWidth)) {
                x = static_cast<float>(ScreenWidth) - boxW;
            }
        }
    } else {
        // Leaving the target restarts the delay for the next hover.
        CollideCounter = 0;
        shown_ = false;
    }
    if (shown_) {
        // Without Fade the level jumps straight to full; at 0.02 per Delta unit, a fade-in takes
        // 50 units.
        FadeLevel = Fade ? std::min(1.0f, FadeLevel + FadeInSpeed * Delta) : 1.0f;
    } else {
        FadeLevel = Fade ? std::max(0.0f, FadeLevel - FadeOutSpeed * Delta) : 0.0f;
        // Visible stays set through the fade-out, so Draw keeps rendering until the level reaches
        // 0.
        if (FadeLevel <= 0) Visible = 0;
    }
}

void TToolTip::Kill() {
    ToolTipSound.reset();
}

int TToolTip::Draw() {
    if (!Visible) return 0;
    platform::SetBlend(platform::Blend::Alpha);
    const float alpha = Fade ? FadeLevel : 1.0f;
    platform::SetAlpha(alpha);
    if (image) image->Draw(x, y);
    if (font && font->BitmapFont) {
        if (font->Color) {
            TColor c = *font->Color;
            // A copy of the colour is scaled by the fade, so the font's stored colour is left
            // unchanged.
            c.Alpha = alpha * font->Color->Alpha;
            font->ApplyCustomColor(c);
        }
        font->BitmapFont->DrawStringArray(TextWrapped, x + (image ? image->w2 : 0),
                                          y + (image ? image->h2 : 0) + TextYOffset, 1, 0,
                                          RoundedCoords, RoundedCoords, font->Shadow ? 1 : 0, 0, 1);
    }
    platform::SetAlpha(1.0f);
    platform::SetColor(255, 255, 255);
    return 1;
}

void TToolTip::SetCollideCounterMax(int ms) {
    CollideCounterMax = static_cast<int>(Game->CalcAnimLength(ms));
}

int TToolTip::SetText(const std::string& text) {
    // While the box is faded in, new text is refused with 0, so a shown box keeps its text and the
    // caller must try again.
    if (Fade && FadeLevel > 0) return 0;
    Text = text;
    // The text is wrapped as a single paragraph, so line feeds inside it are not split.
    TextWrapped = WrapLines({text}, TextDrawWidth,
                            font && font->BitmapFont ? font->BitmapFont.get() : nullptr, 1.0);
    return 1;
}
