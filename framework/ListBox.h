/*
 * Declares TBox, a rectangle with an optional fill colour, and TListBox, whose public fields hold
 * the list's lines, selection, scrolling, look and input state, all read and changed directly by
 * callers.
 */
#pragma once

#include "platform/Audio.h"

#include <memory>
#include <string>
#include <vector>

class TBitmapFont;
class TColor;
class TFont;
class TGameImage;
class TGameSound;
class TKeyRepeat;
class TShadow;

// The area of a list box, optionally filled.
class TBox {
public:
    int Active = 1;
    std::shared_ptr<TColor> Color;
    float X = 0, Y = 0, W = 0, H = 0;

    static std::shared_ptr<TBox> Create(float x, float y, float w, float h,
                                        std::shared_ptr<TColor> colour);
    void Draw();
};

// A vertical list of text lines: select with the mouse or the arrow keys,
// double click, scrolling that keeps the selection visible.
class TListBox {
public:
    std::shared_ptr<TFont> Font;
    int DrawBox = 1;
    std::shared_ptr<TBox> Box;
    std::shared_ptr<TGameImage> Background;
    int BackgroundOffsetX = 0, BackgroundOffsetY = 0;
    int TextBorder = 10;
    int Gap = 5;
    int LineYOffset = 0;
    // Font height plus twice Gap, set by CalcLineHeight.
    int LineHeight = 0;
    int Centred = 0;
    std::vector<std::string> Strings;
    // Selected line, -1 for none.
    int Index = -1;
    // First line shown; SetIndex moves it to keep the selection visible.
    int TopIndex = 0;
    // Text of the selected line, empty when none is selected or the index is out of range.
    std::string Value;
    int Clicked = -1;
    std::shared_ptr<TColor> HighlightCol;
    int HighlightUnder = 1;
    int DoubleClicked = -1;
    // Set from milliseconds through Game->CalcAnimLength in Create.
    float DoubleClickTime = 100;
    // Counts down by Delta; a second hit on the same line while it is above 0 is a double click.
    float DoubleClickCounter = 0;
    int Limit = 0;
    int RoundHeight = 1;
    // Whole lines that fit in the box; 0 lets GetTempLimit treat every line as visible.
    int DisplayLines = 0;
    std::shared_ptr<TGameSound> ClickSound;
    platform::SoundChannel ClickChannel;
    int NoShadowOnHighlighted = 0;
    int ArrowKeysMoveHighlight = 1;
    // An entry of 1 draws that line of Strings in LockedColor.
    std::vector<int> LockedArray;
    std::shared_ptr<TColor> LockedColor;
    // Scales line pitch, widths and text size, but not the box's X and Y.
    float Scale = 1.0f;
    double OldScale = 0;
    std::shared_ptr<TKeyRepeat> UpKeyRepeat, DownKeyRepeat;

    static std::shared_ptr<TListBox> Create(int a, int gap, int centred, int drawBox,
                                            int doubleClickMs);
    void CalcLineHeight();
    void ClearIndex();
    void Draw();
    void DrawHighlight();
    int GetDoubleClicked();
    int GetIndexY() const;
    int GetTempLimit() const;
    void Init(int a, int gap, int centred, int drawBox);
    void Kill();
    void Manage();
    void PlayClick();
    void SetClickSound(std::shared_ptr<TGameSound> sound);
    void SetCoords(float x, float y, float w, float h);
    void SetIndex(int i);
    void SetTopIndex(int t);
    void SetupBox(std::shared_ptr<TColor> colour);
    void SetupFont(int platformFont, std::shared_ptr<TColor> colour,
                   std::shared_ptr<TShadow> shadow, std::shared_ptr<TBitmapFont> bitmapFont,
                   std::shared_ptr<TColor> inverseColour);
};
