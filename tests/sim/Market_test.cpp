#include "Market.h"

#include "SimTestSupport.h"

#include "SaleItemList.h"

#include "platform/Platform.h"

#include <cstdint>

namespace {

class MarketTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        Player->money = 0;
        item = std::make_shared<TItem>();
        item->name = "Token - C Grade";
        list = std::make_shared<TSaleItemList>();
        platform::SeedRnd(7);
    }
    std::shared_ptr<TItem> item;
    std::shared_ptr<TSaleItemList> list;
};

TEST_F(MarketTest, VisitorsTable) {
    struct Row {
        int32_t renown, venuemax, visitors;
    };
    for (const Row r : {Row{50, 0, 100}, Row{0, 40, 1}, Row{0, 0, 100}, Row{50, 40, 20},
                        Row{33, 10, 3}, Row{1, 40, 0}}) {
        EXPECT_EQ(DetermineVisitors(r.renown, r.venuemax), r.visitors)
            << r.renown << " renown at a place of " << r.venuemax;
    }
}

// A sure sale sells to every visitor while she holds one, up to the cap;
// the visitor who finds none left ends the sale and her count stays 0.
TEST_F(MarketTest, ASaleStopsAtTheCapOrWhenSheRunsOut) {
    auto sale = list->AddNew(item->name, 100, 30);
    item->count = 10;
    TSaleOutcome capped = SellToVisitors(*Player, *item, *sale, *list, 8, 100);
    EXPECT_EQ(list->totalearned, 120); // four sales reach the cap of 100
    EXPECT_EQ(Player->money, 120);
    EXPECT_EQ(item->count, 6);
    EXPECT_EQ(sale->howmanysold, 4);
    EXPECT_FALSE(capped.soldOut || capped.ranOut);

    item->count = 2;
    TSaleOutcome out = SellToVisitors(*Player, *item, *sale, *list, 8, 1000);
    EXPECT_EQ(item->count, 0);
    EXPECT_EQ(Player->money, 180);
    EXPECT_TRUE(out.soldOut);
    EXPECT_TRUE(out.ranOut);

    item->count = -3;
    TSaleOutcome none = SellToVisitors(*Player, *item, *sale, *list, 8, 1000);
    EXPECT_EQ(item->count, 0);
    EXPECT_TRUE(none.ranOut);
    EXPECT_FALSE(none.soldOut);
    EXPECT_EQ(Player->money, 180);
}

// The top-up sells guaranteed items until the floor is reached, and an
// item she no longer holds leaves the guarantee so the loop ends.
TEST_F(MarketTest, TopUpReachesTheFloorOrEmptiesTheGuarantee) {
    Player->AddItem(item);
    item->count = 3;
    TCapUpItems capup{{item->name, list->AddNew(item->name, 20, 25)}};
    std::vector<std::string> names;
    int32_t total = 0;
    CapUpSales(*Player, *list, capup, names, total, 50);
    EXPECT_EQ(list->totalearned, 50);
    EXPECT_EQ(item->count, 1);
    EXPECT_EQ(total, 1);

    CapUpSales(*Player, *list, capup, names, total, 1000);
    EXPECT_EQ(item->count, 0);
    EXPECT_EQ(Player->money, 75);
    EXPECT_TRUE(capup.empty());
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(names.empty());
}

} // namespace
