/*
 * Keeps the player's wardrobe. Dresses are added one at a time or as three variants of a held
 * dress item, looked up by name, given a sprite from the image bank at a screen's fixed position,
 * and removed. UpdatePlayerWardrobe builds a whole new wardrobe from the three built-in dresses
 * plus the dress items the global player holds. After each change totaldresses is reset to the
 * vector's size.
 */
#include "DressList.h"

#include "Player.h"
#include "SimLog.h"

#include "GameImage.h"
#include "ImageBank.h"
#include "Item.h"
#include "Sprite.h"

#include <algorithm>

const char* const DRESS_ITEM_NAMES[5] = {"Sun Dress", "Floral Dress", "Kimono Dress", "Mod Dress",
                                         "Ruffle Dress"};

std::shared_ptr<TDress> TDressList::AddNew(const std::string& name, const std::string& avatarname,
                                           const std::string& inventoryname,
                                           const std::string& description) {
    SimLog.Write("attempting to add " + name + " to the player's wardrobe.");
    auto dress = TDress::Create(name, avatarname, inventoryname, description);
    // weak_from_this is empty unless the list is owned by a shared_ptr, as CreateWithBuiltIns
    // makes it. Otherwise the dress's Kill finds no wardrobe.
    dress->DressList = weak_from_this();
    Dresses.push_back(dress);
    totaldresses = static_cast<uint16_t>(Dresses.size());
    SimLog.Write("just added " + name + ". This list now has " + std::to_string(totaldresses) +
                 " dresses.");
    return dress;
}

int TDressList::AddNewSet(const TItem& item) {
    static const char* const variants[3] = {"A", "B", "C"};
    for (int v = 0; v < 3; ++v) {
        // For item "Sun Dress" the variants are "Sun Dress 1" to "Sun Dress 3". Their avatar and
        // inventory picture names are description[0] and description[1] plus "A", "B" or "C", and
        // their text is description[2] joined to description[3].
        auto dress =
            AddNew(item.name + " " + std::to_string(v + 1), item.description[0] + variants[v],
                   item.description[1] + variants[v], item.description[2] + item.description[3]);
        dress->socialbonus = item.Stat[0];
        dress->endurancebonus = item.Stat[1];
        dress->healthbonus = item.Stat[2];
        dress->stressbonus = item.Stat[3];
        dress->renownbonus = item.Stat[4];
        dress->inspirationbonus = item.Stat[5];
        dress->canwearoutside = 1;
        // Only the first variant helps sales, by the dress's social effect.
        if (v == 0) {
            // Any other social value leaves the sales bonus at 0.
            if (item.Stat[0] == 5) dress->salesbonus = 200;
            if (item.Stat[0] == 10) dress->salesbonus = 500;
        }
    }
    return 0;
}

std::shared_ptr<TDress> TDressList::Find(const std::string& name) const {
    // Linear search; when names repeat, the first dress added wins.
    for (const auto& dress : Dresses)
        if (dress->name == name) return dress;
    return nullptr;
}

std::shared_ptr<TDress> TDressList::LoadPicture(const std::string& name, const std::string& picture,
                                                float x, float y) {
    auto dress = Find(name);
    if (!dress) {
        SimLog.Write("TDressList.LoadAvatarDress(): failed to load " + name + " !");
        return nullptr;
    }
    // Without the picture (a run without the picture bank) the dress keeps
    // no graphic; its bonuses still apply.
    auto image = ImageBank.FindTImage(picture);
    if (!image) {
        dress->graphic = nullptr;
        return dress;
    }
    dress->graphic = TSprite::Create(image, x, y);
    dress->graphic->Alpha = 1.0f;
    return dress;
}

std::shared_ptr<TDress> TDressList::LoadAvatarDress(const std::string& name) {
    // Without a global player the mood "_MoodA" is used.
    return LoadAvatarDress(name, Player ? Player->mood : std::string("_MoodA"));
}

std::shared_ptr<TDress> TDressList::LoadAvatarDress(const std::string& name,
                                                    const std::string& mood) {
    auto dress = Find(name);
    // A missing dress passes an empty picture name, but LoadPicture fails on the same Find first,
    // so that name is never looked up.
    return LoadPicture(name, dress ? dress->avatarname + mood : std::string(), AVATAR_X, AVATAR_Y);
}

std::shared_ptr<TDress> TDressList::LoadItineraryDress(const std::string& name) {
    auto dress = Find(name);
    const std::string mood = Player ? Player->mood : std::string("_MoodA");
    return LoadPicture(name, dress ? dress->avatarname + mood : std::string(), ITINERARY_X,
                       ITINERARY_Y);
}

std::shared_ptr<TDress> TDressList::LoadInventoryDress(const std::string& name) {
    auto dress = Find(name);
    return LoadPicture(name, dress ? dress->inventoryname : std::string(), INVENTORY_X,
                       INVENTORY_Y);
}

int TDressList::Remove(const TDress* dress) {
    // Matches by address, so it removes that object and no other dress of the same name.
    std::erase_if(Dresses, [dress](const auto& d) { return d.get() == dress; });
    totaldresses = static_cast<uint16_t>(Dresses.size());
    return 0;
}

int TDressList::Kill() {
    // Unlinking first keeps each dress's own Kill from calling back into this list.
    for (auto& dress : Dresses) dress->DressList.reset();
    Dresses.clear();
    totaldresses = 0;
    return 0;
}

std::shared_ptr<TDressList> TDressList::CreateWithBuiltIns() {
    auto list = std::make_shared<TDressList>();
    // The built-ins come first, in this order: work clothes, pajamas, smock.
    auto work = list->AddNew("Work Clothes", "avatar01_TypeA", "costume01",
                             "A waitress' uniform.&Stressful to wear&but boosts sales(S).");
    work->AddSocialEffect(5);
    work->CanWearOutdoors(1);
    auto pajamas = list->AddNew("Pajamas", "avatar02_TypeA", "costume02",
                                "These increase the&benefits of sleeping.&They cannot be worn&"
                                "outside.");
    pajamas->AddStressEffect(-5);
    pajamas->AddHealthEffect(10);
    pajamas->CanWearOutdoors(0);
    auto smock = list->AddNew("Artist's Smock", "avatar03_TypeA", "costume03",
                              "An artist's uniform.&It  lowers  work &stress(S) and guards "
                              "&inspiration(S).");
    smock->AddEnduranceEffect(10);
    smock->AddStressEffect(-5);
    smock->AddInspirationEffect(2);
    smock->CanWearOutdoors(1);
    return list;
}

std::shared_ptr<TDressList> UpdatePlayerWardrobe() {
    // Each call builds a new list; any wardrobe the caller held before is not touched here.
    auto list = TDressList::CreateWithBuiltIns();
    if (!Player || !Player->inventory) return list;
    for (const char* name : DRESS_ITEM_NAMES) {
        auto it = Player->inventory->find(name);
        // An entry present with a zero count adds nothing. E.g. holding Sun Dress and Mod Dress
        // gives 3 + 3 + 3 = 9 dresses.
        if (it != Player->inventory->end() && it->second && it->second->count > 0)
            list->AddNewSet(*it->second);
    }
    return list;
}
