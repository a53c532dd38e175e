/*
 * Makes an independent record from item, copying every field except saleschance, which stays 0.
 */
#include "Item.h"

std::shared_ptr<TItem> CopyItem(const std::shared_ptr<TItem>& item) {
    if (!item) return nullptr;
    auto copy = std::make_shared<TItem>();
    copy->name = item->name;
    copy->description = item->description;
    copy->iconaddy = item->iconaddy;
    copy->itemtype = item->itemtype;
    copy->value = item->value;
    copy->count = item->count;
    copy->maxcount = item->maxcount;
    copy->Stat = item->Stat;
    copy->largegraphicaddy = item->largegraphicaddy;
    return copy;
}
