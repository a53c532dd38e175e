/*
 * Keeps a sale's items as shared entries in a list, with each entry holding a weak link back to
 * its list. An entry can drop itself with Kill, and the list's own Kill cuts every back link at
 * once. AddNew, Remove and the list's Kill each reset totalsaleitems to the number of entries
 * left.
 */
#include "SaleItemList.h"

#include "SimLog.h"

std::shared_ptr<TSaleItemList> SaleList = std::make_shared<TSaleItemList>();

std::shared_ptr<TSaleItem> TSaleItem::Create(const std::string& itemname, int32_t salechance,
                                             int32_t saleprice) {
    auto item = std::make_shared<TSaleItem>();
    item->itemname = itemname;
    item->salechance = salechance;
    item->saleprice = saleprice;
    return item;
}

int TSaleItem::Kill() {
    // When the list is already gone, lock() yields null, and only the back link is cleared.
    if (auto list = SaleItems.lock()) list->Remove(this);
    SaleItems.reset();
    return 0;
}

std::shared_ptr<TSaleItem> TSaleItemList::AddNew(const std::string& itemname, int32_t salechance,
                                                 int32_t saleprice) {
    auto item = TSaleItem::Create(itemname, salechance, saleprice);
    // weak_from_this yields a live link only when the list itself is owned by a shared_ptr, as
    // SaleList is. A weak link keeps entry and list from owning each other.
    item->SaleItems = weak_from_this();
    Items.push_back(item);
    totalsaleitems = static_cast<int32_t>(Items.size());
    return item;
}

std::shared_ptr<TSaleItem> TSaleItemList::Find(const std::string& itemname) const {
    for (const auto& item : Items)
        if (item->itemname == itemname) return item;
    SimLog.Write("TSaleItemList.Find(): " + itemname + " not found.");
    return nullptr;
}

int TSaleItemList::Remove(const TSaleItem* item) {
    // Matches by address, so every slot holding that object is erased. A pointer that is not in
    // the list changes nothing.
    std::erase_if(Items, [item](const auto& i) { return i.get() == item; });
    totalsaleitems = static_cast<int32_t>(Items.size());
    return 0;
}

int TSaleItemList::Kill() {
    for (auto& item : Items) item->SaleItems.reset();
    Items.clear();
    totalsaleitems = 0;
    return 0;
}

