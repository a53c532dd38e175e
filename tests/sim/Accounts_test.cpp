/*
 * Tests for three containers: journals of accounts keyed by title, a ledger of journals keyed by
 * title, and the sale item list with its running count and its lookups that log misses. Each test
 * builds its own objects, except SimLog, which is shared and cleared before it is read.
 */
#include "Journal.h"
#include "Ledger.h"
#include "SaleItemList.h"
#include "SimLog.h"

#include <gtest/gtest.h>

TEST(Accounts, AnAccountOfTheSameTitleReplacesTheFirst) {
    auto journal = TJournal::Create("Sales");
    EXPECT_EQ(journal->Title, "Sales");
    EXPECT_TRUE(journal->accounts.empty());
    journal->AddAccount("Prints", 10);
    journal->AddAccount("Cards", 5);
    // Adding "Prints" again replaces the earlier account, so the size stays 2 and the amount
    // becomes 70, not 80.
    journal->AddAccount("Prints", 70);
    ASSERT_EQ(journal->accounts.size(), 2u);
    EXPECT_EQ(journal->accounts.at("Prints")->amount, 70);
    // "Cards" comes first although it was added second, so iteration follows the title, not the
    // order of insertion.
    EXPECT_EQ(journal->accounts.begin()->first, "Cards");
}

TEST(Accounts, LedgerHoldsJournalsByTitle) {
    auto ledger = TLedger::Create();
    EXPECT_TRUE(ledger->Journals.empty());
    auto sales = ledger->AddJournal("Sales");
    sales->AddAccount("Prints", 1);
    ledger->AddJournal("Costs");
    EXPECT_EQ(ledger->Journals.size(), 2u);
    EXPECT_EQ(ledger->Journals.at("Sales")->accounts.at("Prints")->amount, 1);
}

TEST(Accounts, SaleItemList) {
    auto list = std::make_shared<TSaleItemList>();
    // SimLog is shared, so it is cleared here so that Contains sees only this test's message.
    SimLog.Clear();
    EXPECT_EQ(list->Find("Comic Book"), nullptr);
    EXPECT_TRUE(SimLog.Contains("TSaleItemList.Find(): Comic Book not found."));
    auto first = list->AddNew("Comic Book", 40, 15);
    auto cash = list->AddNew("CASH", 100, 5);
    // A duplicate name is still added and counted (3 in all), while Find keeps returning the
    // earliest live match.
    auto second = list->AddNew("Comic Book", 10, 99);
    EXPECT_EQ(list->totalsaleitems, 3);
    EXPECT_EQ(list->Find("Comic Book"), first);
    EXPECT_EQ(first->salechance, 40);
    EXPECT_EQ(first->saleprice, 15);
    // Killing an item lowers its list's count, and Find then falls through to the later duplicate.
    first->Kill();
    EXPECT_EQ(list->totalsaleitems, 2);
    EXPECT_EQ(list->Find("Comic Book"), second);
    list->Kill();
    EXPECT_EQ(list->totalsaleitems, 0);
    EXPECT_EQ(list->Find("CASH"), nullptr);
    // The list was already emptied by its own Kill, so killing a former member leaves the count at
    // 0.
    cash->Kill();
    EXPECT_EQ(list->totalsaleitems, 0);
}
