#pragma once

#include <string>
#include <vector>

class TButton;
class TMenu;

// A named rectangle a person could click: a menu button, a dialog option,
// a card, a tile, a list row. Screens and dialogs publish them so scripts
// click by name and dumps list what is on offer.
struct TClickTarget {
    std::string name;
    // Top-left corner and size in logical coordinates.
    int x = 0, y = 0, w = 0, h = 0;
    int active = 1;
};

// The target of one button, its rectangle wherever its handle lies.
TClickTarget ButtonTarget(const TButton& button);
// The active buttons of a menu that takes input.
void AddMenuTargets(const TMenu& menu, std::vector<TClickTarget>& out);
