/*
 * Works out which counts each item can reach in play, and from that which entry pages and endings
 * can never be had. The constructor seeds counts_ and runs Solve, a fixed-point loop. Each round
 * walks the links from every entry page under the item conditions gathered on the way, applies the
 * item changes of every reached page and of available jobs and projects, and opens projects, until
 * a round changes nothing. Possible, Satisfiable, Blocker and Report then read counts_, reached_
 * and openTasks_ and turn the results into a text report.
 */
#include "StoryGraph.h"

#include "EntryPage.h"
#include "PageCommand.h"
#include "ResourceName.h"
#include "StoryRules.h"

#include <algorithm>
#include <set>

namespace {

// Counts above this are not followed: every counter of the story stays
// far below it, and it bounds the search.
constexpr int32_t COUNT_LIMIT = 2000;
// A page reached under more distinct conditions than this keeps the first.
constexpr std::size_t CONSTRAINTS_PER_PAGE = 8;

// The pages "&RANDIF" commands of a text may lead to.
std::vector<std::string> RandomTargets(const std::string& text) {
    // Collects the follow-up names of every RandIf token in order; duplicates are kept, since Walk
    // and Leads skip pages they have already seen.
    std::vector<std::string> names;
    for (const auto& command : ReadPageCommands(text)) {
        if (command.kind == TPageCommandKind::RandIf)
            names.insert(names.end(), command.pages.begin(), command.pages.end());
    }
    return names;
}

// Every text of a page that commands may sit in: its lines and options.
std::vector<std::string> Texts(const TDIF_File& page) {
    // Speaker lines come first, then slots 0 and 1 of each of the four options; slot 2 holds the
    // option's link, which the walks read separately.
    std::vector<std::string> texts(page.Speakers_Lines.begin(), page.Speakers_Lines.end());
    for (int k = 0; k < 4; ++k) {
        texts.push_back(page.Selection(k)[0]);
        texts.push_back(page.Selection(k)[1]);
    }
    return texts;
}

// Strips any folder and a trailing ".dif" (case-sensitive), so that a link can be looked up among
// the pages: "maps/Intro.dif" gives "Intro". A bare ".dif" is kept whole.
std::string PageName(const std::string& link) {
    std::string file = TResourceName::FilePart(link);
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".dif") == 0)
        file.resize(file.size() - 4);
    return file;
}

// Words for an encoded requirement, as StoryRequirementHolds tests it: -5 gives "at most 5", 1006
// gives "exactly 6", 3 gives "at least 3".
std::string Rule(int32_t r) {
    if (r < 0) return "at most " + std::to_string(-r);
    if (r >= 1000) return "exactly " + std::to_string(r - 1000);
    return "at least " + std::to_string(r);
}

// One ending: its first page and the item conditions of the choice, as
// alternatives of conjunctions (stored requirement values).
struct TEnding {
    // Name of the ending's first page; Report calls the ending unreachable when content has no
    // page of that name.
    const char* page;
    // Each inner list is one way to the ending, and all of its (item, rule) pairs must hold; the
    // ending is reachable when any one way holds.
    std::vector<std::vector<std::pair<const char*, int32_t>>> ways;
};

constexpr const char* ALAN = "Play Perfect Ending - Alan";
constexpr const char* JUSTIN = "Play Perfect Ending - Justin";
constexpr const char* MELODY = "Play Perfect Ending - Melody";
constexpr const char* G = "New to Gallery";
constexpr const char* N = "Comic - NAMED";
constexpr const char* J = "Justin - Friendship";
constexpr const char* S = "Player_Story";
// Exactly 0 in the requirement encoding (1000 + 0); ONE below is exactly 1.
constexpr int32_t NONE = 1000;
constexpr int32_t ONE = 1001;

// The ending choice of a won game, first rule first: the three perfect
// endings, then by the gallery stage G, the named comic N, the friendship
// with Justin J and her own story S. A later ending also needs the
// perfect-ending items the earlier rules test to be absent.
std::vector<TEnding> Endings() {
    using W = std::vector<std::pair<const char*, int32_t>>;
    // Prefixes a way with the three perfect-ending items at exactly 0, the condition every later
    // ending adds.
    auto plain = [](W w) {
        w.insert(w.begin(), {{ALAN, NONE}, {JUSTIN, NONE}, {MELODY, NONE}});
        return w;
    };
    // Two rules on one item bound it from both sides: {G, 4} with {G, -5} means G is 4 or 5, and
    // {G, 1006} means exactly 6.
    return {
        {"Ending_Allen01", {{{ALAN, 1}}}},
        {"Ending_Justin01", {{{ALAN, NONE}, {JUSTIN, 1}}}},
        {"Ending_Melody01", {{{ALAN, NONE}, {JUSTIN, NONE}, {MELODY, 1}}}},
        {"Ending_Dressmaker01",
         {plain({{G, 7},
                 {N, 1},
                 {J, 1},
                 {"Sun Dress", 1},
                 {"Floral Dress", 1},
                 {"Kimono Dress", 1},
                 {"Mod Dress", 1}})}},
        {"Ending_Generic11", {plain({{G, 7}, {N, 1}, {J, 1}})}},
        {"Ending_Generic06", {plain({{G, 4}, {G, -5}, {N, 1}, {J, NONE}})}},
        {"Ending_Generic07", {plain({{G, 6}, {N, 1}, {J, NONE}})}},
        {"Ending_Generic08", {plain({{G, 4}, {G, -5}, {N, NONE}, {J, ONE}})}},
        {"Ending_Generic09", {plain({{G, 6}, {N, NONE}, {J, ONE}})}},
        {"Ending_Generic04",
         {plain({{G, 4}, {G, -5}, {N, NONE}, {J, NONE}}), plain({{G, 4}, {G, -5}, {N, 1}, {J, 1}}),
          plain({{G, 4}, {G, -5}, {N, NONE}, {J, 2}})}},
        {"Ending_Generic05",
         {plain({{G, 6}, {N, NONE}, {J, NONE}}), plain({{G, 1006}, {N, 1}, {J, 1}}),
          plain({{G, 6}, {N, NONE}, {J, 2}})}},
        {"Ending_Generic10", {plain({{G, -3}, {J, ONE}, {N, ONE}})}},
        {"Ending_Generic12", {plain({{G, -3}, {J, ONE}, {N, NONE}, {S, 2}})}},
        {"Ending_Generic03", {plain({{G, -3}, {J, ONE}, {N, NONE}, {S, -1}})}},
        {"Ending_Generic02",
         {plain({{G, -3}, {J, NONE}, {N, ONE}}), plain({{G, -3}, {J, 2}, {N, ONE}})}},
        {"Ending_Generic01",
         {plain({{G, -3}, {J, NONE}, {N, NONE}}), plain({{G, -3}, {J, 2}, {N, NONE}}),
          plain({{G, -3}, {J, NONE}, {N, 2}}), plain({{G, -3}, {J, 2}, {N, 2}})}},
    };
}

// Whether an earlier entry page's condition on the weekday and time always
// holds when a later one's does, tried over every turn, weekday and weekday
// instance with the rule the game enters places by.
bool TimeCovers(const TDIF_File& first, const TDIF_File& later) {
    // Instances beyond the highest any page names behave alike.
    int32_t maxCount = 6;
    // The +1 tries one instance above each named one, which stands for all higher ones; with a
    // reqDOWI of 9 the loop runs counts 0 to 10.
    maxCount = std::max<int32_t>(maxCount, first.reqDOWI + 1);
    maxCount = std::max<int32_t>(maxCount, later.reqDOWI + 1);
    for (int32_t turn = 0; turn < 3; ++turn) {
        for (int32_t day = 0; day < 7; ++day) {
            for (int32_t count = 0; count <= maxCount; ++count) {
                // A single turn, weekday and instance where the later page qualifies and the
                // earlier one does not disproves covering.
                if (EntryTimeQualifies(later, turn, day, count) &&
                    !EntryTimeQualifies(first, turn, day, count))
                    return false;
            }
        }
    }
    return true;
}

} // namespace

// Requirement values carry their comparison: a negative r means value <= -r, 1000 and up means
// value == r - 1000, anything else means value >= r. So 0 holds for any nonnegative count, and -5
// accepts 3.
bool StoryRequirementHolds(int32_t value, int32_t r) {
    if (r < 0) return value <= -r;
    if (r >= 1000) return value == r - 1000;
    return value >= r;
}

// Only items with a maxcount entry get counts. Each starts at {0}, and a starting item also at 1.
// Starting items without maxcount stay unknown, so every Possible on them fails.
TStoryGraph::TStoryGraph(const TStoryContent& content) : content_(content) {
    for (const auto& [name, max] : content_.maxcount) counts_[name] = {0};
    for (const char* name : STARTING_ITEMS) {
        if (counts_.count(name)) counts_[name] = {0, 1};
    }
    Solve();
}

// Returns the sorted reachable counts of an item. An unknown item gets the static empty list, so
// the reference stays valid and Possible on it is false.
const std::vector<int32_t>& TStoryGraph::Counts(const std::string& item) const {
    static const std::vector<int32_t> none;
    const auto it = counts_.find(item);
    return it == counts_.end() ? none : it->second;
}

// True when one reachable count meets all the rules at once: rules {4, -5} over counts {0, 7}
// fail, though each passes alone. Empty rules ask only that the item be known.
bool TStoryGraph::Possible(const std::string& item, const std::vector<int32_t>& rules) const {
    for (int32_t v : Counts(item)) {
        bool all = true;
        for (int32_t r : rules) all = all && StoryRequirementHolds(v, r);
        if (all) return true;
    }
    return false;
}

// Items are checked one by one, each needing a single count that meets all of its own rules; no
// link between items is kept. On failure, why gets the quoted item and its rules, such as "'Key'
// at least 2", and Report reads the name back out of the quotes.
bool TStoryGraph::Satisfiable(const TConstraint& c, std::string* why) const {
    std::map<std::string, std::vector<int32_t>> byItem;
    for (const auto& [item, r] : c.items) byItem[item].push_back(r);
    for (const auto& [item, rules] : byItem) {
        if (!Possible(item, rules)) {
            if (why) {
                *why = "'" + item + "'";
                for (int32_t r : rules) *why += " " + Rule(r);
            }
            return false;
        }
    }
    return true;
}

// Lists a page's item changes as (item, amount, all). AddItem adds its amount; SubItem subtracts
// it, or with ALL gives amount 0 and sets the all flag.
std::vector<TStoryGraph::TEffect> TStoryGraph::Effects(const TDIF_File& page) const {
    std::vector<TEffect> effects;
    // Each command as the dialog screen runs it: once per line, with the
    // amount it reads.
    for (const auto& text : Texts(page)) {
        for (const auto& c : ReadPageCommands(text)) {
            if (c.kind == TPageCommandKind::AddItem)
                effects.push_back({c.name, c.amount, false});
            else if (c.kind == TPageCommandKind::SubItem)
                effects.push_back({c.name, c.all ? 0 : -c.amount, c.all});
        }
    }
    // The rewards are granted when the conversation ends on this page.
    if (page.pagetype == TDIF_File::FINAL) {
        // Only reward slots with a name and a nonzero bonus count, and the bonus may be negative.
        for (int k = 0; k < TDIF_File::SLOTS; ++k) {
            if (!page.rewarditem[k].empty() && page.rewarditembonus[k] != 0)
                effects.push_back({page.rewarditem[k], page.rewarditembonus[k], false});
        }
    }
    return effects;
}

// Closes the item's count set under one change. Every count that meets rules (those the reaching
// path set on this item) yields v + amount clamped to 0..cap, or 0 for all, and each new count is
// fed back in. From {0} with amount 2 and cap 5 this gives 0, 2, 4, 5. Returns whether the set
// grew; items without a count list are ignored.
bool TStoryGraph::Apply(const std::string& item, const std::vector<int32_t>& rules, int32_t amount,
                        bool all) {
    auto it = counts_.find(item);
    if (it == counts_.end()) return false;
    const auto max = content_.maxcount.find(item);
    const int32_t cap =
        std::min(max == content_.maxcount.end() ? COUNT_LIMIT : max->second, COUNT_LIMIT);
    std::set<int32_t> values(it->second.begin(), it->second.end());
    bool grew = false;
    // Repeating the visit repeats the change, as long as the page still
    // qualifies.
    std::vector<int32_t> work(values.begin(), values.end());
    while (!work.empty()) {
        const int32_t v = work.back();
        work.pop_back();
        bool ok = true;
        for (int32_t r : rules) ok = ok && StoryRequirementHolds(v, r);
        if (!ok) continue;
        // max(cap, 0) keeps the clamp range valid when maxcount is negative. Results stay within
        // 0..cap, so the loop ends.
        const int32_t next = all ? 0 : std::clamp(v + amount, 0, std::max(cap, 0));
        if (values.insert(next).second) {
            grew = true;
            work.push_back(next);
        }
    }
    // The set leaves the list sorted and free of duplicates, which Describe and Blocker's use of
    // back() rely on.
    if (grew) it->second.assign(values.begin(), values.end());
    return grew;
}

// emplace leaves a task that is already open as it is.
void TStoryGraph::OpenTask(const std::string& name) {
    openTasks_.emplace(name, true);
}

// Depth-first from entry, carrying the item conditions met along the way. Within one walk, a page
// is expanded only for the first constraint it is popped with, and paths that current counts
// cannot satisfy are cut. Up to CONSTRAINTS_PER_PAGE constraints per page are kept across all the
// walks of a round.
void TStoryGraph::Walk(const std::string& entry, const TConstraint& start) {
    std::vector<std::pair<std::string, TConstraint>> todo{{entry, start}};
    std::set<std::string> seen;
    while (!todo.empty()) {
        auto [name, c] = todo.back();
        todo.pop_back();
        if (!seen.insert(name).second) continue;
        const auto it = content_.pages.find(name);
        if (it == content_.pages.end() || !it->second) continue;
        if (!Satisfiable(c, nullptr)) continue;
        auto& list = reached_[name];
        if (list.size() < CONSTRAINTS_PER_PAGE) list.push_back(c);
        const TDIF_File& p = *it->second;
        for (int k = 0; k < 4; ++k) {
            const std::string& link = p.Selection(k)[2];
            // A conditional link splits: the if target gets the option's ifitem rules added, and
            // the else target keeps the current ones. The plain link is followed only when the
            // option has no iflink.
            if (!p.iflink[k].empty()) {
                TConstraint then = c;
                for (int s = 0; s < TDIF_File::BLOCK_SLOTS; ++s) {
                    if (!p.ifitem[k][s].empty())
                        then.items.emplace_back(p.ifitem[k][s], p.ifitemamount[k][s]);
                }
                todo.emplace_back(PageName(p.iflink[k]), then);
                if (!p.elselink[k].empty()) todo.emplace_back(PageName(p.elselink[k]), c);
            } else if (!link.empty()) {
                todo.emplace_back(PageName(link), c);
            }
        }
        for (const auto& text : Texts(p)) {
            // Random follow-ups inherit the current conditions unchanged.
            for (const auto& target : RandomTargets(text)) todo.emplace_back(target, c);
        }
    }
}

// Counts only grow, bounded by their cap, and tasks only open, so the loop ends once a full round
// adds neither.
void TStoryGraph::Solve() {
    for (const char* name : OPEN_PROJECTS) OpenTask(name);
    bool changed = true;
    while (changed) {
        changed = false;
        // reached_ is rebuilt every round, because pages may become satisfiable as counts grow.
        reached_.clear();
        for (const auto& dir : content_.directories) {
            for (const auto& entry : dir.entries) {
                const auto it = content_.pages.find(entry);
                if (it == content_.pages.end() || !it->second) continue;
                TConstraint c;
                const TDIF_File& p = *it->second;
                for (int k = 0; k < TDIF_File::SLOTS; ++k) {
                    if (!p.requirementitem[k].empty())
                        c.items.emplace_back(p.requirementitem[k], p.requirementitembonus[k]);
                }
                // Records whether current counts meet the entry's requirement items. The walk is
                // started either way, and Walk itself drops an unsatisfiable start.
                entryLive_[entry] = Satisfiable(c, nullptr);
                Walk(entry, c);
            }
        }
        // Endings are started by name and can give nothing that matters
        // before the game ends, but their pages count as reached.
        for (const auto& [name, page] : content_.pages) {
            if (name.rfind("Ending_", 0) == 0 && !reached_.count(name)) Walk(name, {});
        }
        for (const auto& [name, constraints] : reached_) {
            const TDIF_File& p = *content_.pages.at(name);
            for (const auto& e : Effects(p)) {
                for (const auto& c : constraints) {
                    std::vector<int32_t> rules;
                    for (const auto& [item, r] : c.items) {
                        if (item == e.item) rules.push_back(r);
                    }
                    // Apply is called first so that it still runs once changed is already true.
                    // The rules are only those the constraint set on this same item, so a page
                    // reached under "'Key' at least 2" adds only to counts of 2 and up.
                    changed = Apply(e.item, rules, e.amount, e.all) || changed;
                }
                if (e.amount > 0) {
                    if (e.item == UNLOCK_BOOK_ITEM) OpenTask(UNLOCK_BOOK_TASK);
                    if (e.item == UNLOCK_MASTERPIECE_ITEM) OpenTask(UNLOCK_MASTERPIECE_TASK);
                    for (const auto& type : COMIC_TYPES) {
                        if (e.item == type.item) OpenTask(std::string(type.series) + " #2 of 6");
                    }
                }
            }
        }
        // Work: listed jobs are always on offer, projects once opened; both
        // need their qualifying item.
        auto work = [&](const TTask& t) {
            // The qualifying item must be able to reach at least 1. Rewards come from the first
            // reward row and apply with no conditions, so repeated work can raise them up to their
            // cap.
            if (!t.qualifying_item.empty() && !Possible(t.qualifying_item, {1})) return;
            for (int k = 0; k < TTask::REWARD_SLOTS; ++k) {
                if (!t.rewarditems[0][k].empty() && t.rewarditemamounts[0][k] != 0)
                    changed =
                        Apply(t.rewarditems[0][k], {}, t.rewarditemamounts[0][k], false) || changed;
            }
            // Opening a new task sets changed, so the next round can work it.
            if (!t.rewardtask[0].empty() && !openTasks_.count(t.rewardtask[0])) {
                OpenTask(t.rewardtask[0]);
                changed = true;
            }
        };
        for (const auto& t : content_.listed) {
            if (t && !t->name.empty()) work(*t);
        }
        for (const auto& t : content_.personal) {
            if (t && openTasks_.count(t->name)) work(*t);
        }
    }
}

// Runs of consecutive counts collapse: {0, 1, 2, 5} gives "0-2, 5". Once the text passes 60
// characters it ends with ", ...".
std::string TStoryGraph::Describe(const std::string& item) const {
    const auto& v = Counts(item);
    if (v.empty()) return "unknown item";
    std::string out;
    // Runs of consecutive counts read as ranges.
    for (std::size_t i = 0; i < v.size();) {
        std::size_t j = i;
        while (j + 1 < v.size() && v[j + 1] == v[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(v[i]);
        if (j > i) out += "-" + std::to_string(v[j]);
        i = j + 1;
        if (out.size() > 60) {
            out += ", ...";
            break;
        }
    }
    return out;
}

// The first place where the story that would change the item stops: a page
// giving the item that is never shown (followed back through the entry
// page's requirement that cannot be met), a page whose conditions can never
// be met, or a project that is never opened.
std::string TStoryGraph::Blocker(const std::string& item, int32_t rule, int depth) const {
    const auto& have = Counts(item);
    const int32_t most = have.empty() ? 0 : have.back();
    const int32_t target = rule >= 1000 ? rule - 1000 : rule;
    // up means the rule needs more than the highest reachable count, so pages that raise the item
    // are sought; otherwise pages that lower it (negative amount or ALL). For rule 1006 with
    // counts up to 3, the target is 6 and up is true.
    const bool up = rule >= 0 && target > most;
    // A reached giver whose constraints are all satisfiable is passed over; the first giver in
    // content_.pages order that is blocked or never reached decides the answer.
    for (const auto& [name, page] : content_.pages) {
        if (!page) continue;
        bool gives = false;
        for (const auto& e : Effects(*page))
            gives = gives || (e.item == item && (up ? e.amount > 0 : e.amount < 0 || e.all));
        if (!gives) continue;
        const auto it = reached_.find(name);
        if (it != reached_.end()) {
            for (const auto& c : it->second) {
                std::string why;
                if (!Satisfiable(c, &why)) return "page '" + name + "' needs " + why;
            }
            continue;
        }
        std::string out = "page '" + name + "', which gives it, is never shown";
        // Which entry page leads there, and what it needs that play never has.
        for (const auto& dir : content_.directories) {
            for (const auto& entry : dir.entries) {
                // Only the first entry that leads there and has a requirement play cannot meet is
                // named. depth limits the chain of explanations to five levels, and req != item
                // stops it from explaining an item by itself.
                if (!Leads(entry, name)) continue;
                const TDIF_File& p = *content_.pages.at(entry);
                for (int k = 0; k < TDIF_File::SLOTS; ++k) {
                    const std::string& req = p.requirementitem[k];
                    if (req.empty() || Possible(req, {p.requirementitembonus[k]})) continue;
                    out += ": entry '" + entry + "' needs '" + req + "' " +
                           Rule(p.requirementitembonus[k]) + " (reachable: " + Describe(req) + ")";
                    if (depth < 4 && req != item)
                        out += "; " + Blocker(req, p.requirementitembonus[k], depth + 1);
                    return out;
                }
            }
        }
        return out;
    }
    // Projects are checked after pages. One whose first reward row gives the item is reported if
    // it is never opened or if it has a qualifying item; an open project without one is skipped.
    for (const auto& t : content_.personal) {
        if (!t) continue;
        for (int k = 0; k < TTask::REWARD_SLOTS; ++k) {
            if (t->rewarditems[0][k] != item) continue;
            if (!openTasks_.count(t->name))
                return "project '" + t->name + "', which gives it, is never opened";
            if (!t->qualifying_item.empty())
                return "project '" + t->name + "' needs '" + t->qualifying_item + "'";
        }
    }
    return "no page, job or project gives it";
}

// Whether the links from an entry page lead to a page, whatever the
// conditions on the way.
bool TStoryGraph::Leads(const std::string& entry, const std::string& target) const {
    // Follows every kind of link and every random target, whatever the conditions; seen stops
    // cycles.
    std::vector<std::string> todo{entry};
    std::set<std::string> seen;
    while (!todo.empty()) {
        const std::string name = todo.back();
        todo.pop_back();
        if (name == target) return true;
        if (!seen.insert(name).second) continue;
        const auto it = content_.pages.find(name);
        if (it == content_.pages.end() || !it->second) continue;
        const TDIF_File& p = *it->second;
        for (int k = 0; k < 4; ++k) {
            for (const std::string* link : {&p.Selection(k)[2], &p.iflink[k], &p.elselink[k]}) {
                if (!link->empty()) todo.push_back(PageName(*link));
            }
        }
        for (const auto& text : Texts(p)) {
            for (const auto& next : RandomTargets(text)) todo.push_back(next);
        }
    }
    return false;
}

// Appends one line per problem plus two summary lines to report, and returns the number of
// problems.
int TStoryGraph::Report(std::string& report) const {
    int problems = 0;
    int entries = 0, live = 0;
    for (const auto& dir : content_.directories) {
        std::vector<std::string> sorted = dir.entries;
        // Entries are checked in name order, and an entry earlier in that order is treated as
        // tried before a later one.
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            const std::string& name = sorted[i];
            const auto it = content_.pages.find(name);
            if (it == content_.pages.end() || !it->second) continue;
            ++entries;
            const TDIF_File& p = *it->second;
            TConstraint c;
            for (int k = 0; k < TDIF_File::SLOTS; ++k) {
                if (!p.requirementitem[k].empty())
                    c.items.emplace_back(p.requirementitem[k], p.requirementitembonus[k]);
            }
            std::string why;
            if (!Satisfiable(c, &why)) {
                // The item name is taken back from between the quotes that Satisfiable wrote into
                // why.
                report += dir.place + ": entry page '" + name + "' can never be entered: " + why +
                          " cannot be reached (reachable: " +
                          Describe(why.substr(1, why.find('\'', 1) - 1)) + ")\n";
                ++problems;
                continue;
            }
            // A page taken first whenever this one qualifies hides it.
            bool hidden = false;
            // Hiding is checked only for scanned directories. An earlier page q hides p when q's
            // time always holds where p's does, q asks no more money, each nonzero stat q asks is
            // the same in p, and q's item rules pass every reachable count that p's own rules
            // allow.
            for (std::size_t e = 0; dir.scanned && e < i && !hidden; ++e) {
                const auto first = content_.pages.find(sorted[e]);
                if (first == content_.pages.end() || !first->second) continue;
                const TDIF_File& q = *first->second;
                if (!TimeCovers(q, p) || q.requirementmoney > p.requirementmoney) continue;
                bool covers = true;
                for (int s = 0; s < 10 && covers; ++s) {
                    if (q.requirementstats[s] != 0 &&
                        q.requirementstats[s] != p.requirementstats[s])
                        covers = false;
                }
                for (int k = 0; k < TDIF_File::SLOTS && covers; ++k) {
                    if (q.requirementitem[k].empty()) continue;
                    // Every reachable count this page allows must pass the earlier one.
                    std::vector<int32_t> rules;
                    for (const auto& [item, r] : c.items) {
                        if (item == q.requirementitem[k]) rules.push_back(r);
                    }
                    // An item p does not constrain leaves rules empty, so every reachable count
                    // must pass q's rule.
                    for (int32_t v : Counts(q.requirementitem[k])) {
                        bool allowed = true;
                        for (int32_t r : rules) allowed = allowed && StoryRequirementHolds(v, r);
                        if (allowed && !StoryRequirementHolds(v, q.requirementitembonus[k]))
                            covers = false;
                    }
                }
                if (covers) {
                    report += dir.place + ": entry page '" + name + "' is never chosen: '" +
                              sorted[e] + "' comes first whenever it qualifies\n";
                    ++problems;
                    hidden = true;
                }
            }
            if (!hidden) ++live;
        }
    }
    report += "entry pages: " + std::to_string(live) + " of " + std::to_string(entries) +
              " can be entered\n";

    int reachable = 0;
    // Endings are tested against the final counts only, not against the pages that lead to them.
    const auto endings = Endings();
    for (const auto& ending : endings) {
        std::string missing;
        bool ok = false;
        // Ways are alternatives: the first way whose items all pass makes the ending reachable;
        // otherwise missing keeps the first way's failure.
        for (const auto& way : ending.ways) {
            std::map<std::string, std::vector<int32_t>> byItem;
            for (const auto& [item, r] : way) byItem[item].push_back(r);
            std::string first;
            for (const auto& [item, rules] : byItem) {
                if (Possible(item, rules)) continue;
                std::string rule;
                for (int32_t r : rules) rule += (rule.empty() ? "" : " and ") + Rule(r);
                // The rule that cannot be met on its own names the link.
                int32_t blocking = rules.front();
                for (int32_t r : rules) {
                    if (!Possible(item, {r})) blocking = r;
                }
                first = "needs '" + item + "' " + rule + " (reachable: " + Describe(item) + "); " +
                        Blocker(item, blocking, 0);
                break;
            }
            if (first.empty()) {
                ok = true;
                break;
            }
            if (missing.empty()) missing = first;
        }
        // A missing first page overrides any result from the counts.
        if (!content_.pages.count(ending.page)) {
            ok = false;
            missing = "its first page is missing";
        }
        if (ok) {
            ++reachable;
            report += "ending " + std::string(ending.page) + ": reachable\n";
        } else {
            report += "ending " + std::string(ending.page) + ": NOT reachable: " + missing + "\n";
            ++problems;
        }
    }
    report += "endings: " + std::to_string(reachable) + " of " + std::to_string(endings.size()) +
              " reachable\n";
    return problems;
}
