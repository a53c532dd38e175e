/*
 * Reads and writes the binary task files and loads the game's four task lists. ReadTaskRecord and
 * WriteTaskRecord walk the same field order, taking off or adding each field's bias. ReadTskBytes
 * fills a name-keyed map for play, while ReadTskDocument and WriteTskDocument keep a file as
 * stored for the pack tool. LoadTaskFiles reuses the one global loader, whose LoadTskFile replaces
 * the global taskmap, and copies that map into each list before the next file is read.
 */
#include "TaskFile.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "ContentLog.h"
#include "ResourceName.h"
#include "ErrorReport.h"
#include "Loaders.h"
#include "platform/Store.h"

#include <cmath>
#include <fstream>
#include <limits>

// ResetTasks replaces each of these with a fresh object; LoadTaskFiles fills the four list maps
// through taskmap.
std::shared_ptr<TTSK_File> TaskFile = std::make_shared<TTSK_File>();
std::shared_ptr<TTaskMap> taskmap = std::make_shared<TTaskMap>();
std::shared_ptr<TTaskMap> basictaskmap = std::make_shared<TTaskMap>();
std::shared_ptr<TTaskMap> premiumtaskmap = std::make_shared<TTaskMap>();
std::shared_ptr<TTaskMap> protaskmap = std::make_shared<TTaskMap>();
std::shared_ptr<TTaskMap> personaltaskmap = std::make_shared<TTaskMap>();

namespace {

// One record as stored, biases removed, names not reduced. The stored
// work points come back through hitpoints.
std::shared_ptr<TTask> ReadTaskRecord(TByteReader& in, int32_t& hitpoints) {
    // Fields are read in exactly the order WriteTaskRecord writes them, so a change in one must be
    // made in the other.
    auto t = std::make_shared<TTask>();
    t->name = in.ReadString();
    for (auto& line : t->description) line = in.ReadString();
    t->icon_addy = in.ReadString();
    t->qualifying_item = in.ReadString();
    for (auto& skill : t->qualifying_skills) skill = in.ReadString();
    for (auto& stat : t->qualifying_statistics)
        stat = RemoveBias(in.ReadInt(), TSK_QUALIFYING_BIAS);
    t->chance_of_generation = RemoveBias16(in.ReadShort(), TSK_CHANCE_BIAS);
    // The whole stored number goes back to the caller before it becomes a float, which cannot hold
    // every int32 above 2^24.
    hitpoints = RemoveBias(in.ReadInt(), TSK_HITPOINTS_BIAS);
    t->hitpoints = static_cast<float>(hitpoints);
    t->cost = RemoveBias(in.ReadInt(), TSK_COST_BIAS);
    t->offertype = in.ReadByte();
    t->confirmation = in.ReadByte();
    for (auto& line : t->confirmationdescription) line = in.ReadString();
    t->confirmationyesselection = in.ReadString();
    t->confirmationnoselection = in.ReadString();
    t->confirmrepeatonyes = in.ReadByte();
    t->confirmrepeatonno = in.ReadByte();
    t->daystocomplete = RemoveBias16(in.ReadShort(), TSK_DAYS_BIAS);
    // The saved copy is the deadline Deactivate(CURRENT) restores; neither it nor turnstocomplete
    // is stored in the file.
    t->copydaystocomplete = t->daystocomplete;
    t->turnstocomplete = TurnsForDays(t->daystocomplete);
    for (int r = 0; r < TTask::RESULT_TYPES; ++r) {
        t->resultcharactergraphicaddy[r] = in.ReadString();
        t->resulteventpicaddy[r] = in.ReadString();
        for (auto& line : t->result[r]) line = in.ReadString();
    }
    for (int s = 0; s < TTask::REWARD_SETS; ++s) {
        t->rewardmoney[s] = RemoveBias(in.ReadInt(), TSK_REWARDMONEY_BIAS);
        t->rewardtask[s] = in.ReadString();
        for (int k = 0; k < TTask::REWARD_SLOTS; ++k) {
            t->rewardskills[s][k] = in.ReadString();
            t->rewardskillbonuses[s][k] = in.ReadInt();
            t->rewarditems[s][k] = in.ReadString();
            t->rewarditemamounts[s][k] = in.ReadInt();
            t->rewardstatbonuses[s][k] = in.ReadInt();
        }
    }
    for (auto& stat : t->acceptance_statistics) stat = in.ReadInt();
    t->total_acceptskills = 0;
    for (auto& skill : t->acceptance_skills) {
        skill = in.ReadString();
        // total_acceptskills counts the names that are not empty, so three named skills among the
        // ten give 3; the count is rebuilt here, not stored.
        if (!skill.empty()) ++t->total_acceptskills;
    }
    t->acceptance_chance = RemoveBias(in.ReadInt(), TSK_ACCEPTCHANCE_BIAS);
    return t;
}

// hitpoints is passed apart from t so that the exact stored whole number can be written back
// unchanged.
void WriteTaskRecord(TByteWriter& out, const TTask& t, int32_t hitpoints) {
    out.WriteString(t.name);
    for (const auto& line : t.description) out.WriteString(line);
    out.WriteString(t.icon_addy);
    out.WriteString(t.qualifying_item);
    for (const auto& skill : t.qualifying_skills) out.WriteString(skill);
    for (int32_t stat : t.qualifying_statistics) out.WriteInt(AddBias(stat, TSK_QUALIFYING_BIAS));
    out.WriteShort(AddBias16(t.chance_of_generation, TSK_CHANCE_BIAS));
    out.WriteInt(AddBias(hitpoints, TSK_HITPOINTS_BIAS));
    out.WriteInt(AddBias(t.cost, TSK_COST_BIAS));
    out.WriteByte(t.offertype);
    out.WriteByte(t.confirmation);
    for (const auto& line : t.confirmationdescription) out.WriteString(line);
    out.WriteString(t.confirmationyesselection);
    out.WriteString(t.confirmationnoselection);
    out.WriteByte(t.confirmrepeatonyes);
    out.WriteByte(t.confirmrepeatonno);
    out.WriteShort(AddBias16(t.daystocomplete, TSK_DAYS_BIAS));
    for (int r = 0; r < TTask::RESULT_TYPES; ++r) {
        out.WriteString(t.resultcharactergraphicaddy[r]);
        out.WriteString(t.resulteventpicaddy[r]);
        for (const auto& line : t.result[r]) out.WriteString(line);
    }
    for (int s = 0; s < TTask::REWARD_SETS; ++s) {
        out.WriteInt(AddBias(t.rewardmoney[s], TSK_REWARDMONEY_BIAS));
        out.WriteString(t.rewardtask[s]);
        for (int k = 0; k < TTask::REWARD_SLOTS; ++k) {
            out.WriteString(t.rewardskills[s][k]);
            out.WriteInt(t.rewardskillbonuses[s][k]);
            out.WriteString(t.rewarditems[s][k]);
            out.WriteInt(t.rewarditemamounts[s][k]);
            out.WriteInt(t.rewardstatbonuses[s][k]);
        }
    }
    for (int32_t stat : t.acceptance_statistics) out.WriteInt(stat);
    for (const auto& skill : t.acceptance_skills) out.WriteString(skill);
    out.WriteInt(AddBias(t.acceptance_chance, TSK_ACCEPTCHANCE_BIAS));
}

// The file stores whole work points: the nearest whole number, held within
// int32 (a value out of range or not a number cannot be stored as it is).
int32_t StoredHitpoints(float hitpoints) {
    // NaN has no nearest whole number, so it is stored as 0.
    if (std::isnan(hitpoints)) return 0;
    // Under the default rounding mode, ties go to the even number: 2.5 is stored as 2 and 3.5 as
    // 4.
    const double rounded = std::nearbyint(static_cast<double>(hitpoints));
    // The limits are checked on the double before the cast, which is undefined out of range; for
    // example, 3e9 is held at 2,147,483,647.
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

} // namespace

int TTSK_File::ReadTskBytes(const std::string& bytes, TTaskMap& map) {
    TByteReader in(bytes);
    const int32_t declared = in.ReadInt();
    // total_tasks is 0 until the count is known, and it keeps the clamped count even when the loop
    // stops early or fails.
    total_tasks = 0;
    if (in.Overrun()) {
        ContentLog.Write("Task file of " + std::to_string(bytes.size()) +
                         " bytes ends inside its record count");
        return -1;
    }
    // Counted in 16 bits: none for 0 or less, at most 65,535.
    const int32_t n = declared <= 0 ? 0 : std::min(declared, TSK_MAX_RECORDS);
    if (n != declared)
        ContentLog.Write("Task file record count " + std::to_string(declared) + " read as " +
                         std::to_string(n));
    total_tasks = n;
    for (int32_t i = 0; i < n; ++i) {
        // Every record that starts past the end is the same empty record.
        const bool pastEnd = in.Eof();
        int32_t hitpoints = 0;
        auto task = ReadTaskRecord(in, hitpoints);
        // A record the data stops in the middle of is a cut or damaged
        // file, not a record: its zero-filled rest would be made up.
        if (!pastEnd && in.Overrun()) {
            ContentLog.Write("Task file ends inside record " + std::to_string(i + 1) + " of " +
                             std::to_string(n));
            return -1;
        }
        // Picture names are reduced to their bare form only here; the document form keeps them as
        // stored.
        task->icon_addy = TResourceName::BareName(task->icon_addy);
        for (auto& pic : task->resultcharactergraphicaddy) pic = TResourceName::BareName(pic);
        for (auto& pic : task->resulteventpicaddy) pic = TResourceName::BareName(pic);
        // A later record with a name already read replaces the earlier one here; ReadTskDocument
        // keeps both.
        map[task->name] = task;
        // Only one past-end record is stored, so a count of 100 over 3 records gives at most 4
        // keys.
        if (pastEnd) break;
    }
    return 0;
}

int TTSK_File::LoadTskFile() {
    // A new map is made rather than clearing the old one, because after LoadTaskFiles taskmap is
    // the same object as basictaskmap, and a clear would empty it.
    taskmap = std::make_shared<TTaskMap>();
    ContentLog.Write("--------------------- LOADING " + TResourceName::BareName(task_addy) +
                     "---------------------");
    std::string bytes;
    NoteResource(task_addy);
    if (!platform::StoreRead(task_addy, bytes) || ReadTskBytes(bytes, *taskmap) != 0) {
        taskmap->clear();
        ShowError("Error loading file " + task_addy, 1);
        return -1;
    }
    ContentLog.Write("Done!");
    return 0;
}

int TTSK_File::SaveTskFile(const std::string& path, std::string* error) {
    // A given path replaces task_addy, so later saves and loads use it too.
    if (!path.empty()) task_addy = path;
    std::string bytes;
    const int status = WriteTskBytes(*taskmap, bytes);
    std::ofstream out;
    // The file is opened, and so truncated, only after encoding succeeds; a refused map leaves an
    // existing file as it was.
    if (status == 0) out.open(task_addy, std::ios::binary | std::ios::trunc);
    if (status != 0 || !out || !out.write(bytes.data(), std::streamsize(bytes.size())) ||
        !out.flush()) {
        if (error) *error = "Failed to create .tsk file.";
        ContentLog.Write("Failed to create .tsk file.");
        return -1;
    }
    return 0;
}

int WriteTskBytes(const TTaskMap& map, std::string& bytes) {
    // Checked before any byte is written, since the count must fit in 16 bits.
    if (map.size() > static_cast<std::size_t>(TSK_MAX_RECORDS)) return -1;
    TByteWriter out;
    out.WriteInt(static_cast<int32_t>(map.size()));
    for (const auto& [name, task] : map) {
        // A null entry is written as a default record, so the count still equals the number of
        // records written.
        const TTask blank;
        const TTask& t = task ? *task : blank;
        WriteTaskRecord(out, t, StoredHitpoints(t.hitpoints));
    }
    if (out.Failed()) return -1;
    bytes = out.Take();
    return 0;
}

int ReadTskDocument(const std::string& bytes, TTskDocument& doc) {
    doc = TTskDocument();
    TByteReader in(bytes);
    doc.count = in.ReadInt();
    if (in.Overrun()) {
        doc.hasCount = false;
        doc.count = 0;
        // The whole input becomes trailing bytes, so WriteTskDocument gives the same bytes back.
        doc.trailing = bytes;
        return 0;
    }
    // Stops at the declared count or at 65,535 records; a negative count reads none but is kept as
    // declared.
    for (int32_t i = 0; i < doc.count && i < TSK_MAX_RECORDS; ++i) {
        const std::size_t start = in.Pos();
        TTskEntry entry;
        entry.task = ReadTaskRecord(in, entry.hitpoints);
        if (in.Overrun()) {
            // The partial record goes back into the trailing bytes instead of being kept with
            // made-up zeros.
            in.Rewind(start);
            break;
        }
        doc.records.push_back(entry);
    }
    // The trailing bytes also hold any records past the declared count or past 65,535.
    doc.trailing = in.Rest();
    return 0;
}

int WriteTskDocument(const TTskDocument& doc, std::string& bytes) {
    if (!doc.hasCount) {
        // Without a count, only trailing bytes can be written; records or a count would have no
        // place to go.
        if (!doc.records.empty() || doc.count != 0) return -1;
        bytes = doc.trailing;
        return 0;
    }
    TByteWriter out;
    // The declared count is written, not the record total, so a file whose count and records
    // differ round-trips.
    out.WriteInt(doc.count);
    for (const auto& entry : doc.records) {
        const TTask blank;
        WriteTaskRecord(out, entry.task ? *entry.task : blank, entry.hitpoints);
    }
    out.WriteRaw(doc.trailing);
    if (out.Failed()) return -1;
    bytes = out.Take();
    return 0;
}

int LoadTaskFiles(void (*step)()) {
    const std::string* paths[] = {&TSK_BASIC_PATH, &TSK_PREMIUM_PATH, &TSK_PRO_PATH,
                                  &TSK_PERSONAL_PATH};
    std::shared_ptr<TTaskMap>* lists[] = {&basictaskmap, &premiumtaskmap, &protaskmap,
                                          &personaltaskmap};
    for (int i = 0; i < 4; ++i) {
        TaskFile->task_addy = *paths[i];
        // A failure stops the sequence: the lists before it keep their new maps, and the rest keep
        // what they held.
        if (TaskFile->LoadTskFile() != 0) return -1;
        *lists[i] = std::make_shared<TTaskMap>(*taskmap);
        if (step) step();
        // The professional list takes one more step of the loading bar.
        if (step && lists[i] == &protaskmap) step();
    }
    // Each file's records are its own, so marking them touches no other list.
    for (auto& [name, task] : *personaltaskmap) task->jobclass = TTask::PERSONAL;
    // The alias lasts until the next LoadTskFile, which points taskmap at a new map and leaves
    // basictaskmap alone.
    taskmap = basictaskmap;
    return 0;
}

void ResetTasks() {
    // The fresh loader also drops task_addy and total_tasks.
    TaskFile = std::make_shared<TTSK_File>();
    taskmap = std::make_shared<TTaskMap>();
    basictaskmap = std::make_shared<TTaskMap>();
    premiumtaskmap = std::make_shared<TTaskMap>();
    protaskmap = std::make_shared<TTaskMap>();
    personaltaskmap = std::make_shared<TTaskMap>();
}
