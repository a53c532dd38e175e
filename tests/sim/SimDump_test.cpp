#include "SimDump.h"

#include "GameTime.h"
#include "PassTheTime.h"

#include "Automation.h"

#include "SimTestSupport.h"

class SimDumpTest : public SimTest {};

TEST_F(SimDumpTest, SectionsCarryTheCalendarPlayerAndTasks) {
    AddStartingContent();
    Player->Init(0);
    Player->Item("Token - C Grade")->count = 4;
    Player->tasks->at("Lost Cat Poster")->Activate(TTask::CURRENT);
    Player->money = 321;
    PassTheTime(0, 1);

    TAutomation automation;
    RegisterSimDump(automation);
    const auto dump = automation.Dump();
    EXPECT_EQ(dump["GameTime"]["day"], 1);
    EXPECT_EQ(dump["GameTime"]["onturn"], 1);
    EXPECT_EQ(dump["GameTime"]["dwe"], 0);
    EXPECT_EQ(dump["GameTime"]["monnum"], 1);
    EXPECT_EQ(dump["Player"]["money"], 321);
    EXPECT_EQ(dump["Player"]["mortgage"], 50000);
    EXPECT_EQ(dump["Player"]["Health"], 100);
    EXPECT_EQ(dump["Player"]["mood"], "_MoodA");
    EXPECT_EQ(dump["Player"]["outfit"], "Work Clothes");
    EXPECT_EQ(dump["Player"]["endingsviewed"].size(), 16u);
    EXPECT_EQ(dump["Player"]["inventory"]["Token - C Grade"], 4);
    EXPECT_EQ(dump["Player"]["inventory"]["New to Park"], 1);
    EXPECT_FALSE(dump["Player"]["inventory"].contains("Token - A Grade"));
    EXPECT_EQ(dump["Tasks"]["tasks"]["Lost Cat Poster"]["isworkingon"], 1);
    EXPECT_EQ(dump["Tasks"]["offeredbasictasks"]["Help me Draw my Comic!"]["acceptable"], 1);
    EXPECT_FALSE(dump["Tasks"]["offeredbasictasks"].contains("Lost Cat Poster"));
    EXPECT_EQ(dump["Tasks"]["totalofferedbasictasks"], 1);
    EXPECT_EQ(dump["Tasks"]["personaltasks"].size(), 29u);

    std::string reason;
    EXPECT_TRUE(TAutomation::Expect(dump, "Player.money", "==", "321", reason)) << reason;
}
