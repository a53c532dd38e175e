/*
 * Run-time state of task records: Activate and Deactivate set and clear the flags of the current,
 * pending and personal lists, with Deactivate putting back the deadline that Activate saved. Both
 * copy functions end in the same reset of the fields a copy does not carry.
 */
#include "Task.h"

#include <algorithm>

// Twice the days, held at the top of the 16-bit field instead of wrapping.
uint16_t TurnsForDays(uint16_t days) {
    // Doubled as int, so 40,000 days gives 80,000, which is held at 65,535 instead of wrapping to
    // 14,464.
    return static_cast<uint16_t>(std::min(2 * static_cast<int>(days), 0xFFFF));
}

int TTask::Activate(int kind) {
    switch (kind) {
    case CURRENT:
        isworkingon = 1;
        // Deactivate(CURRENT) restores daystocomplete from this saved value.
        copydaystocomplete = daystocomplete;
        break;
    case PENDING:
        ispending = 1;
        break;
    case PERSONAL:
        active = 1;
        selectable = 1;
        break;
    default:
        break;
    }
    return 0;
}

int TTask::Deactivate(int kind) {
    switch (kind) {
    case CURRENT:
        isworkingon = 0;
        pointstaken = 0;
        daystocomplete = copydaystocomplete;
        turnstocomplete = TurnsForDays(daystocomplete);
        break;
    case PENDING:
        ispending = 0;
        responsewait = 0;
        responsearrivetime = 0;
        moderatorintervened = 0;
        break;
    case PERSONAL:
        selectable = 0;
        break;
    default:
        break;
    }
    return 0;
}

namespace {

// The fields a copy does not carry keep the defaults of a new record.
void ResetUncopiedFields(TTask& copy) {
    // A default record, built once, supplies each reset value.
    static const TTask blank;
    copy.icon_addy = blank.icon_addy;
    copy.rating = blank.rating;
    copy.jobclass = blank.jobclass;
    copy.responseiconname = blank.responseiconname;
    copy.moderatorintervened = blank.moderatorintervened;
    copy.playershortcoming = blank.playershortcoming;
}

} // namespace

std::shared_ptr<TTask> CopyTask(const std::shared_ptr<TTask>& task) {
    if (!task) return nullptr;
    auto copy = std::make_shared<TTask>(*task);
    ResetUncopiedFields(*copy);
    return copy;
}

void CopyTaskInto(TTask& copy, const TTask& task) {
    // Assigning a record to itself is skipped, but the reset still runs.
    if (&copy != &task) copy = task;
    ResetUncopiedFields(copy);
}
