#pragma once

#include "GameScreen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TGameImage;

// The pictures of the endings the player has seen, one slot at a time with
// arrows; an ending not yet seen shows the locked picture. Reached from
// the title, and leads back there.
class TGalleryScreen final : public TGameScreen {
public:
    static constexpr int SLOTS = 15;

    TGalleryScreen();

    int Load() override;
    int Start() override;
    int Kill() override;
    int SetEscDestination() override;
    nlohmann::json DumpState() override;

    // The picture a slot shows for the player's seen flags: the ending's
    // picture when seen, else "Ending_Locked.jpg". The default ending
    // (flag 14) has no slot; flag 15 shows in slot 14.
    static std::string SlotPicture(const std::array<uint8_t, 16>& seen, int slot);

    void LoadGallery();

    // The slot shown, 0 to SLOTS - 1.
    int16_t ge = 0;

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    std::array<std::shared_ptr<TGameImage>, SLOTS> Gallery{};
    std::array<std::string, SLOTS> names_{};
};
