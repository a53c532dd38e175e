/*
 * Declares the hover tooltip; callers tune its delay, placement and fade through public fields and
 * call Collide and Draw each tick.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

class TFont;
class TGameImage;
class TGameSound;

// A hover text box that appears after the pointer rests on its target.
class TToolTip {
public:
    int Visible = 0;
    float x = 0, y = 0;
    std::shared_ptr<TGameImage> image;
    std::shared_ptr<TFont> font;
    int RoundedCoords = 1;
    int TextYOffset = 0;
    std::string Text;
    std::vector<std::string> TextWrapped;
    int TextDrawWidth = 200;
    int DrawUnderMouseCursor = 1;
    int GapFromMouse = 5;
    int XOffset = 0;
    int SetCoordsOnceOnly = 1;
    float CollideCounter = 0;
    // The hover delay in Delta units; SetCollideCounterMax sets it from milliseconds.
    int CollideCounterMax = 50;
    int Fade = 1;
    float FadeInSpeed = 0.02f;
    float FadeOutSpeed = 0.04f;
    float FadeLevel = 0;
    int AlwaysShowAboveMouse = 0;
    std::shared_ptr<TGameSound> ToolTipSound;

    void Collide(int overTarget);
    void Kill();
    int Draw();
    void SetCollideCounterMax(int ms);
    int SetText(const std::string& text);

private:
    // Set when the delay passes and cleared when the pointer leaves, unlike Visible, which lasts
    // through the fade-out.
    bool shown_ = false;
};
