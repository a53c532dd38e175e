#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TButton;
class TMenu;

// Reports a click of a menu once the mouse button is released over it:
// screens call Manage after the menu's own pass and read `name`. Manage
// consumes the menu's clicked name (TMenu::Clicked), so a screen reads a
// menu either through this object or through TMenu::Clicked, never both.
// The one instance, `ButtonShift`, is created at start-up.
class TButtonShift {
public:
    int32_t oldx = 0, oldy = 0;
    int32_t xshift = 0, yshift = 0;
    uint8_t buttondown = 0;
    std::string name;
    std::shared_ptr<TButton> old_b;

    static std::shared_ptr<TButtonShift> Create(int xshift, int yshift);
    // 1 in the tick a click of the menu completes; `name` says which button.
    int16_t Manage(TMenu& menu, uint8_t reset);
};

extern std::shared_ptr<TButtonShift> ButtonShift;
