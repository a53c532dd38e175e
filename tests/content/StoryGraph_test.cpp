#include "StoryGraph.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A small story built in code: pages with requirements, options, conditions,
// commands and rewards, and one directory of entry pages.
class StoryGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* item :
             {"New to Gallery", "Comic - NAMED", "Justin - Friendship", "Player_Story",
              "Play Perfect Ending - Alan", "Play Perfect Ending - Justin",
              "Play Perfect Ending - Melody", "Key", "Stage", "Unlock Book", "Prize"})
            content.maxcount[item] = 10;
        content.directories.push_back({"park", {}, true});
    }

    TDIF_File& Page(const std::string& name, bool entry, bool final) {
        auto page = TDIF_File::CreateNewFile();
        page->pagetype = final ? TDIF_File::FINAL : entry ? TDIF_File::ENTRY : TDIF_File::ORDINARY;
        page->reqTOD = 2;
        page->reqDOW = 7;
        content.pages[name] = page;
        if (entry) content.directories[0].entries.push_back(name);
        return *page;
    }
    static void Require(TDIF_File& p, int slot, const std::string& item, int32_t r) {
        p.requirementitem[slot] = item;
        p.requirementitembonus[slot] = r;
    }
    static void Reward(TDIF_File& p, int slot, const std::string& item, int32_t n) {
        p.rewarditem[slot] = item;
        p.rewarditembonus[slot] = n;
    }
    std::string ReportOf(int& problems) {
        std::string report;
        problems = TStoryGraph(content).Report(report);
        return report;
    }

    TStoryContent content;
};

TEST_F(StoryGraphTest, StagesThatNeedExactCountsClimbOneAtATime) {
    // The gallery: each evening needs exactly its stage and moves it on; the
    // game starts at stage 1.
    for (int stage = 1; stage <= 5; ++stage) {
        TDIF_File& p = Page("stage" + std::to_string(stage), true, true);
        Require(p, 0, "New to Gallery", 1000 + stage);
        Reward(p, 0, "New to Gallery", 1);
    }
    TStoryGraph graph(content);
    EXPECT_EQ(graph.Counts("New to Gallery"), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    // A counter that nothing changes stays where it starts.
    EXPECT_EQ(graph.Counts("Key"), std::vector<int32_t>{0});
}

TEST_F(StoryGraphTest, ConditionsOnTheWayLimitWhatAPageGives) {
    // The entry page's option leads on only with a key; the key is given
    // by a second conversation.
    TDIF_File& door = Page("door", true, false);
    door.Selection(0)[0] = "Open the door";
    door.iflink[0] = "treasure.dif";
    door.elselink[0] = "locked.dif";
    door.ifitem[0][0] = "Key";
    door.ifitemamount[0][0] = 1;
    Reward(Page("treasure", false, true), 0, "Prize", 1);
    Page("locked", false, true);
    {
        TStoryGraph graph(content);
        EXPECT_EQ(graph.Counts("Prize"), std::vector<int32_t>{0});
    }
    TDIF_File& smith = Page("smith", true, false);
    smith.Speakers_Lines[0] = "&ADDITEM Key,1&The smith hands you a key.";
    smith.Selection(0) = {"Thanks", "", "bye.dif"};
    Page("bye", false, true);
    // Every visit to the smith gives another key, and every key opens the door.
    TStoryGraph graph(content);
    EXPECT_EQ(graph.Counts("Key").size(), 11u);
    EXPECT_EQ(graph.Counts("Prize").size(), 11u);
}

TEST_F(StoryGraphTest, RewardsCountOnlyOnThePageThatEndsTheConversation) {
    TDIF_File& start = Page("start", true, false);
    Reward(start, 0, "Prize", 1);
    start.Selection(0) = {"Go on", "", "end.dif"};
    Page("end", false, true);
    EXPECT_EQ(TStoryGraph(content).Counts("Prize"), std::vector<int32_t>{0});
}

TEST_F(StoryGraphTest, RandomFollowUpsAreFollowed) {
    TDIF_File& start = Page("start", true, false);
    start.Speakers_Lines[3] = "&RANDIF 1 ROLL_A ROLL_B&";
    start.Selection(0)[0] = "Roll";
    Page("ROLL_A", false, true);
    Reward(Page("ROLL_B", false, true), 0, "Prize", 2);
    EXPECT_EQ(TStoryGraph(content).Counts("Prize"), (std::vector<int32_t>{0, 2, 4, 6, 8, 10}));
}

TEST_F(StoryGraphTest, ReportsEntryPagesThatCanNeverBeEnteredOrAreAlwaysTakenFirst) {
    Require(Page("A_catch_all", true, true), 0, "Stage", 0);
    TDIF_File& hidden = Page("B_hidden", true, true);
    Require(hidden, 0, "Stage", 0);
    hidden.reqTOD = 1;
    TDIF_File& never = Page("C_never", true, true);
    Require(never, 0, "Stage", 1003);
    int problems = 0;
    const std::string report = ReportOf(problems);
    EXPECT_NE(report.find("park: entry page 'B_hidden' is never chosen: 'A_catch_all' comes "
                          "first whenever it qualifies\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("park: entry page 'C_never' can never be entered: 'Stage' exactly 3 "
                          "cannot be reached (reachable: 0)\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("entry pages: 1 of 3 can be entered\n"), std::string::npos) << report;
    // The two entry problems and the sixteen endings without their first pages.
    EXPECT_EQ(problems, 18) << report;
}

TEST_F(StoryGraphTest, EndingsNameTheFirstMissingLinkBackThroughTheEntryPages) {
    // The named comic comes from a library event that needs a key, and
    // the key from a page that needs a stage nobody reaches.
    for (const char* ending : {"Ending_Generic01", "Ending_Generic02"}) Page(ending, false, true);
    TDIF_File& event = Page("event", true, true);
    Require(event, 0, "Key", 1);
    Reward(event, 0, "Comic - NAMED", 1);
    TDIF_File& keeper = Page("keeper", true, true);
    Require(keeper, 0, "Stage", 1004);
    Reward(keeper, 0, "Key", 1);
    int problems = 0;
    std::string report = ReportOf(problems);
    EXPECT_NE(report.find("ending Ending_Generic01: reachable\n"), std::string::npos) << report;
    EXPECT_NE(report.find("ending Ending_Generic02: NOT reachable: needs 'Comic - NAMED' "
                          "exactly 1 (reachable: 0); page 'event', which gives it, is never "
                          "shown: entry 'event' needs 'Key' at least 1 (reachable: 0); page "
                          "'keeper', which gives it, is never shown: entry 'keeper' needs "
                          "'Stage' exactly 4 (reachable: 0); no page, job or project gives it\n"),
              std::string::npos)
        << report;
    // Once the stage can be reached, so can the ending.
    TDIF_File& climb = Page("climb", true, true);
    Require(climb, 0, "Stage", -3);
    Reward(climb, 0, "Stage", 1);
    report = ReportOf(problems);
    EXPECT_NE(report.find("ending Ending_Generic02: reachable\n"), std::string::npos) << report;
}

TEST_F(StoryGraphTest, ProjectsOpenedByItemsGiveTheirRewards) {
    // "Unlock Book" opens Justin's request, whose reward is the friendship
    // that the Justin endings need.
    auto request = std::make_shared<TTask>();
    request->name = "Justin's Request";
    request->rewarditems[0][0] = "Justin - Friendship";
    request->rewarditemamounts[0][0] = 1;
    content.personal.push_back(request);
    {
        TStoryGraph graph(content);
        EXPECT_EQ(graph.Counts("Justin - Friendship"), std::vector<int32_t>{0});
    }
    TDIF_File& ask = Page("ask", true, true);
    ask.Speakers_Lines[0] = "&additem Unlock Book,1&Would you illustrate my story?";
    EXPECT_EQ(TStoryGraph(content).Counts("Justin - Friendship").back(), 10);
}

} // namespace
