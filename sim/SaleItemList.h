#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSaleItemList;

// One item offered in a sale: its chance of selling and its price.
class TSaleItem {
public:
    // An item name, or CASHCODE for money.
    std::string itemname;
    int32_t salechance = 0;
    int32_t saleprice = 0;
    std::weak_ptr<TSaleItemList> SaleItems;
    uint16_t howmanysold = 0;

    static std::shared_ptr<TSaleItem> Create(const std::string& itemname, int32_t salechance,
                                             int32_t saleprice);
    // Removes the entry from its list.
    int Kill();
};

// The items of a sale in the order they were added, and the money taken.
class TSaleItemList : public std::enable_shared_from_this<TSaleItemList> {
public:
    std::vector<std::shared_ptr<TSaleItem>> Items;
    int32_t totalsaleitems = 0;
    int32_t totalearned = 0;

    std::shared_ptr<TSaleItem> AddNew(const std::string& itemname, int32_t salechance,
                                      int32_t saleprice);
    // The first entry of that item name, or none.
    std::shared_ptr<TSaleItem> Find(const std::string& itemname) const;
    int Remove(const TSaleItem* item);
    int Kill();
};

// The sale of the last outing: what the pages sold item by item, shown on
// the receipt when the main screen loads again.
extern std::shared_ptr<TSaleItemList> SaleList;
