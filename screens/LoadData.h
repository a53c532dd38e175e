#pragma once

// The loading sequence of start-up: fills the picture and sound banks and
// the content behind the loading screen and its bar of 51 steps, loads the
// title screen, then makes the loading screen current with the title screen
// after it.
void LoadData();

// The bank pictures shared by every screen, in their groups (29 bar steps).
void LoadImages();

// Number of bar steps of the whole loading sequence.
constexpr int kLoadingSteps = 51;
