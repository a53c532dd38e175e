/*
 * These tests check that the simulation dump, once registered on a TAutomation, exposes the
 * calendar, player and task state as JSON, and that scripted `set` lines change that state. Each
 * test adds the starting content, initialises the player, and registers the dump on a fresh
 * automation before reading or setting anything. The tests cover plain fields, inventory counts
 * and outfits, figures with derived levels, and malformed, unknown or disallowed sets, which must
 * return an error and leave the state untouched.
 */
#include "SimDump.h"

#include "GameTime.h"
#include "PassTheTime.h"

#include "Automation.h"

#include "SimTestSupport.h"

#include <utility>
#include <vector>

// An empty fixture that only gives these tests a name of their own over SimTest.
class SimDumpTest : public SimTest {};

TEST_F(SimDumpTest, SectionsCarryTheCalendarPlayerAndTasks) {
    AddStartingContent();
    Player->Init(0);
    Player->Item("Token - C Grade")->count = 4;
    Player->tasks->at("Lost Cat Poster")->Activate(TTask::CURRENT);
    Player->money = 321;
    // The state is set before PassTheTime(0, 1), and the dump taken afterwards must still show it,
    // together with calendar day 1 and turn 1.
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
    // The endings list is expected to hold 16 entries for a freshly initialised player.
    EXPECT_EQ(dump["Player"]["endingsviewed"].size(), 16u);
    EXPECT_EQ(dump["Player"]["inventory"]["Token - C Grade"], 4);
    EXPECT_EQ(dump["Player"]["inventory"]["New to Park"], 1);
    EXPECT_FALSE(dump["Player"]["inventory"].contains("Token - A Grade"));
    EXPECT_EQ(dump["Tasks"]["tasks"]["Lost Cat Poster"]["isworkingon"], 1);
    EXPECT_EQ(dump["Tasks"]["offeredbasictasks"]["Help me Draw my Comic!"]["acceptable"], 1);
    // The task made current is expected to be absent from the offered basic tasks, leaving exactly
    // one offered.
    EXPECT_FALSE(dump["Tasks"]["offeredbasictasks"].contains("Lost Cat Poster"));
    EXPECT_EQ(dump["Tasks"]["totalofferedbasictasks"], 1);
    EXPECT_EQ(dump["Tasks"]["personaltasks"].size(), 29u);

    std::string reason;
    // Expect compares a dotted dump path against a string value, and on failure fills reason with
    // the explanation that is printed.
    EXPECT_TRUE(TAutomation::Expect(dump, "Player.money", "==", "321", reason)) << reason;
}

namespace {

// Runs one `set` line through a script; the error text when it fails.
std::string RunSet(TAutomation& automation, const std::string& line) {
    // A line that does not parse returns the load error; otherwise BeforeFrame runs it, and a
    // runtime failure is read from Failed and Error. An empty string means the set succeeded.
    std::string error;
    if (!automation.Load(line + "\n", error)) return error;
    automation.BeforeFrame();
    return automation.Failed() ? automation.Error() : std::string();
}

} // namespace

TEST_F(SimDumpTest, SetChangesWhatTheDumpShows) {
    AddStartingContent();
    Player->Init(0);
    TAutomation automation;
    RegisterSimDump(automation);
    // Sets must be allowed before any of these lines run; the last test shows them refused once
    // this is switched off.
    automation.AllowStateChanges(true);
    struct Case {
        const char* line;
        const char* path;
        nlohmann::json want;
    };
    // The read path can differ from the set line: an item count is set through a quoted ".count"
    // path, which keeps its spaces, but is read at the item name.
    const Case cases[] = {
        {"set Player.money 2000", "Player.money", 2000},
        {"set Player.money -75", "Player.money", -75},
        {"set Player.lastdress Work Clothes", "Player.lastdress", "Work Clothes"},
        {"set Player.avatarname Ana Lu", "Player.avatarname", "Ana Lu"},
        {"set Player.has_premium_membership 1", "Player.has_premium_membership", 1},
        {"set Player.sickdays 65535", "Player.sickdays", 65535},
        {"set GameTime.onturn 2", "GameTime.onturn", 2},
        {"set GameTime.dwe 6", "GameTime.dwe", 6},
        {"set \"Player.inventory.Token - C Grade.count\" 3", "Player.inventory.Token - C Grade", 3},
        {"set Player.outfit Pajamas", "Player.outfit", "Pajamas"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunSet(automation, c.line), "") << c.line;
        std::string reason;
        // want.dump() serialises the expected JSON, so 2000 is compared as 2000 and a string keeps
        // its quotes.
        EXPECT_TRUE(TAutomation::Expect(automation.Dump(), c.path, "==", c.want.dump(), reason))
            << c.line << ": " << reason;
    }
    // Setting the outfit to Pajamas must leave lastdress at the Work Clothes value it was given
    // earlier.
    EXPECT_EQ(Player->lastdress, "Work Clothes") << "dressing for a set remembers the last dress";
    // The weekday name is looked up in GameTime->dayofweek at index 6, the dwe value set above.
    EXPECT_EQ(automation.Dump()["GameTime"]["dayofweek"], GameTime->dayofweek[6]);
}

// A figure set by a script brings what the game derives from it along, so
// a fixture is never a state the game could not be in.
TEST_F(SimDumpTest, SetRecomputesWhatFollowsFromAFigure) {
    AddStartingContent();
    Player->Init(0);
    TAutomation automation;
    RegisterSimDump(automation);
    automation.AllowStateChanges(true);
    struct Case {
        const char* line;
        std::vector<std::pair<const char*, int>> want;
    };
    // Each case lists only the derived fields to check; for example, a technical skill of 350
    // gives level 3, while 90 gives level 1.
    const Case cases[] = {
        {"set Player.technicalskill 350", {{"level", 3}, {"baseprogress", 350}}},
        {"set Player.technicalskill 90", {{"level", 1}, {"baseprogress", 90}}},
        {"set Player.socialskill 47", {{"socialLevel", 4}, {"socialskill", 47}}},
        // Below ten the game raises the figure to ten, level 1.
        {"set Player.socialskill 3", {{"socialLevel", 1}, {"socialskill", 10}}},
        {"set Player.renown 83", {{"renownlevel", 8}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunSet(automation, c.line), "") << c.line;
        const auto player = automation.Dump()["Player"];
        for (const auto& [field, value] : c.want)
            EXPECT_EQ(player[field], value) << c.line << ": " << field;
    }
}

TEST_F(SimDumpTest, SetRefusesWhatItCannotDoAndChangesNothing) {
    AddStartingContent();
    Player->Init(0);
    TAutomation automation;
    RegisterSimDump(automation);
    automation.AllowStateChanges(true);
    const std::pair<const char*, const char*> cases[] = {
        {"set Player.money lots", "takes a whole number"},
        {"set Player.money 2147483648", "takes a whole number"},
        {"set Player.money 12abc", "takes a whole number"},
        {"set Player.sickdays 65536", "takes a whole number"},
        {"set Player.seenopening -1", "takes a whole number"},
        {"set Player.nosuchfield 1", "no field nosuchfield"},
        {"set \"Player.inventory.Moon Rock.count\" 1", "no item named 'Moon Rock'"},
        {"set Player.inventory.Token - C Grade.count 1", "items are set as"},
        {"set \"Player.inventory.Token - C Grade.count\" -2", "an item count"},
        {"set Player.inventory.Token", "items are set as"},
        {"set Player.outfit Ball Gown Of Stars", "no dress named"},
        {"set Weather.rain 1", "nothing can be set at Weather.rain"},
        {"set money 5", "nothing can be set at money"},
    };
    // Only a substring of the error is matched, so the surrounding wording may change.
    for (const auto& [line, expected] : cases) {
        const std::string error = RunSet(automation, line);
        EXPECT_NE(error.find(expected), std::string::npos) << line << " -> " << error;
    }
    // 2147483648 is one more than the largest 32-bit int, and 65536 is one more than the 65535
    // accepted earlier. Every set was refused, so money and sickdays keep their initial zero.
    EXPECT_EQ(Player->money, 0);
    EXPECT_EQ(Player->sickdays, 0);

    // With state changes turned off, both set and goto are refused with the same message.
    automation.AllowStateChanges(false);
    EXPECT_NE(RunSet(automation, "set Player.money 5").find("headless runs only"),
              std::string::npos);
    EXPECT_NE(RunSet(automation, "goto main").find("headless runs only"), std::string::npos);
    EXPECT_EQ(Player->money, 0);
}
