/*
 * Declares a one-line text field configured through its public fields, driven by Init, then Manage
 * and Draw every tick until Manage ends it.
 */
#pragma once

#include <memory>
#include <string>

class TBitmapFont;
class TColor;
class TShadow;

// A line of editable text fed from the typed-character queue, with a
// flashing cursor.
class TTextInput {
public:
    std::string Text;
    // The largest number of characters accepted; the cursor and dots stop here too.
    int MaxLength = 10;
    // 0 leaves the width unlimited.
    int MaxPixelWidth = 0;
    // Always one more than the length of Text.
    int CurrentChar = 1;
    int Active = 0;
    int Done = 0;
    int X = 0, Y = 0;
    std::shared_ptr<TColor> TextCol;
    std::shared_ptr<TShadow> TextShadow;
    std::shared_ptr<TColor> DotCol;
    std::shared_ptr<TColor> CursorCol;
    int Font = 0;
    std::shared_ptr<TBitmapFont> BitmapFont;
    int DrawDots = 0;
    int DrawUnderscore = 1;
    float CursorFlashCounter = 0;
    int CursorFlashSpeed = 0;
    int CursorOn = 1;
    int AllowEscToAbort = 1;
    // Lets Enter end the input while the text is empty.
    int AllowNull = 1;
    std::string BannedChars;
    int AllowExtendedChars = 0;
    int NumbersOnly = 0;

    void Init(int platformFont, const std::string& text, int x, int y,
              std::shared_ptr<TBitmapFont> bitmapFont);
    void Reset();
    void SetCursorFlashSpeed(int ms);
    // 1 Enter, -1 Escape, else 0.
    int Manage();
    void MakeCharsFileNameSafe();
    void Finish();
    int GetWidth(const std::string& extra) const;
    void Draw();
};
