#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TDressList;
class TSprite;

// A dress of the wardrobe: its pictures, its text and the bonuses it gives
// to the daily statistics while worn.
class TDress {
public:
    // Picture of the dress as last loaded for a screen; none until loaded or
    // when the picture bank lacks it.
    std::shared_ptr<TSprite> graphic;
    std::string name;
    // Picture-name prefix of the avatar wearing it (the mood is appended).
    std::string avatarname;
    std::string inventoryname;
    // The wardrobe holding it.
    std::weak_ptr<TDressList> DressList;
    uint8_t beingworn = 0;
    // "&" marks a line break.
    std::string description;
    int32_t healthbonus = 0;
    int32_t endurancebonus = 0;
    int32_t socialbonus = 0;
    int32_t renownbonus = 0;
    int32_t stressbonus = 0;
    int32_t inspirationbonus = 0;
    int32_t salesbonus = 0;
    uint8_t canwearoutside = 0;

    static std::shared_ptr<TDress> Create(const std::string& name, const std::string& avatarname,
                                          const std::string& inventoryname,
                                          const std::string& description);

    // These add to their bonus.
    int AddEnduranceEffect(int32_t n);
    int AddHealthEffect(int32_t n);
    int AddInspirationEffect(int32_t n);
    int AddRenownEffect(int32_t n);
    // These set their bonus.
    int AddSocialEffect(int32_t n);
    int AddStressEffect(int32_t n);
    int CanWearOutdoors(uint8_t flag);

    int Draw();
    // Removes the dress from its wardrobe.
    int Kill();

    // The text broken for display: after every 15th character of a line,
    // when the next character is not a blank, the line is broken ("&") at
    // the last blank seen on it.
    static std::string ProcessDescription(const std::string& text);

    // A dress with no bonuses, standing in for a worn dress the wardrobe
    // lacks, so the daily rules can still read its bonuses.
    static const TDress& NoDress();
};

// The picture set of a character.
class TAvatarData {
public:
    std::string id;
    uint8_t gender = 0;
};
