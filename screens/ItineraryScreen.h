#pragma once

#include "GameScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDialogYesNo;
class TGameObject;

// One place card of the itinerary: the access item that shows it, its
// picture and the place (script name of the location screen) it leads to.
struct TItineraryCard {
    std::string accessitem;
    std::string picture;
    std::string place;
};

// Every card the itinerary can show, in the order it shows them.
const std::vector<TItineraryCard>& ItineraryCardTable();

// The cards open to a player: those whose access item she holds with a
// count of at least 1. count gives an item's count, or -1 when she has no
// entry of it (such a card is hidden and reported through missing).
std::vector<TItineraryCard>
OpenItineraryCards(const std::function<int32_t(const std::string&)>& count,
                   const std::function<void(const std::string&)>& missing = {});

// Where the player goes out: she leafs through the cards of the places open
// to her and confirms one, which takes her to that place's screen.
class TItineraryScreen final : public TGameScreen {
public:
    TItineraryScreen();

    int Load() override;
    int Start() override;
    int Logic() override;
    int Kill() override;
    void ClickTargets(std::vector<TClickTarget>& out) override;
    nlohmann::json DumpState() override;

    const std::vector<TItineraryCard>& Cards() const { return cards_; }
    // Sets off for the place of the card shown (by its access item); with
    // no card nothing happens.
    void GoOut();
    int onlocale = 0;

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    std::shared_ptr<TDialogYesNo> DialogYesNo;
    std::vector<TItineraryCard> cards_;
    std::vector<std::shared_ptr<TGameObject>> pics_;
    std::shared_ptr<TGameObject> overlay_;
    std::string background_;
    int16_t ir = 255, ig = 255, ib = 255;
};
