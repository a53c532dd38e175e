#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// One item definition of the item file, and also an inventory entry (a copy
// with a count). Dress items use the description lines as picture prefixes
// and text, and Stat[0..5] as their effects.
class TItem {
public:
    static constexpr int QUEST = 0;
    static constexpr int EQUIP = 1;
    static constexpr int CONSUME = 2;
    static constexpr int MISC = 3;

    std::string name;
    std::array<std::string, 4> description;
    std::string iconaddy;
    uint16_t itemtype = 0;
    int32_t value = 0;
    int32_t saleschance = 0;
    int32_t count = 0;
    int32_t maxcount = 0;
    std::array<int32_t, 10> Stat{};
    std::string largegraphicaddy;
};

// A new record with every stored field and the count of item; saleschance
// stays 0. None for none.
std::shared_ptr<TItem> CopyItem(const std::shared_ptr<TItem>& item);
