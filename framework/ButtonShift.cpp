/*
 * Turns a menu's press into a release-over-menu event: one tick records which button was pressed,
 * and later ticks wait for the mouse to come up over any of the menu's buttons.
 */
#include "ButtonShift.h"

#include "Button.h"
#include "Game.h"
#include "Menu.h"

std::shared_ptr<TButtonShift> ButtonShift;

std::shared_ptr<TButtonShift> TButtonShift::Create(int xs, int ys) {
    auto shift = std::make_shared<TButtonShift>();
    shift->xshift = xs;
    shift->yshift = ys;
    return shift;
}

int16_t TButtonShift::Manage(TMenu& menu, uint8_t reset) {
    if (!buttondown) {
        for (const auto& b : menu.Buttons) {
            // Each button in turn is asked, so if several report a click, the last one wins.
            if (menu.Clicked(b->name)) {
                name = b->name;
                buttondown = 1;
            }
        }
        return 0;
    }
    // Nothing is reported while any mouse button is still held.
    if (Game->Mouse.GetMb() != 0) return 0;
    // Only a reset of 1 clears the held state; otherwise the press stays held and each later tick
    // over the menu reports 1 again.
    if (reset == 1) buttondown = 0;
    for (const auto& b : menu.Buttons) {
        if (menu.MouseOver(b->name)) return 1;
    }
    return 0;
}
