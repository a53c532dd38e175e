/*
 * Fills the memory match's shared picture globals from the image path. Motifs 1 to 15 are loaded
 * by number: the first ten go into CardTemplates and the other five into HardCardTemplates. Six
 * sprites are then made over two larger strips.
 */
#include "CardGameGraphics.h"

#include "Game.h"
#include "GameImage.h"
#include "Sprite.h"

#include <cstdio>
#include <string>

std::vector<std::shared_ptr<TGameImage>> CardTemplates;
std::vector<std::shared_ptr<TGameImage>> HardCardTemplates;
std::shared_ptr<TSprite> AvatarCalm, AvatarOo, AvatarNuts;
std::shared_ptr<TSprite> SketchDrawing, SketchPencilFlip, SketchErasing;

namespace {

constexpr int kMotifs = 15;
constexpr int kNormalMotifs = 10;

// A motif strip: 13 frames, the back first and the motif fully shown at 6.
std::shared_ptr<TGameImage> Motif(int number) {
    char file[32];
    // The number is zero-padded to two digits, so motif 7 reads mm07_96x130x13.png.
    std::snprintf(file, sizeof file, "mm%02d_96x130x13.png", number);
    auto image = std::make_shared<TGameImage>();
    image->LoadAnim(Game->ImagePath + file, 96, 130, 0, 13, -1, 1);
    return image;
}

std::shared_ptr<TSprite> Sprite(const std::shared_ptr<TGameImage>& strip) {
    return TSprite::Create(strip, 0, 0);
}

} // namespace

void LoadCardGameGraphics(void (*step)()) {
    // Clearing first means a repeated load replaces both sets instead of adding to them.
    CardTemplates.clear();
    HardCardTemplates.clear();
    for (int m = 1; m <= kNormalMotifs; ++m) CardTemplates.push_back(Motif(m));
    if (step) step();
    for (int m = kNormalMotifs + 1; m <= kMotifs; ++m) HardCardTemplates.push_back(Motif(m));
    if (step) step();
    auto girl = std::make_shared<TGameImage>();
    girl->LoadAnim(Game->ImagePath + "mm_girl_300x430x5.png", 300, 430, 0, 5, -1, 1);
    auto book = std::make_shared<TGameImage>();
    book->LoadAnim(Game->ImagePath + "mm_book_300x430x18.png", 300, 430, 0, 18, -1, 1);
    // Each Sprite call makes its own sprite, but all three faces share the girl strip and all
    // three sketch sprites share the book strip.
    AvatarCalm = Sprite(girl);
    AvatarOo = Sprite(girl);
    AvatarNuts = Sprite(girl);
    SketchDrawing = Sprite(book);
    SketchPencilFlip = Sprite(book);
    SketchErasing = Sprite(book);
    if (step) step();
}
