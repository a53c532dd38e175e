/*
 * Tests the entry-page rules. EntryPageQualifies checks one page's time, day, year, money, item
 * and stat requirements against a TEntryContext under the Place or Phone rules. EntryRenownRange
 * splits a number into a low and a high bound. FirstQualifyingPage and QualifyingPages walk a
 * name-keyed map of pages. Pages come from a PageSpec whose defaults ask for nothing, so each case
 * sets only the requirement it tests.
 */
#include "EntryPage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct PageSpec {
    // The defaults leave every requirement open: tod 2 is any time and dow 7 is any day, as the
    // "any time" and "any day" cases show.
    uint16_t tod = 2, dow = 7, dowi = 0, yogi = 0;
    int32_t money = 0;
    const char* item = "";
    int32_t itemRule = 0;
    // -1 means no stat requirement, because Page sets requirementstats only for an index of 0 or
    // more.
    int stat = -1;
    int32_t statRule = 0;
};

TDIF_File Page(const PageSpec& s) {
    TDIF_File p;
    p.reqTOD = s.tod;
    p.reqDOW = s.dow;
    p.reqDOWI = s.dowi;
    p.reqYOGI = s.yogi;
    p.requirementmoney = s.money;
    p.requirementitem[0] = s.item;
    p.requirementitembonus[0] = s.itemRule;
    if (s.stat >= 0) p.requirementstats[s.stat] = s.statRule;
    return p;
}

// The rule an entry page is entered by, one requirement at a time.
TEST(EntryPage, QualifiesTable) {
    struct Case {
        const char* what;
        PageSpec page;
        // itemCount gives -1 for every name but "Know Emmy", so only that one item's count varies
        // between cases.
        int32_t onturn, dwe, weekdayCount, year, money, emmy; // emmy -1: no entry
        int32_t social;
        bool place, phone;
    };
    // Money is the one requirement the two rules read in opposite ways. With $5 required, holding
    // 4 fails only Place and holding 6 fails only Phone, so Place asks for at least the sum and
    // Phone for at most. The item rule reads as the labels say: 0 with none held fails, 1000 means
    // exactly 0, 2 means at least 2 and -2 means at most 2.
    const Case cases[] = {
        {"any time", {}, 2, 3, 1, 0, 0, -1, 10, true, true},
        {"day in the morning", {0}, 0, 3, 1, 0, 0, -1, 10, true, true},
        {"day in the afternoon", {0}, 1, 3, 1, 0, 0, -1, 10, true, true},
        {"day at night", {0}, 2, 3, 1, 0, 0, -1, 10, false, false},
        {"night at night", {1}, 2, 3, 1, 0, 0, -1, 10, true, true},
        {"night by day", {1}, 1, 3, 1, 0, 0, -1, 10, false, false},
        {"unknown time", {5}, 0, 3, 1, 0, 0, -1, 10, false, false},
        {"on Monday, Monday", {2, 1}, 0, 1, 1, 0, 0, -1, 10, true, true},
        {"on Monday, Tuesday", {2, 1}, 0, 2, 1, 0, 0, -1, 10, false, false},
        {"not Monday, Monday", {2, 1, 1}, 0, 1, 1, 0, 0, -1, 10, false, false},
        {"not Monday, Sunday", {2, 1, 1}, 0, 0, 1, 0, 0, -1, 10, true, true},
        {"third Friday, third", {2, 5, 3}, 0, 5, 3, 0, 0, -1, 10, true, true},
        {"third Friday, second", {2, 5, 3}, 0, 5, 2, 0, 0, -1, 10, false, false},
        {"any day, third instance", {2, 7, 3}, 0, 4, 3, 0, 0, -1, 10, true, true},
        {"year 2, year 2", {2, 7, 0, 2}, 0, 4, 1, 2, 0, -1, 10, true, true},
        {"year 2, year 1", {2, 7, 0, 2}, 0, 4, 1, 1, 0, -1, 10, false, false},
        {"$5, has 5", {2, 7, 0, 0, 5}, 0, 4, 1, 0, 5, -1, 10, true, true},
        {"$5, has 4", {2, 7, 0, 0, 5}, 0, 4, 1, 0, 4, -1, 10, false, true},
        {"$5, has 6", {2, 7, 0, 0, 5}, 0, 4, 1, 0, 6, -1, 10, true, false},
        {"Emmy, none held", {2, 7, 0, 0, 0, "Know Emmy", 0}, 0, 4, 1, 0, 0, -1, 10, false, false},
        {"Emmy exactly 0, 0", {2, 7, 0, 0, 0, "Know Emmy", 1000}, 0, 4, 1, 0, 0, 0, 10, true, true},
        {"Emmy exactly 0, 1",
         {2, 7, 0, 0, 0, "Know Emmy", 1000},
         0,
         4,
         1,
         0,
         0,
         1,
         10,
         false,
         false},
        {"Emmy at least 2, 2", {2, 7, 0, 0, 0, "Know Emmy", 2}, 0, 4, 1, 0, 0, 2, 10, true, true},
        {"Emmy at least 2, 1", {2, 7, 0, 0, 0, "Know Emmy", 2}, 0, 4, 1, 0, 0, 1, 10, false, false},
        {"Emmy at most 2, 3", {2, 7, 0, 0, 0, "Know Emmy", -2}, 0, 4, 1, 0, 0, 3, 10, false, false},
        {"social 15, 15", {2, 7, 0, 0, 0, "", 0, 1, 15}, 0, 4, 1, 0, 0, -1, 15, true, true},
        {"social 15, 14", {2, 7, 0, 0, 0, "", 0, 1, 15}, 0, 4, 1, 0, 0, -1, 14, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TDIF_File page = Page(c.page);
        TEntryContext ctx;
        ctx.onturn = c.onturn;
        ctx.dwe = c.dwe;
        ctx.weekdayCount = c.weekdayCount;
        ctx.year = c.year;
        ctx.money = c.money;
        // Index 1 is the stat the social cases require, through stat 1 in their PageSpec.
        ctx.stats[1] = c.social;
        ctx.itemCount = [&c](const std::string& name) { return name == "Know Emmy" ? c.emmy : -1; };
        EXPECT_EQ(EntryPageQualifies(page, ctx, TEntryRules::Place), c.place);
        EXPECT_EQ(EntryPageQualifies(page, ctx, TEntryRules::Phone), c.phone);
    }
}

TEST(EntryPage, RenownRanges) {
    struct Case {
        int32_t n, lo, hi;
        bool ok;
    };
    // The first digit is the low bound and the remaining digits are the high bound, so 510 gives 5
    // and 10. A single digit gives itself and 0, and a negative number is refused.
    for (const Case& c : {Case{23, 2, 3, true}, Case{46, 4, 6, true}, Case{510, 5, 10, true},
                          Case{710, 7, 10, true}, Case{7, 7, 0, true}, Case{0, 0, 0, true},
                          Case{-5, 0, 0, false}}) {
        int32_t lo = 0, hi = 0;
        EXPECT_EQ(EntryRenownRange(c.n, lo, hi), c.ok) << c.n;
        if (c.ok) {
            EXPECT_EQ(lo, c.lo) << c.n;
            EXPECT_EQ(hi, c.hi) << c.n;
        }
    }
}

// Pages are scanned by name in character order (upper case and "A_" first),
// and a name whose page is absent is passed over.
TEST(EntryPage, FirstQualifyingInNameOrderSkippingAbsentPages) {
    // std::map orders keys by byte value, so "A_absent" < "A_night" < "Z_any" < "b_day", and the
    // null entry comes first and must be passed over.
    std::map<std::string, std::shared_ptr<TDIF_File>> pages;
    auto make = [&pages](const std::string& name, uint16_t tod) {
        auto p = std::make_shared<TDIF_File>(Page({tod}));
        p->dif_addy = name;
        pages[name] = p;
    };
    make("b_day", 0);
    make("Z_any", 2);
    make("A_night", 1);
    pages["A_absent"] = nullptr;
    TEntryContext ctx;
    // At onturn 2 only the night page qualifies. At onturn 0 it fails, and Z_any, open at any
    // time, sorts before b_day.
    ctx.onturn = 2;
    EXPECT_EQ(FirstQualifyingPage(pages, ctx)->dif_addy, "A_night");
    ctx.onturn = 0;
    EXPECT_EQ(FirstQualifyingPage(pages, ctx)->dif_addy, "Z_any");
    const auto all = QualifyingPages(pages, ctx, TEntryRules::Place);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->dif_addy, "Z_any");
    EXPECT_EQ(all[1]->dif_addy, "b_day");
    // Left with only the null entry and the night page, nothing qualifies by day.
    pages.erase("Z_any");
    pages.erase("b_day");
    EXPECT_EQ(FirstQualifyingPage(pages, ctx), nullptr);
}

} // namespace
