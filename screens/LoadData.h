#pragma once

class TScreen;

// The loading sequence of start-up: fills the picture and sound banks and
// the content behind the loading screen and its bar of 51 steps, then makes
// the loading screen current with `destination` after it.
void LoadData(TScreen* destination);

// The bank pictures shared by every screen, in their groups (29 bar steps).
void LoadImages();

// Number of bar steps of the whole loading sequence.
constexpr int kLoadingSteps = 51;
