/*
 * Builds a menu as a vertical stack of buttons, each centred horizontally at NextY, which advances
 * by the button's height plus Gap. Buttons are named by their key upper-cased, and every lookup
 * upper-cases the name it is given. Manage, run each frame, records which button was clicked or
 * hovered so that Clicked and MouseOver can answer by name. The layout helpers derive the menu's
 * bounds from the buttons' positions and then shift or scale every button together.
 */
#include "Menu.h"

#include "Button.h"
#include "Game.h"
#include "GameSound.h"
#include "IniFile.h"
#include "Loaders.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<TMenu> TMenu::Create(const std::string& soundMouseOver,
                                     const std::string& soundClick, float mx, float my, int gap) {
    auto menu = std::make_shared<TMenu>();
    menu->Init(soundMouseOver, soundClick, mx, my, gap);
    return menu;
}

void TMenu::Init(const std::string& soundMouseOver, const std::string& soundClick, float mx,
                 float my, int gap) {
    Buttons.clear();
    x = mx;
    y = my;
    Gap = gap;
    AddGap = 0;
    h = 0;
    // The first button goes at the menu's top.
    NextY = static_cast<int>(my);
    MouseOverName.clear();
    ClickedName.clear();
    if (!soundMouseOver.empty()) {
        // The sounds are shared by every button added after this call.
        SoundMouseOver = TGameSound::Create(Game->SoundPath + soundMouseOver + ".wav", 0);
    }
    if (!soundClick.empty()) {
        SoundClick = TGameSound::Create(Game->SoundPath + soundClick + ".wav", 0);
    }
}

void TMenu::Kill() {
    for (auto& b : Buttons) b->Kill();
    Buttons.clear();
}

void TMenu::SetShadow(int on, float sx, float sy, float alpha) {
    Shadow = on;
    ShadowX = sx;
    ShadowY = sy;
    ShadowAlpha = alpha;
}

void TMenu::ChangeShadow(int on, float sx, float sy, float alpha) {
    // Applies the shadow to existing buttons and stores it for buttons added later.
    ResetShadow(on, sx, sy, alpha);
    SetShadow(on, sx, sy, alpha);
}

void TMenu::SetAlpha(float alpha) {
    for (auto& b : Buttons) b->Alpha = alpha;
}

void TMenu::ResetShadow(int on, float sx, float sy, float alpha) {
    for (auto& b : Buttons) b->SetShadow(on, sx, sy, alpha);
}

std::shared_ptr<TButton> TMenu::DoAddNew(const std::string& name, const std::string& nameMouseOver,
                                         const std::string& key, int frameW, int frameH,
                                         int frames) {
    auto b = std::make_shared<TButton>();
    b->UseMenuPath = 1;
    b->Load(name, nameMouseOver, "", "", frameW, frameH, frames);
    b->CentreX(static_cast<float>(NextY));
    b->SoundMouseOver = SoundMouseOver;
    b->SoundClick = SoundClick;
    b->SetShadow(Shadow, ShadowX, ShadowY, ShadowAlpha);
    // A button gets a name only when a key is given; otherwise it keeps whatever name Load gave
    // it.
    if (!key.empty()) b->name = IniUpperCase(key);
    Buttons.push_back(b);
    return b;
}

void TMenu::IncreaseHeight(const TButton& button) {
    NextY += button.h + Gap;
    h += button.h;
    // The gap is only counted between buttons: heights 40 and 40 with Gap 10 give h 90, while
    // NextY moves 100 past the top.
    if (AddGap) h += Gap;
    AddGap = 1;
}

std::shared_ptr<TButton> TMenu::AddNew(const std::string& name, const std::string& nameMouseOver,
                                       const std::string& key, int frameW, int frameH, int frames) {
    auto b = DoAddNew(name, nameMouseOver, key, frameW, frameH, frames);
    IncreaseHeight(*b);
    return b;
}

std::shared_ptr<TButton> TMenu::AddQuick(const std::string& name, const std::string& key) {
    return AddNew(name, name + "MO", key, 0, 0, 1);
}

std::shared_ptr<TButton> TMenu::AddQuickAuto(const std::string& name, const std::string& key) {
    auto b = AddQuick(name, key);
    if (ResourceExists(b->GetPath() + name + "_disabled" + ".png")) {
        b->LoadDisabled(name + "_disabled");
    }
    if (ResourceExists(b->GetPath() + name + "_down" + ".png")) {
        b->LoadMouseClick(name + "_down", 200);
    }
    return b;
}

void TMenu::AddPair(const std::string& name1, const std::string& name2, int gap,
                    const std::string& key) {
    auto first = DoAddNew(name1, name1 + "MO", "", 0, 0, 1);
    auto second = DoAddNew(name2, name2 + "MO", "", 0, 0, 1);
    if (!key.empty()) {
        // Both names get the key as a prefix, so a key of "opt" makes them start with "OPT".
        first->name = IniUpperCase(key) + first->name;
        second->name = IniUpperCase(key) + second->name;
    }
    // The second button goes to the right of the first with the given gap, and the row's height is
    // taken from the taller of the two.
    second->x = first->x + static_cast<float>(first->w) + static_cast<float>(gap);
    IncreaseHeight(second->h > first->h ? *second : *first);
}

std::shared_ptr<TButton> TMenu::FindButton(const std::string& name) const {
    const std::string key = IniUpperCase(name);
    for (const auto& b : Buttons) {
        // Returns the first match in the order the buttons were added.
        if (b->name == key) return b;
    }
    return nullptr;
}

void TMenu::StoreOriginalCoords() {
    for (auto& b : Buttons) b->StoreOriginalCoords();
    OX = x;
    OY = y;
}

void TMenu::SetX(float nx) {
    // x is first reset to the leftmost button, so that button lands at nx and the others keep
    // their offsets from it.
    CalcLeft();
    for (auto& b : Buttons) b->MoveBy(nx - x, 0);
    x = nx;
}

void TMenu::SetY(float ny) {
    CalcTop();
    for (auto& b : Buttons) b->MoveBy(0, ny - y);
    y = ny;
}

void TMenu::SetPairX(const std::string& name1, const std::string& name2, float nx) {
    auto first = FindButton(name1);
    auto second = FindButton(name2);
    if (!first) return;
    // The first button goes exactly to nx, while the partner moves by the shift truncated toward
    // zero.
    const float shift = std::trunc(nx - first->x);
    first->x = nx;
    if (second) second->x += shift;
}

void TMenu::ScaleMenu(float sx, float sy) {
    for (auto& b : Buttons) {
        b->ScaleX = sx;
        b->ScaleY = sy;
        // Scales positions about the menu's x and y from ox and oy, so StoreOriginalCoords has to
        // run first.
        b->x = sx * (b->ox - x) + x;
        b->y = sy * (b->oy - y) + y;
    }
}

void TMenu::CalcCoords() {
    CalcLeft();
    CalcTop();
}

void TMenu::CalcLeft() {
    // 10000 serves as the starting minimum, so an empty menu ends with x 10000.
    float left = 10000;
    for (const auto& b : Buttons) left = std::min(left, b->x);
    x = left;
}

void TMenu::CalcTop() {
    float top = 10000;
    for (const auto& b : Buttons) top = std::min(top, b->y);
    y = top;
}

int TMenu::CalcWidth() {
    int left = 10000, right = -10000;
    for (const auto& b : Buttons) {
        left = std::min(left, static_cast<int>(b->x));
        right = std::max(right, static_cast<int>(b->x) + b->w);
    }
    // An empty menu gives -10000 - 10000 = -20000, which makes CentreHoriz and CentreVert do
    // nothing.
    w = right - left;
    return w;
}

int TMenu::CalcHeight() {
    int top = 10000, bottom = -10000;
    for (const auto& b : Buttons) {
        top = std::min(top, static_cast<int>(b->y));
        bottom = std::max(bottom, static_cast<int>(b->y) + b->h);
    }
    h = bottom - top;
    return h;
}

void TMenu::CentreHoriz() {
    if (CalcWidth() < 0) return;
    // Integer centring: screen 800 with w 301 puts the left edge at 249.
    SetX(static_cast<float>((ScreenWidth - w) / 2));
}

void TMenu::CentreVert() {
    if (CalcHeight() < 0) return;
    SetY(static_cast<float>((ScreenHeight - h) / 2));
}

void TMenu::Centre() {
    CentreHoriz();
    CentreVert();
}

void TMenu::MakeRow(int gap) {
    float nx = 0;
    for (auto& b : Buttons) {
        // Lays the buttons out left to right from 0,0, each gap pixels apart, then centres the
        // row.
        b->MoveTo(nx, 0);
        nx += static_cast<float>(b->w + gap);
    }
    Centre();
}

void TMenu::ClearStates() {
    ClearGlow();
    ClearMouseClick();
    ClearMouseOver();
    ClearScale();
}

void TMenu::ClearScale() {
    for (auto& b : Buttons) b->ScaleOnMO = 1;
}

void TMenu::ClearGlow() {
    for (auto& b : Buttons) b->Glow = 0;
}

void TMenu::ClearMouseClick() {
    for (auto& b : Buttons) {
        b->Clicked = 0;
        b->MouseClickCounter = 0;
    }
}

void TMenu::ClearMouseOver() {
    for (auto& b : Buttons) b->MouseOver = 0;
}

int TMenu::Clicked(const std::string& name) {
    // Only ClickedName is compared. With ClearClickedName set, a click is reported to just one
    // query.
    if (ClickedName.empty() || ClickedName != IniUpperCase(name)) return 0;
    if (ClearClickedName) ClickedName.clear();
    return 1;
}

int TMenu::MouseOver(const std::string& name) {
    if (MouseOverName.empty() || MouseOverName != IniUpperCase(name)) return 0;
    if (ClearMouseOverName) MouseOverName.clear();
    return 1;
}

void TMenu::ManageNoSound() {
    NoSound = 1;
    Manage();
    NoSound = 0;
}

void TMenu::Precache() {
    for (auto& b : Buttons) b->Precache();
}

int TMenu::Manage() {
    // During a fade or while input is off, only buttons with FixedGlowOnMO update their glow, and
    // the names from the previous frame are kept.
    if (Game->GameFade.Active || AcceptInput == 0) {
        ManageFixedGlowOnly();
        return 0;
    }
    // An inactive mouse also leaves the previous names in place.
    if (Game->Mouse.Active == 0) return 0;
    MouseOverName.clear();
    ClickedName.clear();
    for (auto& b : Buttons) {
        if (NoSound) {
            b->ManageNoSound();
        } else {
            b->Manage();
        }
        // If several buttons report, the last one in list order wins.
        if (b->Clicked) ClickedName = b->name;
        if (b->MouseOver) MouseOverName = b->name;
    }
    return 1;
}

void TMenu::ManageFixedGlowOnly() {
    for (auto& b : Buttons) {
        if (b->FixedGlowOnMO == 1) b->ManageGlow();
    }
}

void TMenu::ManageScaleOnMO() {
    for (auto& b : Buttons) b->ManageScaleOnMO();
}

void TMenu::Draw(float offsetX, float offsetY) {
    for (auto& b : Buttons) {
        // Each button gets the offsets before it draws.
        b->offx = offsetX;
        b->offy = offsetY;
        b->Draw();
    }
}
