#pragma once

#include "Task.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

using TTaskMap = std::map<std::string, std::shared_ptr<TTask>>;

// Bias constants of the task file, one per biased field (the ten qualifying
// statistics share one). Stored values are the true value plus the constant,
// wrapping as unsigned in the field's width.
constexpr int32_t TSK_QUALIFYING_BIAS = 0x03E8;
constexpr uint16_t TSK_CHANCE_BIAS = 0x1F40;
constexpr int32_t TSK_HITPOINTS_BIAS = 0x2B67;
constexpr int32_t TSK_COST_BIAS = 0x4E20;
constexpr uint16_t TSK_DAYS_BIAS = 0x0BB8;
constexpr int32_t TSK_REWARDMONEY_BIAS = 0x7530;
constexpr int32_t TSK_ACCEPTCHANCE_BIAS = 0x0D05;

// Records are counted in 16 bits: a file holds at most this many.
constexpr int32_t TSK_MAX_RECORDS = 65535;

// The four task files of the game in the resource store.
inline const std::string TSK_BASIC_PATH = "incbin::Data/tsk files/PelmoraBasicTasks.tsk";
inline const std::string TSK_PREMIUM_PATH = "incbin::Data/tsk files/PelmoraPremiumTasks.tsk";
inline const std::string TSK_PRO_PATH = "incbin::Data/tsk files/PelmoraProfessionalTasks.tsk";
inline const std::string TSK_PERSONAL_PATH = "incbin::Data/tsk files/PelmoraPersonalTasks.tsk";

// One record of a task file exactly as stored. hitpoints is stored as a
// whole number, which a float cannot hold exactly above 2^24, so the exact
// form keeps it beside the record.
struct TTskEntry {
    std::shared_ptr<TTask> task;
    int32_t hitpoints = 0;
};

// A task file exactly as stored, for the pack tool: the declared count, the
// complete records in file order (repeated names kept, names not reduced)
// and the bytes after the last complete record.
struct TTskDocument {
    // False for a file too short to hold the count.
    bool hasCount = true;
    int32_t count = 0;
    std::vector<TTskEntry> records;
    std::string trailing;
};

// The task file loader: the records read by the last load and the path.
class TTSK_File {
public:
    int32_t total_tasks = 0;
    std::string task_addy;

    // Reads a task file's bytes into map: at most 65,535 records, none for
    // a count of 0 or less; records that start past the end of the data
    // (a count larger than the records) are empty records under the empty
    // key. Returns 0, or -1 when the data ends inside the count or inside a
    // record (a cut or damaged file; map then holds the records before).
    int ReadTskBytes(const std::string& bytes, TTaskMap& map);
    // Makes a new, empty global taskmap and fills it from task_addy. A
    // missing file or one ReadTskBytes refuses is fatal: "Error loading
    // file " + task_addy (the map is left empty). Returns 0 or -1.
    int LoadTskFile();
    // Writes the global taskmap to a host file (task_addy unless path is
    // given). Returns 0, or -1 with error "Failed to create .tsk file.".
    int SaveTskFile(const std::string& path = "", std::string* error = nullptr);
};

// The bytes of a task file holding every record of map in key order; the
// count written is the number of records written. -1 when a text is too
// long for the format.
int WriteTskBytes(const TTaskMap& map, std::string& bytes);

// The exact form of a task file (see TTskDocument). Returns 0.
int ReadTskDocument(const std::string& bytes, TTskDocument& doc);
// -1 when a text is too long for the format.
int WriteTskDocument(const TTskDocument& doc, std::string& bytes);

// The loader, the map it fills, and the four task lists.
extern std::shared_ptr<TTSK_File> TaskFile;
extern std::shared_ptr<TTaskMap> taskmap;
extern std::shared_ptr<TTaskMap> basictaskmap;
extern std::shared_ptr<TTaskMap> premiumtaskmap;
extern std::shared_ptr<TTaskMap> protaskmap;
extern std::shared_ptr<TTaskMap> personaltaskmap;

// The load sequence of the four task files: basic, premium, professional,
// personal, each into its own map; the personal records get jobclass
// PERSONAL; afterwards taskmap and basictaskmap are the same map. step (when
// given) runs after each file, and once more after the professional one, so
// a loading bar can follow. Returns 0 or -1 (after the fatal error of the
// file that failed).
int LoadTaskFiles(void (*step)() = nullptr);

// Empty maps and a fresh loader.
void ResetTasks();
