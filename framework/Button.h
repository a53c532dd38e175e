/*
 * Declares the picture-button sprite: each button holds its extra pictures, sounds, caption label,
 * colours and mouse-repeat helper through shared pointers, plus int flags and float settings for
 * glow, grow-on-hover and click timing. Its methods fall into loading and factory calls, per-tick
 * management, drawing and setters that switch each feature on, with private helpers for sound,
 * per-state drawing and pointer testing.
 */
#pragma once

#include "Sprite.h"
#include "platform/Audio.h"

#include <functional>
#include <memory>
#include <string>

// Forward declarations are enough because this header only holds these types through shared_ptr.
class TColor;
class TGameSound;
class TLabel;
class TMouseRepeat;
class TBitmapFont;
class TShadow;

// A picture button: normal, hover, pressed and disabled pictures, hover and
// click sounds, an optional caption, glow and grow-on-hover. Its x, y are
// the top-left corner.
class TButton : public TSprite {
public:
    std::shared_ptr<TGameImage> ImageDisabled;
    std::shared_ptr<TGameImage> ImageMouseClick;
    std::shared_ptr<TGameImage> ImageMouseOver;
    std::shared_ptr<TGameSound> SoundMouseOver;
    std::shared_ptr<TGameSound> SoundClick;
    std::shared_ptr<TGameSound> SoundClick2;
    std::shared_ptr<TLabel> Caption;
    std::shared_ptr<TColor> CaptionDisabledColor;
    std::shared_ptr<TMouseRepeat> MouseRepeat;
    // Flags are ints used as on/off values; Active, ClickDisabled and OKButtonUseSpace start on,
    // and the other flags start off.
    int Active = 1;
    int AlwaysDraw = 0;
    int Animated = 0;
    int ClickDisabled = 1;
    int ClickWhenDown = 0;
    int Disabled = 0;
    int OKButton = 0;
    int OKButtonUseSpace = 1;
    int UseMenuPath = 0;
    std::function<int()> MouseOverUserFunction;
    int Clicked = 0;
    int MouseOver = 0;
    int AutoGlowOnMO = 0;
    std::shared_ptr<TColor> CaptionDownColor;
    // With scale 1.0 and both offsets 0, the pressed caption starts out the same as the normal
    // one.
    float CaptionDownScale = 1.0f;
    float CaptionDownOffsetX = 0, CaptionDownOffsetY = 0;
    // Each sound has its own channel handle; the private Play receives one of these by reference
    // together with the sound.
    platform::SoundChannel ChannelMouseOver, ChannelClick;
    int FixedGlowOnMO = 0;
    int FixedGlowOnMOUseMO = 0;
    float MouseClickCounter = 0;
    float MouseClickDuration = 0;
    int NoSound = 0;
    int OldRoundedCoords = 0;
    // ScaleOnMO and ScaleOnMOMax both start at 1.0, and by default the up speed is three times the
    // down speed.
    float ScaleOnMOMax = 1.0f;
    float ScaleOnMO = 1.0f;
    float ScaleOnMOUpSpeed = 0.03f;
    float ScaleOnMODownSpeed = 0.01f;

    // Takes the same names as Load but no frame size or frame count.
    static std::shared_ptr<TButton> CreateSpecial(const std::string& name,
                                                  const std::string& nameMouseOver,
                                                  const std::string& soundMouseOver,
                                                  const std::string& soundClick);
    void CentreX(float y);
    void Draw() override;
    void Init();
    void Kill() override;
    void ClearClick();
    int Click(int repeat);
    void DrawCaption();
    void FixedGlowOnMOActivate();
    std::string GetPath() const;
    void Load(const std::string& name, const std::string& nameMouseOver,
              const std::string& soundMouseOver, const std::string& soundClick, int frameW,
              int frameH, int frames);
    void LoadDisabled(const std::string& name);
    void LoadImages(const std::string& name, const std::string& nameMouseOver, int frameW,
                    int frameH, int frames);
    void LoadMouseClick(const std::string& name, int milliseconds);
    void Manage();
    void ManageNoSound();
    void ManageScaleOnMO();
    void MoveBy(float mx, float my);
    void MoveTo(float nx, float ny);
    void PlayClick();
    void PlayClick2();
    void PlayMouseOver();
    void Precache();
    void SetFixedGlowOnMO(float glowMax, float glowSpeed, int useMouseOverPicture);
    void SetAutoGlow(float min, float max, float glowSpeed, int onHoverPictureOnly);
    void SetupCaption(const std::string& text, int platformFont, std::shared_ptr<TColor> colour,
                      std::shared_ptr<TShadow> shadow, std::shared_ptr<TBitmapFont> bitmapFont,
                      std::shared_ptr<TColor> inverseColour);
    void SetupCaptionDown(std::shared_ptr<TColor> colour, float scale, float offsetX,
                          float offsetY);
    void SetupMouseRepeat(int initialDelayMs, int delayMs);
    void SetupScaleOnMO(float max, float upSpeed, float downSpeed);
    void SimulateClick();

private:
    // Play takes the channel by non-const reference, so it can store the channel the sound went to
    // in the button's own field.
    void Play(const std::shared_ptr<TGameSound>& sound, platform::SoundChannel& own);
    // A picture of a state with its shadow and, when wanted, its glow.
    void DrawState(const std::shared_ptr<TGameImage>& picture, int pictureFrame, bool glow);
    // Const, so testing the pointer position changes no button state.
    bool PointerInside() const;
};
