/*
 * Provides a gtest base fixture that clears the global content and simulation state before and
 * after every test, plus static helpers that register item and task definitions in the global
 * maps. AddItemDefinition stores a new item in itemmap under its name, and AddDressItem builds on
 * it with the description and stat layout that the wardrobe code reads. MakeTask builds a task
 * that belongs to no map and derives its turn count from its days. AddDefinition also files that
 * task in the map it is given. AddStartingContent registers every name a new game looks up, so
 * derived fixtures call it before Player->Init.
 */
#pragma once

#include "Player.h"
#include "SimData.h"
#include "SimLog.h"
#include "TaskOffers.h"

#include "ContentData.h"
#include "ItmFile.h"
#include "TaskFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Every simulation test starts from empty content and fresh simulation
// objects; the helpers add just the records a test needs.
class SimTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetContent();
        ResetSim();
    }
    // Resetting again afterwards drops whatever a test left in the global maps before the next
    // test starts.
    void TearDown() override {
        ResetContent();
        ResetSim();
    }

    static std::shared_ptr<TItem> AddItemDefinition(const std::string& name, int32_t count = 0) {
        auto item = std::make_shared<TItem>();
        item->name = name;
        item->count = count;
        (*itemmap)[name] = item;
        return item;
    }

    static std::shared_ptr<TItem> AddDressItem(const std::string& name, int social) {
        auto item = AddItemDefinition(name);
        item->itemtype = TItem::MISC;
        item->description = {"avatar04_Type", "costume04_", "A light dress.&", "Cool."};
        // Per the wardrobe tests, the Stat slots in order feed the social, endurance, health,
        // stress, renown and inspiration bonuses.
        item->Stat = {social, 1, 2, -3, 4, 6, 0, 0, 0, 0};
        return item;
    }

    static std::shared_ptr<TTask> MakeTask(const std::string& name, float hitpoints, uint16_t days,
                                           uint16_t chance = 100) {
        auto task = std::make_shared<TTask>();
        task->name = name;
        task->hitpoints = hitpoints;
        task->daystocomplete = days;
        // turnstocomplete is derived once, here. A test that later changes daystocomplete leaves
        // it as it was.
        task->turnstocomplete = TurnsForDays(days);
        task->chance_of_generation = chance;
        return task;
    }

    static std::shared_ptr<TTask> AddDefinition(const std::shared_ptr<TTaskMap>& map,
                                                const std::string& name, float hitpoints = 30,
                                                uint16_t days = 3, uint16_t chance = 100) {
        auto task = MakeTask(name, hitpoints, days, chance);
        (*map)[name] = task;
        return task;
    }

    // The items and projects a new game names, so Init finds them all.
    static void AddStartingContent() {
        for (const char* name :
             {"New to Park", "Standard Park Description", "New to Library", "Library Travel First",
              "New to Museum", "New to Gallery", "Token - A Grade", "Token - B Grade",
              "Token - C Grade", "Token - Crafts"})
            AddItemDefinition(name);
        // Dress items with a social bonus of 5, which the wardrobe can turn into sets of three
        // dresses.
        for (const char* name :
             {"Sun Dress", "Floral Dress", "Kimono Dress", "Mod Dress", "Ruffle Dress"})
            AddDressItem(name, 5);
        // Personal projects with 200 points and 0 days.
        for (const char* name :
             {"New Look: Basic Sun Dress", "New Look: Embroidered Sun Dress",
              "New Look: Wearable Art", "New Look: Japanese Gown", "Make My Own Comic Book",
              "Writing a Book", "Paint My Masterpiece!", "Paint My Masterpiece?",
              "Justin's Request"})
            AddDefinition(personaltaskmap, name, 200, 0);
        // Issues 2 to 6 of each of the four series, so 4 × 5 = 20 projects of 150 points.
        for (const char* series :
             {"A Rose Named Daisy", "Call Me Ninja", "Wickershams", "Yours Sincerely"})
            for (int i = 2; i <= 6; ++i)
                AddDefinition(personaltaskmap,
                              std::string(series) + " #" + std::to_string(i) + " of 6", 150, 0);
        // One job per job map. The two basic jobs have the default chance of 100, so they appear
        // in every basic offer list.
        AddDefinition(basictaskmap, "Help me Draw my Comic!", 30, 4);
        AddDefinition(basictaskmap, "Lost Cat Poster", 8, 2);
        AddDefinition(premiumtaskmap, "Cool Motorcycle Decal Concept", 80, 6);
        AddDefinition(protaskmap, "Anniversary Gift Commission", 220, 12);
    }
};
