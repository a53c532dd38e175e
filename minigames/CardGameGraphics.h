#pragma once

#include <memory>
#include <vector>

class TGameImage;
class TSprite;

// The memory match's pictures, prepared once during loading: the card
// motifs as frame strips (the normal set and the hard set), and the sprites
// of the artist's faces and of the sketchbook.
extern std::vector<std::shared_ptr<TGameImage>> CardTemplates;
extern std::vector<std::shared_ptr<TGameImage>> HardCardTemplates;
extern std::shared_ptr<TSprite> AvatarCalm, AvatarOo, AvatarNuts;
extern std::shared_ptr<TSprite> SketchDrawing, SketchPencilFlip, SketchErasing;

// Loads them in three steps of the loading bar: the normal motifs, the hard
// motifs, then the faces and the sketchbook. step (when given) runs after
// each.
void LoadCardGameGraphics(void (*step)());
