/*
 * Turns buttons into click targets for scripts and dumps.
 */
#include "ClickTarget.h"

#include "Button.h"
#include "Menu.h"

TClickTarget ButtonTarget(const TButton& button) {
    // Coordinates are truncated to int; a button counts as active only when it is Active and not
    // Disabled.
    return {button.name,
            static_cast<int>(button.x),
            static_cast<int>(button.y),
            button.w,
            button.h,
            button.Active && !button.Disabled ? 1 : 0};
}

void AddMenuTargets(const TMenu& menu, std::vector<TClickTarget>& out) {
    // A menu that takes no input publishes nothing.
    if (!menu.AcceptInput) return;
    for (const auto& b : menu.Buttons) {
        if (b->Active) out.push_back(ButtonTarget(*b));
    }
}
