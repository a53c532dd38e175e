/*
 * Resets items, tasks and dialogs, then clears the content log.
 */
#include "ContentData.h"

#include "ContentLog.h"
#include "DialogDirectory.h"
#include "ItmFile.h"
#include "TaskFile.h"

void ResetContent() {
    ResetItems();
    ResetTasks();
    ResetDialogs();
    ContentLog.Clear();
}
