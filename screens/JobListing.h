#pragma once

#include "PlayerChanges.h"
#include "TaskFile.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TActionDialog;
class TCounter;
class TGameObject;
class TGameSound;

// The job listing's own state inside its action dialog: the open tab and
// its copy of the offered list, the difficulty colour, and a membership
// purchase on its way (confirm, seven blinks of processing, complete or
// error).
struct TJobListing {
    static constexpr int BASIC = 0;
    static constexpr int PREMIUM = 1;
    static constexpr int PRO = 2;
    static constexpr int HIDE_JOBS = 3;
    static constexpr int32_t PREMIUM_PRICE = PREMIUM_MEMBERSHIP_PRICE;
    static constexpr int32_t PRO_PRICE = PROFESSIONAL_MEMBERSHIP_PRICE;
    // Length of one blink of the please-wait picture, and their number.
    static constexpr int PROCESSING_BLINK_MS = 600;
    static constexpr int PROCESSING_BLINKS = 7;

    std::shared_ptr<TTaskMap> offeredtasks;
    int16_t joblisttype = BASIC;
    uint8_t clickedbasictab = 1, clickedpremiumtab = 0, clickedprotab = 0;
    uint8_t nojobs = 0;
    int16_t jr = 237, jg = 234, jb = 215;
    int16_t ontick = 0, totalticks = 0;
    // The membership whose purchase was confirmed (PREMIUM or PRO), kept
    // apart from the tab shown so the price cannot follow a tab change.
    int16_t purchase = HIDE_JOBS;
    uint8_t moneychange = 0;
    std::shared_ptr<TCounter> supportanimation;
    std::shared_ptr<TGameObject> supportimage, PremiumLock, ProLock;
    std::shared_ptr<TGameSound> processingsound, soundofsuccess, soundoffailure;
    std::string result; // "", "complete" or "error", for the dump
};

// Switches the listing to a tab (TJobListing::BASIC, PREMIUM or PRO).
void SwitchJobTab(TActionDialog& dialog, int tab);
// The colour of the difficulty words.
void SetJobDifficultyColor(TJobListing& listing, const std::string& words);
// The listing's state for the dump.
nlohmann::json JobListingDump(const TActionDialog& dialog);
