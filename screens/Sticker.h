#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TGameObject;

// A progress meter of the main screen: one picture per stage of a
// friendship (or of the wardrobe), of which the reached stage shows.
class TSticker {
public:
    std::string name;
    // Number of stages - 1.
    int16_t totalstates = 0;
    std::vector<std::shared_ptr<TGameObject>> State;
    // The stage reached; -1 before the first.
    int16_t se = -1;

    // Pictures "meter_" + name + "01" ... for each stage, at (x, y), none
    // shown yet.
    static std::shared_ptr<TSticker> Create(const std::string& name, int stages, float x, float y);
    // The reached stage's picture, in grey 150 when dim.
    void Draw(int dim);
    // Works out the reached stage from the player's story items, projects
    // and wardrobe.
    void UpdateStickerStatus();
    void Kill();

private:
    // The stage the player has reached on this meter, -1 for none.
    int16_t ReachedStage() const;
};
