#pragma once

#include "Dress.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TItem;

// The wardrobe: the dresses the player owns, in the order they were added.
class TDressList : public std::enable_shared_from_this<TDressList> {
public:
    std::vector<std::shared_ptr<TDress>> Dresses;
    uint16_t totaldresses = 0;

    // Positions of the dress picture on the screens that show it.
    static constexpr float AVATAR_X = 301, AVATAR_Y = 294;
    static constexpr float ITINERARY_X = 198, ITINERARY_Y = 325;
    static constexpr float INVENTORY_X = 312, INVENTORY_Y = 337;

    std::shared_ptr<TDress> AddNew(const std::string& name, const std::string& avatarname,
                                   const std::string& inventoryname,
                                   const std::string& description);
    // The three colour variants of a dress item.
    int AddNewSet(const TItem& item);
    // The dress of that name, or none.
    std::shared_ptr<TDress> Find(const std::string& name) const;
    // The dress with its avatar picture for the player's mood, placed for
    // the main screen; none when the wardrobe lacks it.
    std::shared_ptr<TDress> LoadAvatarDress(const std::string& name);
    std::shared_ptr<TDress> LoadAvatarDress(const std::string& name, const std::string& mood);
    std::shared_ptr<TDress> LoadItineraryDress(const std::string& name);
    std::shared_ptr<TDress> LoadInventoryDress(const std::string& name);
    int Remove(const TDress* dress);
    int Kill();

    // A new wardrobe holding the three dresses every player owns.
    static std::shared_ptr<TDressList> CreateWithBuiltIns();

private:
    std::shared_ptr<TDress> LoadPicture(const std::string& name, const std::string& picture,
                                        float x, float y);
};

// The dress items that give a set of three variants when held.
extern const char* const DRESS_ITEM_NAMES[5];

// A new wardrobe with the three built-in dresses and the set of every dress
// item the global player holds.
std::shared_ptr<TDressList> UpdatePlayerWardrobe();
