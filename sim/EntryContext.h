#pragma once

#include "EntryPage.h"

class TGameTime;
class TPlayer;

// The context entry pages are chosen in: this calendar and this player (the
// inventory is read live, so the context must not outlive the player).
TEntryContext MakeEntryContext(const TGameTime& time, const TPlayer& player);
// The same for the game's calendar and player.
TEntryContext CurrentEntryContext();
