#pragma once

// The pictures shared by every screen, as the loading sequence fills the
// picture bank with them.

// One picture: its file (without extension unless it carries its own), the
// bank key ("" for the file's name), its handle and its group of the loading
// sequence.
struct BankPicture {
    const char* file;
    const char* key;
    int midHandle;
    int group;
};

// A frame strip: frame size and count, always centred.
struct BankStrip {
    const char* file;
    int frameW, frameH, count;
};

// In the 28 groups of the loading sequence, in order.
inline constexpr BankPicture kBankPictures[] = {
#include "BankPictures.inc"
};

inline constexpr BankStrip kBankStrips[] = {
#include "BankStrips.inc"
};

// The groups, and the one whose end loads the strips.
inline constexpr int kBankGroups = 28;
inline constexpr int kBankStripGroup = 27;
