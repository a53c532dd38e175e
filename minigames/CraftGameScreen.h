#pragma once

#include "CraftGame.h"
#include "GameScreen.h"

#include <memory>
#include <vector>

class TGameImage;

// The craft mini-game: a design cut into sixteen tiles, shuffled and
// turned, put back in place with swaps and turns.
class TCraftGameScreen final : public TGameScreen {
public:
    TCraftGameScreen();

    int Load() override;
    int Kill() override;
    void ClickTargets(std::vector<TClickTarget>& out) override;
    nlohmann::json DumpState() override;

    // The crafter's hands: at rest, or snipping for a moment after each
    // swap and turn of a tile.
    void StartCraftingAnimation();
    void ManageCraftingAnimation();
    // The frame of the hands strip shown: 0 at rest, 1 ... 5 snipping.
    int HandsFrame() const;
    bool Crafting() const { return craftingTime_ > 0; }

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    int ScanTiles() const;
    void Events(unsigned ev);
    void ShowOutro();

    TCraftGame game_;
    bool started_ = false;
    uint16_t gameover = 0;
    // Whether a press made on the board is held, as of the last tick.
    bool prevLeft_ = false, prevRight_ = false;
    std::vector<std::shared_ptr<TGameImage>> tiles_;
    std::shared_ptr<TGameImage> highlight_;
    // The crafter beside the board: her face (a frame of the strip: calm,
    // pleased or upset) and the ticks until it turns calm again.
    std::shared_ptr<TGameImage> crafter_;
    int crafterFace_ = 0;
    int faceTicks_ = 0;
    std::shared_ptr<TGameImage> Crafters_Hands;
    // Ticks of the crafting animation left, and its length.
    float craftingTime_ = 0, craftingLength_ = 0;
};
