/*
 * Declares the button menu that dialogs use for their button rows. A menu is made with Create from
 * two sound names, a position and a gap, filled with AddQuick or AddNew, laid out with calls such
 * as MakeRow, then ticked with one of the Manage variants and drawn with Draw at an offset.
 * Callers read the result through Clicked or ClickedName. The player manager clears ClickedName
 * itself after a sub-dialog closes, so a stale click is not acted on.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

// Both types are held here only through shared_ptr or a reference, so forward declarations are
// enough.
class TButton;
class TGameSound;

// An ordered list of buttons with layout operations and a per-tick pass
// that records, by upper-case name, which button the pointer is over and
// which one was clicked.
class TMenu {
public:
    // Kept in insertion order; the player manager checks this list for emptiness before reading y
    // as the top of the button row.
    std::vector<std::shared_ptr<TButton>> Buttons;
    float x = 0, y = 0;
    float OX = 0, OY = 0;
    int w = 0, h = 0;
    std::string MouseOverName;
    std::string ClickedName;
    std::shared_ptr<TGameSound> SoundMouseOver, SoundClick;
    int NextY = 0;
    int Gap = 0;
    int AddGap = 0;
    int NoSound = 0;
    int Shadow = 0;
    // Defaults used until SetShadow is called; the player manager passes its own values (1, 3, 3,
    // 0.3).
    float ShadowX = 3, ShadowY = 3;
    float ShadowAlpha = 0.5f;
    int ClearClickedName = 1;
    int ClearMouseOverName = 0;
    int AcceptInput = 1;

    static std::shared_ptr<TMenu> Create(const std::string& soundMouseOver,
                                         const std::string& soundClick, float x, float y, int gap);
    void Init(const std::string& soundMouseOver, const std::string& soundClick, float x, float y,
              int gap);
    void Kill();
    void SetShadow(int on, float sx, float sy, float alpha);
    void ChangeShadow(int on, float sx, float sy, float alpha);
    void SetAlpha(float alpha);
    void ResetShadow(int on, float sx, float sy, float alpha);
    std::shared_ptr<TButton> AddNew(const std::string& name, const std::string& nameMouseOver,
                                    const std::string& key, int frameW, int frameH, int frames);
    std::shared_ptr<TButton> DoAddNew(const std::string& name, const std::string& nameMouseOver,
                                      const std::string& key, int frameW, int frameH, int frames);
    void IncreaseHeight(const TButton& button);
    std::shared_ptr<TButton> AddQuick(const std::string& name, const std::string& key);
    std::shared_ptr<TButton> AddQuickAuto(const std::string& name, const std::string& key);
    void AddPair(const std::string& name1, const std::string& name2, int gap,
                 const std::string& key);
    std::shared_ptr<TButton> FindButton(const std::string& name) const;
    void StoreOriginalCoords();
    void SetX(float nx);
    void SetY(float ny);
    void SetPairX(const std::string& name1, const std::string& name2, float nx);
    void ScaleMenu(float sx, float sy);
    void CalcCoords();
    void CalcLeft();
    void CalcTop();
    int CalcWidth();
    int CalcHeight();
    void CentreHoriz();
    void CentreVert();
    void Centre();
    void MakeRow(int gap);
    void ClearStates();
    void ClearScale();
    void ClearGlow();
    void ClearMouseClick();
    void ClearMouseOver();
    int Clicked(const std::string& name);
    int MouseOver(const std::string& name);
    void ManageNoSound();
    void Precache();
    int Manage();
    void ManageFixedGlowOnly();
    void ManageScaleOnMO();
    void Draw(float offsetX, float offsetY);
};
