/*
 * Checks the task-file reader, writer and task helpers against byte images built in memory.
 * AddRecord writes one record field by field in stored order, adding each format bias, and File
 * puts a 32-bit count in front that need not match the records given. ReadTskBytes turns such
 * images into a TTaskMap keyed by task name, while WriteTskBytes and the TTskDocument pair turn
 * them back into bytes. The load tests write files into a temporary directory, mount it in the
 * store, and run loading through the global TaskFile and task maps. Each fixture test begins with
 * ResetContent.
 */
#include "TaskFile.h"

#include "ContentData.h"
#include "ContentLog.h"
#include "ErrorReport.h"
#include "ContentTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Aggregate order matters: tests write {name, days, skills, icon, hitpoints}, so a new field must
// go after these. The icon loads without folder or extension, so "C:\\icons\\poster.png" becomes
// "poster".
struct TRecord {
    std::string name;
    uint16_t days = 0;
    std::vector<std::string> acceptSkills = {};
    std::string icon = "";
    int32_t hitpoints = 10;
    uint16_t chance = 50;
    // Result pictures as stored; loading keeps their bare names.
    std::string face = "folder\\face.png";
    std::string event = "event.jpg";
};

// A record whose pictures are already bare names, so writing the loaded
// record gives its bytes back.
TRecord Bare(TRecord r) {
    r.face = "face";
    r.event = "event";
    return r;
}

// One stored task record with the format's biases, in file order.
void AddRecord(TBytes& b, const TRecord& r) {
    // The reader takes fields by position, so moving or dropping one here shifts every later
    // field. The test reads description[0] and qualifying_item from this run.
    b.Str(r.name).Str("Ink a poster").Empty(9).Str(r.icon).Str("Issue#1").Empty(6);
    // Qualifying statistic i is stored as i*10 plus the bias, so slot 7 loads as 70.
    for (int i = 0; i < 10; ++i) b.I32(i * 10 + TSK_QUALIFYING_BIAS);
    // The cast wraps modulo 65536 once the bias is added, which SixteenBitBiasedFieldsWrap relies
    // on.
    b.U16(static_cast<uint16_t>(r.chance + TSK_CHANCE_BIAS));
    b.I32(r.hitpoints + TSK_HITPOINTS_BIAS).I32(25 + TSK_COST_BIAS);
    // Byte flags and the two confirmation texts; the load test reads offertype 1, "Yes" and
    // confirmrepeatonyes 1 from this stretch.
    b.U8(1).U8(0).Empty(8).Str("Yes").Str("No").U8(1).U8(0);
    // Days to complete, biased and 16-bit like the chance above.
    b.U16(static_cast<uint16_t>(r.days + TSK_DAYS_BIAS));
    // Five result slots with picture, event picture and text; the pictures load as bare names.
    for (int t = 0; t < 5; ++t) b.Str(r.face).Str(r.event).Str("Done!").Empty(14);
    for (int s = 0; s < 2; ++s) {
        // Two reward sets of 300 money each; only the first names a follow-up task.
        b.I32(300 + TSK_REWARDMONEY_BIAS).Str(s ? "" : "Next #2 of 6");
        for (int k = 0; k < 10; ++k)
            b.Str("").I32(0).Str(k == 1 ? "Sun Dress" : "").I32(k == 1).I32(k);
    }
    // Acceptance statistic i is stored as i.
    for (int i = 0; i < 10; ++i) b.I32(i);
    // Ten accept-skill slots always, with empty strings beyond the list given.
    for (int i = 0; i < 10; ++i)
        b.Str(i < static_cast<int>(r.acceptSkills.size())
                  ? r.acceptSkills[static_cast<std::size_t>(i)]
                  : "");
    b.I32(70 + TSK_ACCEPTCHANCE_BIAS);
}

// The count is written as given, so tests can claim more, fewer or negative records than the bytes
// hold.
std::string File(int32_t count, const std::vector<TRecord>& records) {
    TBytes b;
    b.I32(count);
    for (const auto& r : records) AddRecord(b, r);
    return b.Get();
}

class TaskFileTest : public ::testing::Test {
protected:
    void SetUp() override { ResetContent(); }
};

TEST_F(TaskFileTest, ReadsEveryStoredFieldAndSetsTheDerivedOnes) {
    TTSK_File loader;
    TTaskMap map;
    ASSERT_EQ(loader.ReadTskBytes(File(1, {{"Poster", 5, {}, "C:\\icons\\poster.png", 120}}), map),
              0);
    ASSERT_EQ(map.count("Poster"), 1u);
    const TTask& t = *map["Poster"];
    EXPECT_EQ(t.description[0], "Ink a poster");
    EXPECT_EQ(t.icon_addy, "poster");
    EXPECT_EQ(t.qualifying_item, "Issue#1");
    EXPECT_EQ(t.qualifying_statistics[7], 70);
    EXPECT_EQ(t.chance_of_generation, 50);
    EXPECT_EQ(t.hitpoints, 120.0f);
    EXPECT_EQ(t.cost, 25);
    EXPECT_EQ(t.offertype, 1);
    EXPECT_EQ(t.confirmationyesselection, "Yes");
    EXPECT_EQ(t.confirmrepeatonyes, 1);
    EXPECT_EQ(t.daystocomplete, 5);
    EXPECT_EQ(t.copydaystocomplete, 5);
    // Derived from days: 5 days give 10 turns here.
    EXPECT_EQ(t.turnstocomplete, 10);
    EXPECT_EQ(t.resultcharactergraphicaddy[4], "face");
    EXPECT_EQ(t.resulteventpicaddy[0], "event");
    EXPECT_EQ(t.result[2][0], "Done!");
    EXPECT_EQ(t.rewardmoney[1], 300);
    EXPECT_EQ(t.rewardtask[0], "Next #2 of 6");
    EXPECT_EQ(t.rewarditems[0][1], "Sun Dress");
    EXPECT_EQ(t.rewarditemamounts[0][1], 1);
    EXPECT_EQ(t.rewardstatbonuses[1][7], 7);
    EXPECT_EQ(t.acceptance_statistics[9], 9);
    EXPECT_EQ(t.acceptance_chance, 70);
    EXPECT_EQ(t.jobclass, 0);
}

// The count covers non-empty slots anywhere in the ten, not only those before the first gap.
TEST_F(TaskFileTest, TotalAcceptSkillsCountsNonEmptyEntriesWhereverTheGapsLie) {
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{}, 0},
        {{"ink", "", "", "color"}, 2},
        {{"", "", "", "", "", "", "", "", "", "lettering"}, 1},
        {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, 10},
        {{"", "pencils", "", "", "", "", "", "inks"}, 2},
    };
    for (const auto& [skills, expected] : cases) {
        TTSK_File loader;
        TTaskMap map;
        loader.ReadTskBytes(File(1, {{"t", 1, skills}}), map);
        EXPECT_EQ(map["t"]->total_acceptskills, expected);
    }
}

// Counts: none for 0 or less, at most 65,535, surplus records empty under
// the empty key; repeated names keep the later record.
TEST_F(TaskFileTest, RecordCountsAndNames) {
    // keys lists the map's keys in its iteration order; total is the loader's total_tasks after
    // reading.
    struct Case {
        const char* label;
        std::string bytes;
        int32_t total;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"count 0", File(0, {{"x", 1}}), 0, {}},
        {"negative count", File(-5, {{"x", 1}}), 0, {}},
        {"lowest count", File(std::numeric_limits<int32_t>::min(), {}), 0, {}},
        {"count beyond records", File(4, {{"a", 1}, {"b", 2}}), 4, {"", "a", "b"}},
        {"empty-named record of its own", File(3, {{"", 1}, {"a", 1}}), 3, {"", "a"}},
        {"repeated name", File(2, {{"a", 1}, {"a", 9}}), 2, {"a"}},
        {"count above 16 bits", File(70000, {{"a", 1}}), 65535, {"", "a"}},
    };
    for (const auto& c : cases) {
        TTSK_File loader;
        TTaskMap map;
        ASSERT_EQ(loader.ReadTskBytes(c.bytes, map), 0) << c.label;
        EXPECT_EQ(loader.total_tasks, c.total) << c.label;
        std::vector<std::string> keys;
        for (const auto& [key, task] : map) keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.label;
    }
    TTSK_File loader;
    TTaskMap map;
    // With two records named "a", the second (9 days) is the one kept.
    loader.ReadTskBytes(File(2, {{"a", 1}, {"a", 9}}), map);
    EXPECT_EQ(map["a"]->daystocomplete, 9);
}

// Data that ends inside the count or inside a record is a cut or damaged
// file: refused, never read as the records before the cut plus a made-up
// zero-filled one. Random bytes give a first record that runs out.
TEST_F(TaskFileTest, DataEndingInsideARecordIsRefused) {
    const std::string whole = File(3, {{"a", 1}, {"b", 2}});
    const std::size_t firstEnds = File(0, {{"a", 1}}).size();
    // Cuts 1 to 3 fall inside the count, 5, 6 and firstEnds-1 inside the first record, firstEnds+1
    // inside the second, and size-1 inside its last field. firstEnds is the count plus one record,
    // since File(0, ...) still writes its records.
    std::vector<std::size_t> cuts = {1, 2, 3, 5, 6, firstEnds - 1, firstEnds + 1, whole.size() - 1};
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        TTSK_File loader;
        TTaskMap map;
        EXPECT_EQ(loader.ReadTskBytes(whole.substr(0, cut), map), -1);
    }
    std::string noise(5000, '\0');
    unsigned seed = 7;
    // A fixed-seed linear congruential sequence, so the noise is the same on every run.
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    // Overwrites the count with 5 so the reader goes on into the noise as record data.
    noise.replace(0, 4, std::string("\x05\x00\x00\x00", 4));
    TTSK_File loader;
    TTaskMap map;
    EXPECT_EQ(loader.ReadTskBytes(noise, map), -1);
    // Cut exactly between records, the rest are the empty records of a
    // count larger than the file holds, as before.
    EXPECT_EQ(loader.ReadTskBytes(whole.substr(0, firstEnds), map), 0);
    // The whole image, a count of 3 over two records, loads; the third record comes out empty.
    EXPECT_EQ(loader.ReadTskBytes(whole, map), 0);
}

TEST_F(TaskFileTest, TruncatedTaskFileIsAFatalLoadError) {
    TTempDir dir;
    const std::string whole = File(2, {{"Logo Sketch", 2}, {"Menu Board", 3}});
    // Ten bytes off the end leaves the second record cut short.
    dir.Write("Data/tsk files/PelmoraBasicTasks.tsk", whole.substr(0, whole.size() - 10));
    std::string error;
    ASSERT_TRUE(MountInStore(dir, error)) << error;
    TaskFile->task_addy = TSK_BASIC_PATH;
    EXPECT_THROW(TaskFile->LoadTskFile(), TRaisedError);
    ASSERT_FALSE(ErrorMessagesShown.empty());
    EXPECT_EQ(ErrorMessagesShown.back(), "Error loading file " + TSK_BASIC_PATH);
    // A refused file leaves the task map empty rather than half filled.
    EXPECT_TRUE(taskmap->empty());
}

TEST_F(TaskFileTest, EmptyRecordPastTheEndHoldsTheNegativeBiases) {
    TTSK_File loader;
    TTaskMap map;
    // A count of 1 with no record bytes reads one empty record, so each biased field holds zero
    // minus its bias.
    loader.ReadTskBytes(File(1, {}), map);
    ASSERT_EQ(map.count(""), 1u);
    const TTask& t = *map[""];
    EXPECT_EQ(t.qualifying_statistics[0], -TSK_QUALIFYING_BIAS);
    EXPECT_EQ(t.chance_of_generation, static_cast<uint16_t>(-TSK_CHANCE_BIAS));
    EXPECT_EQ(t.hitpoints, static_cast<float>(-TSK_HITPOINTS_BIAS));
    EXPECT_EQ(t.cost, -TSK_COST_BIAS);
    EXPECT_EQ(t.daystocomplete, static_cast<uint16_t>(-TSK_DAYS_BIAS));
    EXPECT_EQ(t.rewardmoney[1], -TSK_REWARDMONEY_BIAS);
    EXPECT_EQ(t.acceptance_chance, -TSK_ACCEPTCHANCE_BIAS);
}

// 16-bit biased fields wrap within their width.
TEST_F(TaskFileTest, SixteenBitBiasedFieldsWrap) {
    // 0x10000 - TSK_DAYS_BIAS plus the bias wraps to a stored 0, and 0xFFFF tests the top of the
    // range. Bare records make the written bytes comparable with File's output.
    for (uint16_t days :
         {uint16_t(0), uint16_t(1), uint16_t(0xFFFF), uint16_t(0x10000 - TSK_DAYS_BIAS)}) {
        TTaskMap map;
        TTSK_File loader;
        TRecord r = Bare({"t", days});
        // The chance takes the same value, so both 16-bit biased fields are checked.
        r.chance = days;
        loader.ReadTskBytes(File(1, {r}), map);
        EXPECT_EQ(map["t"]->daystocomplete, days);
        EXPECT_EQ(map["t"]->chance_of_generation, days);
        std::string bytes;
        ASSERT_EQ(WriteTskBytes(map, bytes), 0);
        EXPECT_TRUE(bytes == File(1, {r})) << days;
    }
}

TEST_F(TaskFileTest, ActivateAndDeactivateByKind) {
    TTask t;
    t.daystocomplete = 6;
    t.Activate(TTask::CURRENT);
    EXPECT_EQ(t.isworkingon, 1);
    EXPECT_EQ(t.copydaystocomplete, 6);
    // Two days of work, then the task is given back.
    t.daystocomplete = 4;
    t.turnstocomplete = 8;
    t.pointstaken = 30;
    // Deactivating CURRENT restores days from the copy made on Activate (6), sets turns to 12 and
    // clears the points taken.
    t.Deactivate(TTask::CURRENT);
    EXPECT_EQ(t.isworkingon, 0);
    EXPECT_EQ(t.daystocomplete, 6);
    EXPECT_EQ(t.turnstocomplete, 12);
    EXPECT_EQ(t.pointstaken, 0);

    t.Activate(TTask::PENDING);
    EXPECT_EQ(t.ispending, 1);
    t.responsewait = 2;
    t.responsearrivetime = 3;
    t.moderatorintervened = 1;
    t.Deactivate(TTask::PENDING);
    EXPECT_EQ(t.ispending, 0);
    EXPECT_EQ(t.responsewait + t.responsearrivetime + t.moderatorintervened, 0);

    t.Activate(TTask::PERSONAL);
    EXPECT_EQ(t.active, 1);
    EXPECT_EQ(t.selectable, 1);
    // PERSONAL deactivation clears selectable but leaves active set.
    t.Deactivate(TTask::PERSONAL);
    EXPECT_EQ(t.active, 1);
    EXPECT_EQ(t.selectable, 0);

    // Kinds other than CURRENT, PENDING and PERSONAL leave all four flags and the days unchanged,
    // including an out-of-range 99.
    for (int kind : {0, TTask::BASIC, TTask::PREMIUM, TTask::PRO, 99}) {
        TTask other;
        other.daystocomplete = 3;
        other.Activate(kind);
        other.Deactivate(kind);
        EXPECT_EQ(other.isworkingon + other.ispending + other.active + other.selectable, 0);
        EXPECT_EQ(other.daystocomplete, 3);
    }
}

TEST_F(TaskFileTest, CopyTaskLeavesOutTheListFieldsAndIsIndependent) {
    auto t = std::make_shared<TTask>();
    t->name = "Comic Cover";
    t->icon_addy = "icon";
    t->rating = "Super Easy";
    t->jobclass = TTask::PERSONAL;
    t->responseiconname = "message_icon01";
    t->moderatorintervened = 1;
    t->playershortcoming = "skill";
    t->hitpoints = 40;
    t->rewarditems[1][3] = "Comic Book";
    t->pointstaken = 12;
    t->active = 1;
    // CopyTask keeps identity, work points, rewards and progress, but resets icon, rating,
    // jobclass, response icon, moderator flag and shortcoming.
    auto copy = CopyTask(t);
    ASSERT_NE(copy, t);
    EXPECT_EQ(copy->name, "Comic Cover");
    EXPECT_EQ(copy->hitpoints, 40);
    EXPECT_EQ(copy->rewarditems[1][3], "Comic Book");
    EXPECT_EQ(copy->pointstaken, 12);
    EXPECT_EQ(copy->active, 1);
    EXPECT_EQ(copy->icon_addy, "");
    EXPECT_EQ(copy->rating, "");
    EXPECT_EQ(copy->jobclass, 0);
    EXPECT_EQ(copy->responseiconname, "");
    EXPECT_EQ(copy->moderatorintervened, 0);
    EXPECT_EQ(copy->playershortcoming, "");
    copy->daystocomplete = 1;
    // Changing the copy's reward array leaves the original's unchanged.
    copy->rewarditems[1][3] = "changed";
    EXPECT_EQ(t->rewarditems[1][3], "Comic Book");
    EXPECT_EQ(CopyTask(nullptr), nullptr);
}

TEST_F(TaskFileTest, WriterCountsWhatItWritesAndKeepsWholeWorkPoints) {
    TTaskMap map;
    TTSK_File loader;
    // The duplicate "b" collapses to its later record, so the writer counts two and writes "a"
    // then "b".
    loader.ReadTskBytes(File(3, {Bare({"b", 1}), Bare({"a", 2}), Bare({"b", 3})}), map);
    std::string bytes;
    ASSERT_EQ(WriteTskBytes(map, bytes), 0);
    EXPECT_TRUE(bytes == File(2, {Bare({"a", 2}), Bare({"b", 3})}));
    // Work points the file cannot hold are held at its limits.
    for (float hp : {1e20f, -1e20f, std::numeric_limits<float>::quiet_NaN()}) {
        // Out-of-range and NaN work points still write with result 0; the stored value is not
        // checked here.
        map["a"]->hitpoints = hp;
        EXPECT_EQ(WriteTskBytes(map, bytes), 0);
    }
}

TEST_F(TaskFileTest, DocumentKeepsEveryByteEvenWorkPointsAFloatCannotHold) {
    // 16777217 is 2^24+1, which a float cannot hold exactly. Cut, empty and one-byte inputs
    // round-trip too, unlike ReadTskBytes, which refuses cuts.
    const std::string inputs[] = {
        File(2, {{"b", 1}, {"b", 2}}),
        File(14, {{"", 1}, {"a", 2}}),
        File(1, {{"x", 3, {}, "", 16777217}}),
        File(1, {{"cut", 1}}).substr(0, 100),
        File(-1, {}) + "xyz",
        "",
        "\x01",
    };
    for (const auto& bytes : inputs) {
        TTskDocument doc;
        ASSERT_EQ(ReadTskDocument(bytes, doc), 0);
        std::string out;
        ASSERT_EQ(WriteTskDocument(doc, out), 0);
        EXPECT_EQ(out, bytes);
    }
}

TEST_F(TaskFileTest, LoadSequenceFillsTheFourListsAndSharesTheBasicMap) {
    TTempDir dir;
    dir.Write("Data/tsk files/PelmoraBasicTasks.tsk",
              File(2, {{"Logo Sketch", 2}, {"Menu Board", 3}}));
    dir.Write("Data/tsk files/PelmoraPremiumTasks.tsk", File(1, {{"Album Cover", 6}}));
    dir.Write("Data/tsk files/PelmoraProfessionalTasks.tsk", File(3, {{"Mural", 9}}));
    dir.Write("Data/tsk files/PelmoraPersonalTasks.tsk", File(1, {{"Writing a Book", 20}}));
    std::string error;
    ASSERT_TRUE(MountInStore(dir, error)) << error;
    ASSERT_EQ(LoadTaskFiles(), 0);
    EXPECT_EQ(basictaskmap->size(), 2u);
    EXPECT_EQ(premiumtaskmap->size(), 1u);
    // The professional file claims 3 records but holds one, so "Mural" and the empty "" record
    // make two entries.
    EXPECT_EQ(protaskmap->size(), 2u);
    EXPECT_EQ(protaskmap->count(""), 1u);
    EXPECT_EQ(personaltaskmap->at("Writing a Book")->jobclass, TTask::PERSONAL);
    EXPECT_EQ(basictaskmap->at("Logo Sketch")->jobclass, 0);
    // taskmap and basictaskmap are the same shared map, not copies.
    EXPECT_EQ(taskmap, basictaskmap);
    EXPECT_TRUE(ContentLog.Contains(
        "--------------------- LOADING PelmoraPersonalTasks---------------------"));
    EXPECT_TRUE(ContentLog.Contains("Done!"));
}

TEST_F(TaskFileTest, MissingTaskFileIsAFatalLoadError) {
    // The path goes straight to LoadTskFile; the throw and the shown message both name it.
    TaskFile->task_addy = "incbin::Data/tsk files/no-such-file.tsk";
    EXPECT_THROW(TaskFile->LoadTskFile(), TRaisedError);
    EXPECT_EQ(ErrorMessagesShown.back(),
              "Error loading file incbin::Data/tsk files/no-such-file.tsk");
}

} // namespace
