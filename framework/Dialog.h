#pragma once

#include "ClickTarget.h"
#include "platform/Audio.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

class TAnimation;
class TBitmapFont;
class TColor;
class TGameChannel;
class TGameImage;
class TGameSound;
class TLabel;
class TMenu;
class TShadow;
class TSprite;
namespace platform {
class Picture;
}

class TDialog;

// The dialogs between Start and their end, oldest first, so that scripts
// and state dumps can see what is open.
extern std::vector<TDialog*> OpenDialogs;

// A modal box drawn over the current screen: a picture or a plain box, a
// caption, an optional header and two pictures, a row of buttons, slide and
// fade transitions, and a result. The owner calls Start, then Manage once
// per tick (0 while open, else the result) and Draw once per frame.
class TDialog {
public:
    virtual ~TDialog();

    std::shared_ptr<TLabel> Caption;
    std::shared_ptr<platform::Picture> Background;
    int Active = 0;
    int Disabled = 0;
    std::shared_ptr<TShadow> Shadow;
    int DrawHighlight = 1;
    int w = 0, h = 0, x = 0, y = 0;
    int Border = 20;
    std::shared_ptr<TColor> DialogColor;
    std::shared_ptr<TMenu> Menu;
    int MenuShow = 1;
    int Centre = 1;
    int FixedWidth = 0;
    int ReenableEscapeKey = 1;
    int OldIgnoreEscapeKey = 0;
    int CaptionOX = 0, CaptionOY = 0;
    int CaptionOffsetX = 0, CaptionOffsetY = 0;
    int CaptionCentreVert = 0;
    int MenuOX = 0, MenuOY = 0;
    std::shared_ptr<TSprite> Header;
    std::string Ext = ".png";
    std::shared_ptr<TGameImage> Picture, Picture2;
    int PictureX = 0, PictureY = 0, Picture2X = 0, Picture2Y = 0;
    float PictureScale = 1.0f, Picture2Scale = 1.0f;
    float PictureAngle = 0, Picture2Angle = 0;
    std::shared_ptr<TShadow> PictureShadow, Picture2Shadow;
    std::shared_ptr<TAnimation> TransitionIn, TransitionOut;
    int Transitioning = 0;
    float DimBackground = 0;
    int FadeDialog = 0;
    int CloseResultTemp = 0;
    int CloseResult = 0;
    std::shared_ptr<TGameChannel> FadeChannel;
    int Slide = 0;
    int SlideExtra = 0;
    float OffsetX = 0, OffsetY = 0;
    float Alpha = 1.0f;
    std::shared_ptr<TGameSound> ActivateSound, SlideInSound, SlideOutSound;

    void Init(const std::string& caption, std::shared_ptr<platform::Picture> background, int w,
              int h, int x, int y);
    virtual void Start();
    void SetupCaption(int platformFont, std::shared_ptr<TColor> colour,
                      std::shared_ptr<TShadow> shadow, std::shared_ptr<TBitmapFont> bitmapFont);
    void SetTransitions(int inMs, int outMs, float dim, int fade);
    void CalcAll();
    virtual void CalcSize();
    void CalcXY();
    void CalcOffset();
    int CaptionGetCentredX() const;
    void HeaderLoad(const std::string& name, float hx, float hy);
    virtual void SetLabelsXY();
    virtual void MenuPosition();
    int MenuGetCentredX() const;
    virtual int Manage();
    int ManageCore();
    virtual int Draw();
    void SetAlphas(float alpha);
    void DoDrawHighlight(float alpha);
    int Close(int result);
    void Finalise();
    virtual void Kill();
    // What a person could click in the dialog now (its menu's buttons
    // unless a kind of dialog says more), for scripts and state dumps.
    virtual void ClickTargets(std::vector<TClickTarget>& out);
    // Why the dialog takes no clicks or keys now (it is sliding in or out);
    // empty when it takes them.
    std::string InputWait() const;
    // The dialog's own state for the dump's "dialogs" entry (null: none).
    virtual nlohmann::json DumpState() const;

protected:
    // Caption size, with the wrap to the box when the width is fixed.
    void CaptionSize(float& cw, float& ch);
    // Makes the standard button row: hover and click sounds, shadow.
    void NewMenu();
    // The row's size.
    int MenuWidth() const;
    int MenuHeight() const;
};
