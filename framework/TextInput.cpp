/*
 * Keeps a one-line text field. Init sets the text, position, colours and font, then calls Reset,
 * which activates the field and blocks game keys. Each tick, Manage drains the typed-character
 * queue into Text under the banned, digits-only, length and pixel-width rules, and ends on Enter
 * or Escape through Finish, which unblocks the keys. Draw shows the text, a blinking underscore
 * cursor and optional dot padding. CurrentChar stays one more than the text length through every
 * insert and delete.
 */
#include "TextInput.h"

#include "BitmapFont.h"
#include "Color.h"
#include "FixedRateLogic.h"
#include "Game.h"
#include "Input.h"
#include "Shadow.h"
#include "Text.h"
#include "platform/Display.h"

void TTextInput::Init(int platformFont, const std::string& text, int x, int y,
                      std::shared_ptr<TBitmapFont> bitmapFont) {
    Font = platformFont;
    Text = text;
    // CurrentChar is the 1-based slot of the next character, so "abc" gives 4.
    CurrentChar = static_cast<int>(text.size()) + 1;
    X = x;
    Y = y;
    BitmapFont = std::move(bitmapFont);
    TextCol = TColor::Create(255, 255, 255, 1.0f);
    DotCol = TColor::Create(150, 150, 150, 1.0f);
    CursorCol = TColor::Create(0, 255, 255, 1.0f);
    SetCursorFlashSpeed(250);
    Reset();
}

void TTextInput::Reset() {
    Active = 1;
    Done = 0;
    Game->BlockKeys = 1;
    // Flushing drops keys and clicks that were already pending, so the press that opened or closed
    // the field is not handled again.
    FlushKeysAndMouse();
}

void TTextInput::SetCursorFlashSpeed(int ms) {
    // Converted with CalcAnimLength into the units in which Manage accumulates Delta, because the
    // counter is compared against it.
    CursorFlashSpeed = static_cast<int>(Game->CalcAnimLength(ms));
    CursorFlashCounter = 0;
    CursorOn = 1;
}

void TTextInput::Finish() {
    Active = 0;
    Done = 1;
    Game->BlockKeys = 0;
    FlushKeysAndMouse();
}

void TTextInput::MakeCharsFileNameSafe() {
    BannedChars = "\"|*\\/:;~?<>,+=%";
}

int TTextInput::GetWidth(const std::string& extra) const {
    const std::string s = Text + extra;
    return BitmapFont ? static_cast<int>(BitmapFont->StringWidth(s))
                      : platform::DefaultTextWidth(s);
}

int TTextInput::Manage() {
    if (!Active) return 0;
    // Every character waiting is taken in the same tick: text that arrives
    // faster than the ticks (a paste, a script, a quick typist) is whole
    // before the Enter typed after it ends the typing.
    auto take = [this](int c) {
        // A banned character is dropped before any other rule is applied.
        if (BannedChars.find(static_cast<char>(c)) != std::string::npos) return 0;
        // Code 8 removes the last character, and does nothing when CurrentChar is 1 (empty text).
        if (c == 8) {
            if (CurrentChar > 1) {
                CurrentChar -= 1;
                Text.pop_back();
            }
            return 0;
        }
        // In digits-only mode, Enter still passes and backspace was already handled, but Escape is
        // dropped here and cannot abort.
        if (NumbersOnly && c != 13 && !(c >= '0' && c <= '9')) return 0;
        const bool printable =
            (c >= 32 && c <= 126) || (c >= 127 && c <= 255 && AllowExtendedChars);
        // Allows exactly MaxLength characters: with 10, the tenth goes in at CurrentChar 10 and
        // the eleventh is refused at 11.
        if (printable && MaxLength >= CurrentChar) {
            const std::string ch(1, static_cast<char>(c));
            // A MaxPixelWidth of 0 means no pixel limit; otherwise the width including the new
            // character is measured first.
            if (MaxPixelWidth == 0 || GetWidth(ch) <= MaxPixelWidth) {
                Text += ch;
                CurrentChar += 1;
            }
        }
        // Enter on empty text ends the input only when AllowNull is set.
        if (c == 13 && (AllowNull || !Text.empty())) {
            Finish();
            return 1;
        }
        // Escape clears the text before finishing, so a caller that gets -1 finds Text empty.
        if (c == 27 && AllowEscToAbort) {
            Text.clear();
            CurrentChar = 1;
            Finish();
            return -1;
        }
        return 0;
    };
    for (int c = CharQueue.Get(); c != 0; c = CharQueue.Get()) {
        // A nonzero result returns at once and leaves any later characters in the queue.
        if (const int r = take(c)) return r;
    }
    // The blink advances only on ticks where input did not end.
    CursorFlashCounter += Delta;
    if (CursorFlashCounter >= static_cast<float>(CursorFlashSpeed)) {
        CursorOn = 1 - CursorOn;
        CursorFlashCounter = 0;
    }
    return 0;
}

void TTextInput::Draw() {
    if (!Active) return;
    platform::SetBlend(platform::Blend::Alpha);
    if (TextCol) TextCol->Apply();
    const int shadow = TextShadow ? 1 : 0;
    if (TextShadow) TextShadow->ApplyToText();
    float px = static_cast<float>(X);
    auto draw = [&](const std::string& s) {
        if (BitmapFont) {
            if (shadow) BitmapFont->Draw(s, px, Y, 0, 0, 1, 1, 1);
            BitmapFont->Draw(s, px, Y, 0, 0, 1, 1, 0);
            return static_cast<float>(BitmapFont->StringWidth(s));
        }
        platform::DrawDefaultText(px, static_cast<float>(Y), s);
        return static_cast<float>(platform::DefaultTextWidth(s));
    };
    px += draw(Text);
    // The cursor and dots are drawn only while there is room for another character.
    if (DrawUnderscore && static_cast<int>(Text.size()) < MaxLength) {
        if (CursorOn) {
            if (CursorCol) CursorCol->Apply();
            draw("_");
        }
        // The cursor's width is added even on the blink-off phase, so the dots do not shift as it
        // flashes.
        px += BitmapFont ? static_cast<float>(BitmapFont->StringWidth("_"))
                         : static_cast<float>(platform::DefaultTextWidth("_"));
        if (DrawDots) {
            if (DotCol) DotCol->Apply();
            // With MaxLength 10 and three characters, the cursor takes slot 4 and dots fill slots
            // 5 to 10, six in all.
            for (int i = static_cast<int>(Text.size()) + 1; i < MaxLength; ++i) px += draw(".");
        }
    }
    // Resets the colour to white and the alpha to 1 for whatever draws next.
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
}
