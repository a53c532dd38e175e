/*
 * Builds the stage pictures of a progress meter and picks the active one from the global Player's
 * items, personal projects, money, wardrobe and ending flags. Create loads one inactive picture
 * per stage. UpdateStickerStatus works out the stage and activates that picture alone, and Draw
 * shows the picture of se when it is active.
 */
#include "Sticker.h"

#include "GameObject.h"
#include "ImageBank.h"
#include "Player.h"
#include "SimLog.h"
#include "platform/Display.h"

#include <algorithm>

namespace {

// The dressmaker's ending among the ending flags.
constexpr int DRESSMAKER_ENDING = 3;

// 0 when there is no player or no such item.
int32_t Count(const std::string& item) {
    auto it = Player ? Player->Item(item) : nullptr;
    return it ? it->count : 0;
}

// The project's active value; 0 when there is no player, no project list, no such project or an
// empty entry.
int32_t ProjectActive(const std::string& project) {
    if (!Player || !Player->personaltasks) return 0;
    auto it = Player->personaltasks->find(project);
    return it != Player->personaltasks->end() && it->second ? it->second->active : 0;
}

} // namespace

std::shared_ptr<TSticker> TSticker::Create(const std::string& name, int stages, float x, float y) {
    auto s = std::make_shared<TSticker>();
    s->name = name;
    // Names below 10 are padded: "meter_allen01" up to "meter_allen10".
    s->totalstates = static_cast<int16_t>(stages - 1);
    for (int n = 1; n <= stages; ++n) {
        auto picture = TGameObject::Create(
            ImageBank.Find("meter_" + name + (n < 10 ? "0" : "") + std::to_string(n)), x, y);
        picture->active = 0;
        s->State.push_back(picture);
    }
    return s;
}

void TSticker::Draw(int dim) {
    // An se of -1, before any stage or after Kill, draws nothing.
    if (se < 0 || se >= static_cast<int16_t>(State.size())) return;
    const auto& picture = State[static_cast<size_t>(se)];
    if (!picture || !picture->active) return;
    if (dim == 1) platform::SetColor(150, 150, 150);
    picture->Draw();
    platform::SetColor(255, 255, 255);
}

int16_t TSticker::ReachedStage() const {
    if (!Player) return -1;
    const TPlayer& p = *Player;
    const bool rich = p.money >= WINNING_AMOUNT;
    // Each stage needs the one before it, so a later condition met on its own does not count.
    int16_t stage = -1;
    if (name == "allen") {
        if (Count("Know Emmy") > 0) stage = 0;
        if (stage == 0 && Count("Comic - NAMED") > 0) stage = 1;
        if (stage == 1 && Count("Play Perfect Ending - Alan") > 0) stage = 2;
    } else if (name == "melody") {
        if (ProjectActive("Paint My Masterpiece!") == 1) stage = 0;
        if (stage == 0) {
            if (!p.Item("New to Gallery")) SimLog.Write("New to Gallery didn't load.");
            if (Count("New to Gallery") > 6) stage = 1;
        }
        if (stage == 1 && Count("Play Perfect Ending - Melody") > 0) stage = 2;
    } else if (name == "justin") {
        const bool perfect = rich && Count("Play Perfect Ending - Justin") > 0;
        if (Count("Justin - Counter") > 3) stage = 0;
        if (stage == 0 && ProjectActive("Justin's Request") > 0) stage = 1;
        // Stage 3 comes only from stage 1 when Player_Story is not exactly 2; from stage 2 a
        // perfect ending leads to 4 instead.
        if (stage == 1) {
            if (Count("Player_Story") == 2)
                stage = 2;
            else if (perfect)
                stage = 3;
        }
        if (stage == 2 && perfect) stage = 4;
    } else if (name == "dress") {
        const int dresses = p.wardrobe ? static_cast<int>(p.wardrobe->totaldresses) : 0;
        const int complete = p.hasruffledress + ALL_DRESSES;
        // Stage 0 needs exactly the full set of dresses, counting the ruffle dress as
        // hasruffledress adds it; stage 1 also needs the dressmaker's ending still unseen.
        if (dresses == complete) stage = 0;
        if (stage == 0 && Count("Comic - NAMED") != 0 && Count("Justin - Friendship") != 0 &&
            Count("New to Gallery") > 6 && dresses >= complete &&
            p.endingsviewed[DRESSMAKER_ENDING] == 0)
            stage = 1;
    }
    return stage;
}

void TSticker::UpdateStickerStatus() {
    SimLog.Write("Entering " + name + "'s UpdateStickerStatus() Method.");
    // Clamped to the last picture, so a stage past the meter's pictures shows the last one; -1
    // leaves every picture off.
    se = std::min<int16_t>(ReachedStage(), totalstates);
    for (size_t i = 0; i < State.size(); ++i)
        if (State[i]) State[i]->active = static_cast<int>(i) == se ? 1 : 0;
    SimLog.Write("Exiting " + name + "'s UpdateStickerStatus() method.");
}

// Afterwards Draw returns at once and UpdateStickerStatus finds no pictures to switch.
void TSticker::Kill() {
    State.clear();
    se = -1;
}
