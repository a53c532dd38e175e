/*
 * Implements a scrolling text list drawn inside a TBox. CalcLineHeight derives LineHeight and
 * DisplayLines from the font and the box height, and SetupFont calls it, so SetCoords has to come
 * before SetupFont for the box size to count. Manage is meant to run once a frame: it turns mouse
 * hits and arrow-key repeats into SetIndex calls, which keep Index, Value and TopIndex consistent.
 * Draw then shows only the lines from TopIndex up to GetTempLimit.
 */
#include "ListBox.h"

#include "BitmapFont.h"
#include "ChannelArray.h"
#include "Color.h"
#include "FixedRateLogic.h"
#include "Font.h"
#include "Game.h"
#include "GameImage.h"
#include "GameSound.h"
#include "Input.h"
#include "KeyRepeat.h"
#include "Shadow.h"
#include "Text.h"
#include "platform/Display.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<TBox> TBox::Create(float x, float y, float w, float h,
                                   std::shared_ptr<TColor> colour) {
    auto box = std::make_shared<TBox>();
    box->X = x;
    box->Y = y;
    box->W = w;
    box->H = h;
    box->Color = std::move(colour);
    return box;
}

void TBox::Draw() {
    if (!Color) return;
    Color->Apply();
    platform::DrawRect(X, Y, W, H, true);
    TColor::Restore();
}

std::shared_ptr<TListBox> TListBox::Create(int a, int gap, int centred, int drawBox,
                                           int doubleClickMs) {
    auto list = std::make_shared<TListBox>();
    list->Init(a, gap, centred, drawBox);
    list->Font =
        TFont::Create(0, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, nullptr, nullptr, "");
    list->Box = TBox::Create(0, 0, 0, 0, TColor::Create(0, 0, 0, 1.0f));
    list->HighlightCol = TColor::Create(0, 0, 150, 1.0f);
    // The double-click window is in the game's animation units; Manage counts it down by Delta
    // each call.
    list->DoubleClickTime = Game->CalcAnimLength(doubleClickMs);
    list->UpKeyRepeat = TKeyRepeat::Create(400, 100);
    list->DownKeyRepeat = TKeyRepeat::Create(400, 100);
    // The list uses its own sound channel only when the game has no shared channel array.
    if (!Game->Channels) list->ClickChannel = platform::AllocChannel();
    return list;
}

void TListBox::Init(int a, int gap, int centred, int drawBox) {
    (void)a;
    Gap = gap;
    Centred = centred;
    DrawBox = drawBox;
}

void TListBox::SetupFont(int platformFont, std::shared_ptr<TColor> colour,
                         std::shared_ptr<TShadow> shadow, std::shared_ptr<TBitmapFont> bitmapFont,
                         std::shared_ptr<TColor> inverseColour) {
    if (!Font) Font = std::make_shared<TFont>();
    Font->Init(platformFont, std::move(colour), std::move(shadow), 0, std::move(bitmapFont),
               std::move(inverseColour), "");
    CalcLineHeight();
}

void TListBox::CalcLineHeight() {
    // Example: a font 14.2 high with Gap 5 gives ceil(14.2) + 10 = 25.
    LineHeight = static_cast<int>(std::ceil(Font ? Font->CalcHeight() : 0.0f)) + 2 * Gap;
    // Returning early on a non-positive height avoids dividing by zero below and leaves
    // DisplayLines unchanged.
    if (LineHeight <= 0) return;
    if (RoundHeight && Box) {
        // Trims the box down to a whole number of lines: H 110 with LineHeight 25 becomes 100, so
        // DisplayLines is 4.
        Box->H = static_cast<float>(static_cast<int>(Box->H) / LineHeight * LineHeight);
    }
    DisplayLines = Box ? static_cast<int>(Box->H) / LineHeight : 0;
}

void TListBox::SetCoords(float x, float y, float w, float h) {
    if (!Box) Box = TBox::Create(0, 0, 0, 0, nullptr);
    Box->X = x;
    Box->Y = y;
    Box->W = w;
    Box->H = h;
}

void TListBox::SetupBox(std::shared_ptr<TColor> colour) {
    if (Box) Box->Color = std::move(colour);
}

int TListBox::GetTempLimit() const {
    const int lines = static_cast<int>(Strings.size());
    // One past the last visible line: 10 strings, TopIndex 3 and 4 display lines give 7. With
    // DisplayLines 0 every line counts as visible.
    if (DisplayLines > 0 && TopIndex + DisplayLines < lines) return TopIndex + DisplayLines;
    return lines;
}

void TListBox::SetIndex(int i) {
    Index = i;
    // -1 clears the selection and leaves the scroll position alone.
    if (i == -1) {
        Value.clear();
        return;
    }
    // An index outside the strings is still stored, but Value becomes empty.
    Value = i >= 0 && i < static_cast<int>(Strings.size()) ? Strings[static_cast<size_t>(i)] : "";
    if (i < TopIndex) TopIndex = i;
    // Scrolls just enough to show i: i 9 with 4 display lines and TopIndex 2 moves TopIndex to 6.
    if (DisplayLines > 0 && i - DisplayLines + 1 > TopIndex) TopIndex = i - DisplayLines + 1;
}

void TListBox::ClearIndex() {
    Index = -1;
    Clicked = -1;
    Value.clear();
}

void TListBox::SetTopIndex(int t) {
    // Never past the last page, and never before the first line, whatever
    // the number of lines.
    const int last = std::max(0, static_cast<int>(Strings.size()) - DisplayLines);
    TopIndex = std::clamp(t, 0, last);
}

int TListBox::GetIndexY() const {
    if (Index < 0 || !Box) return 0;
    // The screen y of the selected line's top, scaled; 0 when nothing is selected or there is no
    // box.
    return static_cast<int>(Box->Y + static_cast<float>((Index - TopIndex) * LineHeight) * Scale);
}

int TListBox::GetDoubleClicked() {
    // Read-and-clear: a double click is reported once, and -1 means none since the last call.
    const int d = DoubleClicked;
    DoubleClicked = -1;
    return d;
}

void TListBox::PlayClick() {
    if (!ClickSound) return;
    if (Game->Channels) {
        Game->Channels->PlayGameSound(ClickSound, nullptr, 1.0f, 0);
    } else {
        if (!ClickChannel) ClickChannel = platform::AllocChannel();
        ClickSound->PlayInChannel(ClickChannel, 0);
    }
}

void TListBox::SetClickSound(std::shared_ptr<TGameSound> sound) {
    ClickSound = std::move(sound);
}

void TListBox::Manage() {
    if (Box && Game->Mouse.GetMh(1)) {
        const float px = static_cast<float>(Game->Mouse.x);
        const float py = static_cast<float>(Game->Mouse.y);
        const float pitch = static_cast<float>(LineHeight) * Scale;
        // GetTempLimit is re-evaluated on each pass, so it reflects any change to TopIndex or
        // Strings.
        for (int i = TopIndex; i < GetTempLimit(); ++i) {
            const float r = static_cast<float>(i - TopIndex);
            const bool inX = Box->X <= px && px < Box->X + Box->W * Scale;
            // The bounds are strict, so a pointer exactly on the border between two lines hits
            // neither. The width is scaled but the box origin is not.
            const bool inY = Box->Y + r * pitch < py && py < Box->Y + (r + 1) * pitch;
            if (!inX || !inY) continue;
            bool doubled = false;
            // A hit on the already selected line while the counter is still running is a double
            // click and plays no sound. The counter is then reset to 0, so a third hit starts a
            // new window.
            if (DoubleClickCounter > 0 && i == Index) {
                DoubleClicked = i;
                doubled = true;
            } else {
                PlayClick();
            }
            SetIndex(i);
            DoubleClickCounter = doubled ? 0 : DoubleClickTime;
            break;
        }
    }
    if (ArrowKeysMoveHighlight) {
        if (UpKeyRepeat->GetKey(38) && Index > 0) {
            PlayClick();
            SetIndex(Index - 1);
        }
        if (DownKeyRepeat->GetKey(40) && Index < static_cast<int>(Strings.size()) - 1) {
            PlayClick();
            SetIndex(Index + 1);
        }
    }
    // The counter ticks after input is handled, so a hit in this call starts a full window.
    if (DoubleClickCounter > 0) DoubleClickCounter -= Delta;
}

void TListBox::DrawHighlight() {
    // Nothing is drawn when there is no selection or the selected line is scrolled out of view.
    if (!Box || Index < TopIndex || Index >= GetTempLimit()) return;
    HighlightCol->Apply();
    platform::DrawRect(Box->X, Box->Y + static_cast<float>((Index - TopIndex) * LineHeight) * Scale,
                       Box->W * Scale, static_cast<float>(LineHeight) * Scale, true);
    TColor::Restore();
}

void TListBox::Draw() {
    if (!Box) return;
    platform::SetBlend(platform::Blend::Alpha);
    if (Background) {
        Background->Draw(Box->X + static_cast<float>(BackgroundOffsetX),
                         Box->Y + static_cast<float>(BackgroundOffsetY));
    }
    if (DrawBox) Box->Draw();
    const float tx =
        Centred ? Box->X + Box->W / 2 * Scale : Box->X + static_cast<float>(TextBorder) * Scale;
    float ty = Box->Y + static_cast<float>(TextBorder + LineYOffset) * Scale;
    // HighlightUnder picks whether the highlight is drawn before the text (under it) or after it.
    if (HighlightUnder) DrawHighlight();
    platform::SetScale(Scale, Scale);
    for (int i = TopIndex; i < GetTempLimit(); ++i) {
        const std::string& line = Strings[static_cast<size_t>(i)];
        const bool selected = i == Index;
        // LockedArray runs parallel to Strings; entries past its end are unlocked, and a locked
        // line is only coloured when LockedColor is set. The inverse colour of a selected line
        // takes precedence.
        const bool locked = i < static_cast<int>(LockedArray.size()) &&
                            LockedArray[static_cast<size_t>(i)] == 1 && LockedColor;
        if (selected && Font->InverseColor) {
            Font->InverseColor->Apply();
        } else if (locked) {
            LockedColor->Apply();
        } else if (Font->Color) {
            Font->Color->Apply();
        }
        const bool shadow = Font->Shadow && !(selected && NoShadowOnHighlighted);
        if (shadow) Font->Shadow->ApplyToText();
        if (Font->BitmapFont) {
            if (shadow) Font->BitmapFont->Draw(line, tx, ty, Centred, 0, 1, 1, 1);
            Font->BitmapFont->Draw(line, tx, ty, Centred, 0, 1, 1, 0);
        } else if (shadow) {
            DrawTextShadowed(tx, ty, line, Centred);
        } else {
            const float x =
                Centred ? tx - static_cast<float>(platform::DefaultTextWidth(line)) / 2 : tx;
            platform::DrawDefaultText(x, ty, line);
        }
        ty += static_cast<float>(LineHeight) * Scale;
    }
    // Resets to scale 1 rather than to whatever scale was in place before.
    platform::SetScale(1, 1);
    TColor::Restore();
    if (!HighlightUnder) DrawHighlight();
}

void TListBox::Kill() {
    Font.reset();
    Strings.clear();
    HighlightCol.reset();
    LockedColor.reset();
    // Stops any click still playing before the channel is released.
    if (ClickChannel) ClickChannel->Stop();
    ClickChannel.reset();
}
