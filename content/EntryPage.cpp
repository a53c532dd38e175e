/*
 * Decides whether the entry pages of a directory can be entered at a given moment.
 * EntryPageQualifies tests the time rules through EntryTimeQualifies, then the year, the money
 * under the chosen rules, each listed item through the context's itemCount callback, and six
 * statistics through Holds. FirstQualifyingPage and QualifyingPages walk a name-ordered map and
 * apply that test to each present page. Nothing is kept between calls: every answer comes only
 * from the page and the TEntryContext passed in.
 */
#include "EntryPage.h"

namespace {

// A stored requirement r holds for value: at least r for 0-999, exactly
// r - 1000 from 1000, at most -r when negative.
bool Holds(int64_t value, int64_t r) {
    // The negative case is tested first, so r = -5 means at most 5. Then r = 1003 means exactly 3,
    // and r = 7 means at least 7. A stored 0 asks for at least 0.
    if (r < 0) return value <= -r;
    if (r >= 1000) return value == r - 1000;
    return value >= r;
}

} // namespace

bool EntryTimeQualifies(const TDIF_File& page, int32_t onturn, int32_t dwe, int32_t weekdayCount) {
    // reqTOD 2 skips the turn test. Only onturn 2 counts as night, so turns 0 and 1 are day turns:
    // reqTOD 0 with onturn 2 fails, and reqTOD 1 with onturn 0 fails.
    if (page.reqTOD != 2) {
        const bool night = onturn == 2;
        if (page.reqTOD == 0 && night) return false;
        if (page.reqTOD == 1 && !night) return false;
        // Any other stored value never matches a turn.
        if (page.reqTOD > 2) return false;
    }
    // reqDOW 7 skips the weekday test entirely.
    if (page.reqDOW != 7) {
        // reqDOWI 1 inverts the test: the page is closed on the stored weekday and open on the
        // other six.
        if (page.reqDOWI == 1) {
            if (dwe == page.reqDOW) return false;
        } else if (dwe != page.reqDOW) {
            return false;
        }
    }
    // This instance test runs even when reqDOW is 7. For example, reqDOWI 3 requires weekdayCount
    // to be exactly 3.
    if (page.reqDOWI != 0 && page.reqDOWI != 1 && weekdayCount != page.reqDOWI) return false;
    return true;
}

bool EntryRenownRange(int32_t n, int32_t& minLevel, int32_t& maxLevel) {
    if (n < 0) return false;
    if (n == 0) {
        minLevel = maxLevel = 0;
        return true;
    }
    // The divisor is the power of ten of the leading digit, counted in
    // integers rather than through a logarithm.
    int32_t divisor = 1;
    while (n / divisor >= 10) divisor *= 10;
    minLevel = n / divisor;
    maxLevel = n - divisor * minLevel;
    return true;
}

bool EntryPageQualifies(const TDIF_File& page, const TEntryContext& ctx, TEntryRules rules) {
    if (!EntryTimeQualifies(page, ctx.onturn, ctx.dwe, ctx.weekdayCount)) return false;
    if (page.reqYOGI != 0 && page.reqYOGI != ctx.year) return false;
    // Under phone rules a positive requirementmoney is an upper limit, and 0 or less sets no
    // limit. Places and the help instead need at least requirementmoney.
    if (rules == TEntryRules::Phone) {
        if (page.requirementmoney > 0 && ctx.money > page.requirementmoney) return false;
    } else if (ctx.money < page.requirementmoney) {
        return false;
    }
    for (int i = 0; i < TDIF_File::SLOTS; ++i) {
        const std::string& name = page.requirementitem[i];
        // An empty name marks an unused slot.
        if (name.empty()) continue;
        const int32_t count = ctx.itemCount ? ctx.itemCount(name) : -1;
        // A missing callback, or an item she has no entry of, closes the page, even when the
        // stored requirement is an "at most" form.
        if (count < 0) return false;
        if (!Holds(count, page.requirementitembonus[i])) return false;
    }
    // Only statistic indices 0, 1, 2, 3, 5 and 7 are tested, and a stored 0 means no requirement.
    for (int s : {0, 1, 2, 3, 5, 7}) {
        const int32_t r = page.requirementstats[s];
        if (r == 0) continue;
        // Under phone rules, renown is compared as a range of renownlevel rather than through
        // stats[7].
        if (s == 7 && rules == TEntryRules::Phone) {
            int32_t lo = 0, hi = 0;
            if (!EntryRenownRange(r, lo, hi)) return false;
            if (ctx.renownlevel < lo || ctx.renownlevel > hi) return false;
            continue;
        }
        if (!Holds(ctx.stats[s], r)) return false;
    }
    return true;
}

std::shared_ptr<TDIF_File>
FirstQualifyingPage(const std::map<std::string, std::shared_ptr<TDIF_File>>& pages,
                    const TEntryContext& ctx, TEntryRules rules) {
    // std::map iterates in key order, so the first qualifying page by name wins.
    for (const auto& [name, page] : pages) {
        if (page && EntryPageQualifies(*page, ctx, rules)) return page;
    }
    return nullptr;
}

std::vector<std::shared_ptr<TDIF_File>>
QualifyingPages(const std::map<std::string, std::shared_ptr<TDIF_File>>& pages,
                const TEntryContext& ctx, TEntryRules rules) {
    std::vector<std::shared_ptr<TDIF_File>> out;
    for (const auto& [name, page] : pages) {
        if (page && EntryPageQualifies(*page, ctx, rules)) out.push_back(page);
    }
    return out;
}
