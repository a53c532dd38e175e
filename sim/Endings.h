#pragma once

#include <string>

// Chooses the ending conversation of a won game from the story items she
// holds, her wardrobe and the endings already seen; marks the chosen ending
// as seen in `Player->endingsviewed` and returns its first page's file name
// ("Ending_Justin01.dif"), or "" when no rule gives an ending (flags
// untouched). The screen that plays it loads the page.
std::string ChooseEnding();
