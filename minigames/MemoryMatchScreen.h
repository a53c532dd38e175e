#pragma once

#include "GameScreen.h"
#include "MemoryMatchGame.h"

#include <memory>
#include <vector>

class TGameImage;
class TLabel;
class TMenu;

// The sketching mini-game: twenty cards on the drawing desk, turned two at a
// time against the clock, with pause and quit overlays and a results box.
class TMemoryMatchScreen final : public TGameScreen {
public:
    TMemoryMatchScreen();

    int Load() override;
    int Kill() override;
    void ClickTargets(std::vector<TClickTarget>& out) override;
    nlohmann::json DumpState() override;

    const TMemoryMatchGame& State() const { return game_; }

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    void ActivatePauseScreen();
    void DeactivatePauseScreen();
    void ActivateQuitScreen();
    void DeactivateQuitScreen();
    void ScanCards();
    void BlockHeldClick();
    void CreateFinishDialog(bool timeUp);
    void Events(unsigned ev);
    void SetFace(int face);
    static float CardX(int i);
    static float CardY(int i);

    TMemoryMatchGame game_;
    bool started_ = false;
    // 0 playing, 1 pause overlay, 2 quit overlay.
    int overlay_ = 0;
    uint16_t runfinish = 0;
    uint16_t roundover = 0;
    uint16_t pressedover = 0;
    bool prevDown_ = true;
    // Face 1 calm, 2 pleased, 3 upset, held for faceMs_.
    uint16_t avs = 1;
    int faceMs_ = 0;
    // Sketchbook: 0 idle, 1 drawing, 2 erasing.
    uint16_t dbs = 0;
    int dbsMs_ = 0;
    struct TPopup {
        float x, y;
        int ms;
    };
    std::vector<TPopup> techpointlist;
    int shownTime_ = -1;
    std::shared_ptr<TMenu> playMenu_, pauseMenu_, quitMenu_;
    std::shared_ptr<TGameImage> pausescreen, quitscreen, mask_strip, ready, go, timeoutsign,
        allclearsign, techpoint;
    std::shared_ptr<TGameImage> backboards[4];
    std::shared_ptr<TLabel> timeLabel_;
};
