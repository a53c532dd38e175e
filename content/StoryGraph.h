#pragma once

#include "DifFile.h"
#include "Task.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// What the pack checker knows of the content, for the story analysis.
struct TStoryContent {
    // Every item with its largest count.
    std::map<std::string, int32_t> maxcount;
    // The job listings (basic, premium, professional) and the personal projects.
    std::vector<std::shared_ptr<TTask>> listed;
    std::vector<std::shared_ptr<TTask>> personal;
    // Every page by name.
    std::map<std::string, std::shared_ptr<TDIF_File>> pages;
    // The entry pages of each place, picked by their requirements in name
    // order; the phone's calls are picked at random among those that qualify.
    struct TDirectory {
        std::string place;
        std::vector<std::string> entries;
        bool scanned = true;
    };
    std::vector<TDirectory> directories;
};

// The story graph of the content: which counts of each item play can reach
// (entry pages whose requirements can be met, the pages they lead to under
// the conditions on the way, the items those pages and the commands in
// them give and take, the projects and jobs those items open), and from
// that, which entry pages can ever be entered and which of the sixteen
// endings can be chosen. Items are followed one at a time, so two
// requirements on different items are taken to be met together whenever
// each can be met; the check finds what can never happen, not every
// combination that cannot.
class TStoryGraph {
public:
    explicit TStoryGraph(const TStoryContent& content);

    // The counts of an item that play can reach.
    const std::vector<int32_t>& Counts(const std::string& item) const;

    // Appends one line per problem (an entry page that can never be
    // entered, one that an earlier page of its place always takes first,
    // an ending that cannot be chosen, naming the first missing link) and
    // a summary of the entry pages and endings. Returns the problem count.
    int Report(std::string& report) const;

private:
    struct TConstraint {
        // Item requirements, each a stored value (at least, exactly from
        // 1000, at most when negative).
        std::vector<std::pair<std::string, int32_t>> items;
    };
    struct TEffect {
        std::string item;
        int32_t amount = 0;
        bool all = false;
    };

    void Solve();
    bool Satisfiable(const TConstraint& c, std::string* why) const;
    bool Possible(const std::string& item, const std::vector<int32_t>& rules) const;
    void Walk(const std::string& entry, const TConstraint& start);
    std::vector<TEffect> Effects(const TDIF_File& page) const;
    bool Apply(const std::string& item, const std::vector<int32_t>& rules, int32_t amount,
               bool all);
    void OpenTask(const std::string& name);
    std::string Describe(const std::string& item) const;
    std::string Blocker(const std::string& item, int32_t rule, int depth) const;
    bool Leads(const std::string& entry, const std::string& target) const;

    const TStoryContent& content_;
    std::map<std::string, std::vector<int32_t>> counts_;
    std::map<std::string, bool> openTasks_;
    // Each page reached, with the conditions under which it is shown.
    std::map<std::string, std::vector<TConstraint>> reached_;
    std::map<std::string, bool> entryLive_;
};

// A stored requirement r holds for value: at least r for 0-999, exactly
// r - 1000 from 1000, at most -r when negative.
bool StoryRequirementHolds(int32_t value, int32_t r);
