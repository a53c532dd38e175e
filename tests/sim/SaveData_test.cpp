#include "SaveData.h"

#include "GameTime.h"
#include "JobMail.h"
#include "PassTheTime.h"
#include "SimDump.h"
#include "Simulation.h"
#include "TaskOffers.h"

#include "ByteReader.h"
#include "Automation.h"
#include "ByteWriter.h"
#include "Game.h"
#include "Profile.h"
#include "platform/Files.h"
#include "platform/Platform.h"

#include "SimTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Everything the save data restores, as JSON so that a difference shows
// where it is. The task counters and turnstocomplete are left out: a load
// recounts the first and derives the second from daystocomplete.
nlohmann::json Snapshot() {
    const TPlayer& p = *Player;
    nlohmann::json j;
    j["avatarname"] = p.avatarname;
    j["seenopening"] = p.seenopening;
    j["stats"] = {p.money,  p.technicalskill, p.socialskill, p.Health,
                  p.stress, p.inspiration,    p.renown};
    for (const auto& [name, item] : *p.inventory) j["inventory"][name] = item->count;
    const std::pair<const char*, std::shared_ptr<TTaskMap>> maps[3] = {
        {"tasks", p.tasks},
        {"jobapplications", p.jobapplications},
        {"personaltasks", p.personaltasks}};
    for (const auto& [label, map] : maps) {
        for (const auto& [name, t] : *map) {
            j[label][name] = {t->jobclass,           t->pointstaken,         t->responsewait,
                              t->responsearrivetime, t->daystocomplete,      t->active,
                              t->selectable,         t->costcovered,         t->ispending,
                              t->isworkingon,        t->moderatorintervened, t->rating};
        }
    }
    j["dress"] = p.outfit ? p.outfit->name : "";
    j["lastdress"] = p.lastdress;
    std::vector<std::string> wardrobe;
    for (const auto& d : p.wardrobe->Dresses) wardrobe.push_back(d->name);
    j["wardrobe"] = wardrobe;
    j["hasruffledress"] = p.hasruffledress;
    const TGameTime& t = *GameTime;
    j["calendar"] = {t.year,   t.me,     t.day,    t.sunnum, t.monnum, t.tuenum, t.wednum,
                     t.thunum, t.frinum, t.satnum, t.dwe,    t.turn,   t.toleap, t.onturn};
    j["memberships"] = {p.has_premium_membership, p.has_professional_membership};
    j["mortgage"] = p.mortgage;
    j["endingsviewed"] = p.endingsviewed;
    return j;
}

// The fixture's content helpers for the crash test's child, and a game
// whose every saved field follows from one number.
struct SimTestAccess : SimTest {
    using SimTest::AddStartingContent;

    static void Fill(int32_t i) {
        TPlayer& p = *Player;
        p.money = i;
        p.technicalskill = i % 1000;
        p.socialskill = 10 + i % 90;
        p.Health = i % 101;
        p.avatarname =
            std::string(static_cast<size_t>(i % 10 + 1), static_cast<char>('a' + i % 26));
        p.lastdress = "Dress" + std::string(static_cast<size_t>(i % 17), 'x');
        p.SetItemCount("Token - A Grade", i % 13);
        p.tasks->begin()->second->pointstaken = static_cast<float>(i % 1000);
        p.personaltasks->begin()->second->daystocomplete = static_cast<uint16_t>(i % 500);
        GameTime->day = i;
        GameTime->onturn = i % 3;
    }

    static void ExpectFilled(int32_t i) {
        const TPlayer& p = *Player;
        EXPECT_EQ(p.money, i);
        EXPECT_EQ(p.technicalskill, i % 1000);
        EXPECT_EQ(p.socialskill, 10 + i % 90);
        EXPECT_EQ(p.Health, i % 101);
        EXPECT_EQ(p.avatarname,
                  std::string(static_cast<size_t>(i % 10 + 1), static_cast<char>('a' + i % 26)));
        EXPECT_EQ(p.lastdress, "Dress" + std::string(static_cast<size_t>(i % 17), 'x'));
        EXPECT_EQ(p.Item("Token - A Grade")->count, i % 13);
        EXPECT_EQ(p.tasks->begin()->second->pointstaken, static_cast<float>(i % 1000));
        EXPECT_EQ(p.personaltasks->begin()->second->daystocomplete, i % 500);
        EXPECT_EQ(GameTime->day, i);
        EXPECT_EQ(GameTime->onturn, i % 3);
    }
};

std::string SaveBytes() {
    std::string out;
    EXPECT_EQ(SaveProfileExtra(out), 0);
    return out;
}

// The bytes of the global player's save without what later versions add
// after the memberships (the mortgage and the ratings), as versions before
// them wrote it: with the fingerprint or, older still, without.
std::string EarlierFormat(const std::string& bytes, bool fingerprint) {
    size_t added = 4;
    for (const auto& [name, task] : *Player->tasks) added += 2 + task->rating.size();
    const size_t data = bytes.size() - 8 - added;
    return bytes.substr(0, data) + (fingerprint ? bytes.substr(bytes.size() - 8) : "");
}

class SaveDataTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        AddStartingContent();
        Player->Init(0);
    }

    // Loads bytes as the profile code does, into a freshly made player.
    static int Load(const std::string& bytes, std::string* error = nullptr) {
        std::string e;
        const int r = LoadProfileExtra(bytes, e);
        if (error) *error = e;
        return r;
    }

    // A game in every state: statistics, counts, a current, a pending and a
    // finished job, projects active and not, a dress from the wardrobe,
    // memberships, endings and a calendar in the middle of a day.
    static void Vary() {
        TPlayer& p = *Player;
        p.avatarname = "Mira";
        p.seenopening = 1;
        p.money = -1234;
        p.technicalskill = 345;
        p.socialskill = 67;
        p.Health = 81;
        p.stress = 12;
        p.inspiration = 44;
        p.renown = 29;
        p.SetItemCount("Token - A Grade", 3);
        p.SetItemCount("New to Park", 0);
        p.SetItemCount("Sun Dress", 2);
        p.SetItemCount("Token - Crafts", 2147483647);
        p.wardrobe = UpdatePlayerWardrobe();
        p.ChangeClothes("Sun Dress 2", 1);
        auto it = p.tasks->begin();
        TTask& current = *it->second;
        current.Activate(TTask::CURRENT);
        current.pointstaken = 12.75f;
        current.daystocomplete = 3;
        current.costcovered = 1;
        TTask& pending = *(++it)->second;
        pending.Activate(TTask::PENDING);
        pending.responsewait = 2;
        pending.responsearrivetime = 5;
        pending.rating = "Hard";
        TTask& finished = *(++it)->second;
        finished.moderatorintervened = 1;
        finished.selectable = 1;
        for (auto& [name, task] : *p.personaltasks) {
            if (task->active == 1) {
                task->pointstaken = 50.5f;
                task->selectable = 0;
                break;
            }
        }
        p.has_premium_membership = 1;
        p.mortgage = 27500;
        p.endingsviewed[7] = 1;
        p.endingsviewed[15] = 1;
        GameTime->year = 2;
        GameTime->day = 37;
        GameTime->dwe = 4;
        GameTime->thunum = 6;
        GameTime->turn = -1;
        GameTime->toleap = 3;
        GameTime->onturn = 2;
        GameTime->me = 8;
    }
};

TEST_F(SaveDataTest, SaveThenLoadRestoresTheGame) {
    Vary();
    const nlohmann::json before = Snapshot();
    const std::string bytes = SaveBytes();
    const auto saved = Player;
    Player->Init(0);
    ASSERT_NE(Snapshot(), before);
    ASSERT_EQ(Load(bytes), 0);
    EXPECT_NE(Player, saved);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Player->outfit->name, "Sun Dress 2");
    EXPECT_EQ(GameTime->dayofweek[GameTime->dwe], "Thursday");
    // Each listed current or pending task is counted twice (both maps).
    EXPECT_EQ(Player->totaltasks, 2);
    EXPECT_EQ(Player->totaljobapplications, 2);
    // A current task's deadline in turns is twice its days.
    for (const auto& [name, task] : *Player->tasks)
        EXPECT_EQ(task->turnstocomplete, 2 * task->daystocomplete) << name;
    // Saving the loaded game gives the same bytes.
    EXPECT_EQ(SaveBytes(), bytes);
}

// The state a script sees, over a few saved games: after a save and a load
// (the title's, or going back after an ending without saving) the dump's
// calendar, player and tasks are as they were. The task counters are
// counted twice by a load until the lists recount them, so both sides
// recount them first. The work of the last turn is not saved: a load
// starts it from the base, as a new game does.
TEST_F(SaveDataTest, SaveThenLoadGivesBackTheDumpedState) {
    TAutomation automation;
    RegisterSimDump(automation);
    auto dump = [&automation] {
        Player->TallyTasks();
        Player->TallyJobApplications();
        const nlohmann::json all = automation.Dump();
        return nlohmann::json{
            {"GameTime", all["GameTime"]}, {"Player", all["Player"]}, {"Tasks", all["Tasks"]}};
    };
    struct State {
        const char* name;
        void (*play)();
    };
    const State states[] = {
        {"a new game", [] {}},
        {"mid-game: a job under way, an application answered soon, part of the mortgage paid",
         [] {
             TPlayer& p = *Player;
             p.technicalskill = 350;
             p.CalculateTechnicalLevel();
             p.money = 4200;
             p.mortgage = 41000;
             CreateOfferedBasicTaskList();
             PassTheTime(0, 1);
             PassTheTime(0, 1);
             auto job = p.tasks->at("Lost Cat Poster");
             job->Activate(TTask::CURRENT);
             job->pointstaken = 120;
             ASSERT_TRUE(FileJobApplication(p, "Help me Draw my Comic!", "Hard"));
         }},
        {"after New Game Plus",
         [] {
             Player->technicalskill = 520;
             Player->CalculateTechnicalLevel();
             Player->renown = 45;
             Player->CalculateRenownLevel();
             Player->endingsviewed[2] = 1;
             Player->Init(1);
             CreateOfferedBasicTaskList();
         }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        Player->Init(0);
        state.play();
        nlohmann::json before = dump();
        before["Player"]["progress"] = before["Player"]["baseprogress"];
        const std::string bytes = SaveBytes();
        Player->Init(0);
        ASSERT_EQ(Load(bytes), 0);
        const nlohmann::json after = dump();
        for (const char* section : {"GameTime", "Player", "Tasks"}) {
            for (const auto& [key, value] : before[section].items())
                EXPECT_EQ(after[section][key], value) << section << "." << key;
        }
    }
}

TEST_F(SaveDataTest, SaveThenLoadAfterManyDaysOfPlay) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    ASSERT_TRUE(sink);
    ASSERT_EQ(RunSimulation(45, 1234, sink), 0);
    std::fclose(sink);
    // The middle of a day, with a pending answer on its way.
    PassTheTime(0, 1);
    for (auto& [name, task] : *Player->jobapplications) {
        if (task->ispending == 1 && task->responsewait == 0) task->responsewait = 1;
    }
    // Whatever the days left, one job is being worked on, part done.
    for (auto& [name, task] : *Player->tasks) {
        if (task->ispending == 0 && task->isworkingon == 0) {
            task->Activate(TTask::CURRENT);
            task->pointstaken = 7.5f;
            break;
        }
    }
    const nlohmann::json before = Snapshot();
    int states[4] = {0, 0, 0, 0};
    for (const auto& [name, t] : *Player->tasks) {
        states[0] += t->isworkingon;
        states[1] += t->ispending;
        states[2] += t->pointstaken > 0 ? 1 : 0;
    }
    for (const auto& [name, t] : *Player->personaltasks) states[3] += t->active == 1 ? 1 : 0;
    const std::string bytes = SaveBytes();
    Player->Init(0);
    ASSERT_EQ(Load(bytes), 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_GT(GameTime->day, 40);
    for (int n : states) EXPECT_GT(n, 0);
    EXPECT_EQ(SaveBytes(), bytes);
}

TEST_F(SaveDataTest, ByteLayout) {
    Vary();
    TSaveData data;
    TByteWriter out;
    ASSERT_EQ(data.Save(out), 0);
    const std::string& b = out.Bytes();
    const size_t items = itemmap->size();
    const size_t records = 2 * Player->tasks->size() + Player->personaltasks->size();
    // Name, seen-opening flag, seven statistics, the item counts, the task
    // records (21 bytes each), the dress ("Sun Dress 2") and the last dress
    // (12 characters), the calendar (36 bytes), the memberships and
    // endings, the mortgage and a rating for each job (one of them "Hard"),
    // the fingerprint.
    const size_t ratings = 2 * Player->tasks->size() + 4;
    const size_t expected = (2 + 4) + 1 + 7 * 4 + items * 4 + records * 21 + (2 + 11) + (2 + 12) +
                            36 + 1 + 16 + 1 + 4 + ratings + 8;
    ASSERT_EQ(b.size(), expected);
    TByteReader in(b);
    EXPECT_EQ(in.ReadString(), "Mira");
    EXPECT_EQ(in.ReadByte(), 1);
    // The statistics with the format's fixed biases: saves made before
    // must still load.
    const int32_t stats[] = {-1234 + 0x3B9AC9, 345 + 0x0A11, 67 + 0x1C63, 81 + 0x2E4F,
                             12 + 0x0F2D,      44 + 0x3A91,  29 + 0x1357};
    for (int32_t stat : stats) EXPECT_EQ(in.ReadInt(), stat);
    // The first item in name order is a dress set.
    EXPECT_EQ(in.ReadInt() - 0x0D0B, Player->inventory->begin()->second->count);
    // The calendar, then the memberships and the endings, the mortgage and
    // the ratings, then the fingerprint with its marker.
    TByteReader tail(std::string_view(b).substr(b.size() - 8 - ratings - 4 - 1 - 16 - 1 - 36));
    EXPECT_EQ(tail.ReadInt(), 2);
    EXPECT_EQ(tail.ReadShort(), 8);
    EXPECT_EQ(tail.ReadInt(), 37);
    tail.Rewind(tail.Pos() + 36 - 10 + 1 + 16 + 1);
    EXPECT_EQ(tail.ReadInt(), 27500);
    TByteReader end(std::string_view(b).substr(b.size() - 8));
    EXPECT_EQ(static_cast<uint32_t>(end.ReadInt()), TSaveData::Fingerprint(TSaveData::Layout()));
    EXPECT_EQ(static_cast<uint32_t>(end.ReadInt()), TSaveData::FINGERPRINT_TAG);
}

// One task state record and the calendar byte by byte, both ways: a field
// moved or resized in the save and the load alike would still read back,
// but not match these tables.
TEST_F(SaveDataTest, TaskRecordBytes) {
    TTask task;
    task.jobclass = 0x0102;
    task.pointstaken = 12.75f; // 0x414C0000
    task.responsewait = 0x0304;
    task.responsearrivetime = 0x0506;
    task.daystocomplete = 0x0708;
    task.active = 0x0A0B0C0D;
    task.selectable = 0x11;
    task.costcovered = 0x12;
    task.ispending = 0x13;
    task.isworkingon = 0x14;
    task.moderatorintervened = 0x15;
    const std::vector<uint8_t> bytes = {
        0x02, 0x01,             // jobclass
        0x00, 0x00, 0x4C, 0x41, // pointstaken
        0x04, 0x03,             // responsewait
        0x06, 0x05,             // responsearrivetime
        0x08, 0x07,             // daystocomplete
        0x0D, 0x0C, 0x0B, 0x0A, // active
        0x11,                   // selectable
        0x12,                   // costcovered
        0x13,                   // ispending
        0x14,                   // isworkingon
        0x15,                   // moderatorintervened
    };
    TSaveData data;
    TByteWriter out;
    data.SaveTaskData(out, task);
    const std::string& written = out.Bytes();
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), bytes);

    const std::string stored(bytes.begin(), bytes.end());
    TByteReader in(stored);
    TTask read;
    data.LoadTaskData(in, read);
    EXPECT_EQ(in.Pos(), bytes.size());
    EXPECT_FALSE(in.Overrun());
    EXPECT_EQ(read.jobclass, 0x0102);
    EXPECT_EQ(read.pointstaken, 12.75f);
    EXPECT_EQ(read.responsewait, 0x0304);
    EXPECT_EQ(read.responsearrivetime, 0x0506);
    EXPECT_EQ(read.daystocomplete, 0x0708);
    EXPECT_EQ(read.active, 0x0A0B0C0D);
    EXPECT_EQ(read.selectable, 0x11);
    EXPECT_EQ(read.costcovered, 0x12);
    EXPECT_EQ(read.ispending, 0x13);
    EXPECT_EQ(read.isworkingon, 0x14);
    EXPECT_EQ(read.moderatorintervened, 0x15);
}

TEST_F(SaveDataTest, CalendarBytes) {
    GameTime->year = 0x01020304;
    GameTime->me = 8;
    GameTime->day = 0x11121314;
    GameTime->sunnum = 0x0121;
    GameTime->monnum = 0x0122;
    GameTime->tuenum = 0x0123;
    GameTime->wednum = 0x0124;
    GameTime->thunum = 0x0125;
    GameTime->frinum = 0x0126;
    GameTime->satnum = 0x0127;
    GameTime->dwe = 4;
    GameTime->turn = 0x31323334;
    GameTime->toleap = 0x0141;
    GameTime->onturn = 2;
    const std::vector<uint8_t> bytes = {
        0x04, 0x03, 0x02, 0x01, // year
        0x08, 0x00,             // me
        0x14, 0x13, 0x12, 0x11, // day
        0x21, 0x01,             // sunnum
        0x22, 0x01,             // monnum
        0x23, 0x01,             // tuenum
        0x24, 0x01,             // wednum
        0x25, 0x01,             // thunum
        0x26, 0x01,             // frinum
        0x27, 0x01,             // satnum
        0x04, 0x00,             // dwe
        0x34, 0x33, 0x32, 0x31, // turn
        0x41, 0x01,             // toleap
        0x02, 0x00, 0x00, 0x00, // onturn
    };
    TSaveData data;
    TByteWriter out;
    data.SaveGameTime(out);
    const std::string& written = out.Bytes();
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), bytes);

    GameTime = std::make_shared<TGameTime>();
    const std::string stored(bytes.begin(), bytes.end());
    TByteReader in(stored);
    data.LoadGameTime(in);
    EXPECT_EQ(in.Pos(), bytes.size());
    const TGameTime& t = *GameTime;
    EXPECT_EQ(t.year, 0x01020304);
    EXPECT_EQ(t.me, 8);
    EXPECT_EQ(t.day, 0x11121314);
    const uint16_t weekdays[] = {t.sunnum, t.monnum, t.tuenum, t.wednum,
                                 t.thunum, t.frinum, t.satnum};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(weekdays[i], 0x0121 + i) << i;
    EXPECT_EQ(t.dwe, 4);
    EXPECT_EQ(t.turn, 0x31323334);
    EXPECT_EQ(t.toleap, 0x0141);
    EXPECT_EQ(t.onturn, 2);
}

TEST_F(SaveDataTest, RuffleDressRules) {
    struct Case {
        int32_t count;
        uint8_t ending;
        int32_t countAfter;
        uint16_t has;
        bool logged;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false}, {2, 0, 2, 3, false}, {0, 1, 1, 3, true}, {1, 1, 1, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.ending));
        Player->Init(0);
        Player->SetItemCount("Ruffle Dress", c.count);
        Player->endingsviewed[3] = c.ending;
        const std::string bytes = SaveBytes();
        SimLog.Clear();
        ASSERT_EQ(Load(bytes), 0);
        EXPECT_EQ(Player->Item("Ruffle Dress")->count, c.countAfter);
        EXPECT_EQ(Player->hasruffledress, c.has);
        EXPECT_EQ(Player->wardrobe->Find("Ruffle Dress 1") != nullptr, c.countAfter >= 1);
        EXPECT_EQ(SimLog.Contains("TSaveData.Load(): Ruffle Dress Added"), c.logged);
    }
}

TEST_F(SaveDataTest, OutOfRangeCalendarValuesFallBack) {
    struct Case {
        int32_t onturn;
        uint16_t me, dwe;
        int32_t onturnAfter;
        uint16_t meAfter, dweAfter;
    };
    const Case cases[] = {
        {2, 8, 6, 2, 8, 6}, {3, 9, 7, 0, 0, 0}, {-1, 65535, 9, 0, 0, 2}, {1000, 12, 6, 0, 0, 6}};
    for (const auto& c : cases) {
        Player->Init(0);
        GameTime->onturn = c.onturn;
        GameTime->me = c.me;
        GameTime->dwe = c.dwe;
        const std::string bytes = SaveBytes();
        ASSERT_EQ(Load(bytes), 0);
        EXPECT_EQ(GameTime->onturn, c.onturnAfter) << c.onturn;
        EXPECT_EQ(GameTime->me, c.meAfter) << c.me;
        EXPECT_EQ(GameTime->dwe, c.dweAfter) << c.dwe;
    }
}

TEST_F(SaveDataTest, ShortDataIsAFailedLoadThatKeepsTheGame) {
    Vary();
    const std::string bytes = SaveBytes();
    const std::string data = bytes.substr(0, bytes.size() - 8);
    Player->Init(0);
    Player->money = 777;
    const auto player = Player;
    const auto time = GameTime;
    for (size_t length : {size_t{0}, size_t{1}, size_t{40}, data.size() / 2, data.size() - 1}) {
        std::string error;
        EXPECT_EQ(Load(data.substr(0, length), &error), -1) << length;
        EXPECT_EQ(error, "The saved game is incomplete and cannot be loaded.");
        EXPECT_EQ(Player, player);
        EXPECT_EQ(GameTime, time);
        EXPECT_EQ(Player->money, 777);
    }
    // Without the fingerprint (an older save) and with bytes after it that
    // a reader ignores, the game loads as saved.
    EXPECT_EQ(Load(data), 0);
    EXPECT_EQ(Player->money, -1234);
    EXPECT_EQ(Load(data + "more"), 0);
    EXPECT_EQ(Player->avatarname, "Mira");
}

// The heroine's name comes first: one no prompt could have typed (too long,
// control characters) shows the bytes are no saved game at all.
TEST_F(SaveDataTest, NameThatIsNoNameIsRefused) {
    struct Case {
        std::string name;
        bool loads;
    };
    const Case cases[] = {
        {"", true},
        {"Mira", true},
        {"Abcdefghij", true},
        {"\xc9lodie \xff", true},
        {"Abcdefghijk", false},
        {"Mi\nra", false},
        {std::string("Mi\0ra", 5), false},
        {"Mira\x7f", false},
        {"Mi\x85ra", false},
        {std::string(300, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        Vary();
        Player->avatarname = c.name;
        const std::string bytes = SaveBytes();
        Player->Init(0);
        Player->money = 777;
        const auto player = Player;
        std::string error;
        if (c.loads) {
            ASSERT_EQ(Load(bytes, &error), 0) << error;
            EXPECT_EQ(Player->avatarname, c.name);
        } else {
            EXPECT_EQ(Load(bytes, &error), -1);
            EXPECT_EQ(error, "The saved game is damaged and cannot be loaded.");
            EXPECT_EQ(Player, player);
            EXPECT_EQ(Player->money, 777);
        }
    }
}

// A profile file of random bytes whose name field claims hundreds of bytes
// is long enough to fill every field, so nothing else would stop it: it
// is refused and kept as it is.
TEST_F(SaveDataTest, RandomBytesAreNoSavedGame) {
    ResetFramework();
    ResetProfiles();
    const fs::path dir = fs::path(platform::SharedDataRoot()) / "save-data-random";
    fs::remove_all(dir);
    fs::create_directories(dir / "profiles");
    Game->SubPath = dir.string() + "/";
    Game->ProfilePath = Game->SubPath + "profiles/";
    InstallSaveGameHooks();
    std::mt19937 rng(23);
    std::string bytes(TProfile::BASE_RECORD_SIZE + 200000, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    bytes[TProfile::BASE_RECORD_SIZE] = '\x2c';
    bytes[TProfile::BASE_RECORD_SIZE + 1] = '\x01';
    ASSERT_TRUE(platform::WriteFile(Game->ProfilePath + "Noise.dat", bytes));
    CurrentProfile = TProfile::Create("Noise");
    const auto player = Player;
    EXPECT_EQ(CurrentProfile->Load(), -1);
    EXPECT_EQ(CurrentProfile->LoadFailed, 1);
    EXPECT_EQ(CurrentProfile->LastError, "The saved game is damaged and cannot be loaded.");
    EXPECT_EQ(Player, player);
    EXPECT_EQ(CurrentProfile->Save(), -1);
    std::string kept;
    ASSERT_TRUE(platform::ReadFile(Game->ProfilePath + "Noise.dat", kept));
    EXPECT_EQ(kept, bytes);
    ResetProfiles();
    ResetFramework();
    fs::remove_all(dir);
}

// Saves of earlier versions still load: the mortgage is then a new game's
// and no job has a rating; everything else comes back as saved.
TEST_F(SaveDataTest, SavesOfEarlierVersionsLoad) {
    Vary();
    nlohmann::json expected = Snapshot();
    expected["mortgage"] = 50000;
    for (const char* map : {"tasks", "jobapplications"})
        for (auto& [name, record] : expected[map].items()) record.back() = "";
    const std::string bytes = SaveBytes();
    for (const std::string& earlier : {EarlierFormat(bytes, true), EarlierFormat(bytes, false)}) {
        SCOPED_TRACE(earlier.size());
        Player->Init(0);
        ASSERT_EQ(Load(earlier), 0);
        EXPECT_EQ(Snapshot(), expected);
    }
}

TEST_F(SaveDataTest, OtherContentIsRefused) {
    Vary();
    const std::string bytes = SaveBytes();
    const std::string oldFormat = EarlierFormat(bytes, false);
    // A content pack that adds an item moves every later field.
    AddItemDefinition("Aardvark Sketch");
    Player->Init(0);
    const auto player = Player;
    std::string error;
    EXPECT_EQ(Load(bytes, &error), -1);
    EXPECT_EQ(error, "This saved game was made with different game content and cannot be loaded.");
    EXPECT_EQ(Player, player);
    // A save without the fingerprint cannot be checked; read with the
    // longer layout it ends early and is refused as well.
    EXPECT_EQ(Load(oldFormat, &error), -1);
    EXPECT_EQ(error, "The saved game is incomplete and cannot be loaded.");
    EXPECT_EQ(Player, player);
    // Removing it again makes the save load.
    itemmap->erase("Aardvark Sketch");
    ASSERT_EQ(Load(bytes), 0);
    EXPECT_EQ(Player->money, -1234);
}

TEST_F(SaveDataTest, OnlyTheLibrarysEntriesAreSaved) {
    Vary();
    const nlohmann::json before = Snapshot();
    const std::string plain = SaveBytes();
    // A project and a job the content defines but a new game does not list,
    // and an item that is no definition, sorted before the others.
    AddDefinition(personaltaskmap, "Aaa Side Project", 10, 0);
    Player->AddPersonalTask("Aaa Side Project", 1, 1);
    auto extraJob = std::make_shared<TTask>();
    extraJob->name = "Aaa Odd Job";
    (*Player->tasks)[extraJob->name] = extraJob;
    auto extraItem = std::make_shared<TItem>();
    extraItem->name = "Aaa Trinket";
    extraItem->count = 4;
    Player->AddItem(extraItem);
    EXPECT_EQ(SaveBytes(), plain);
    personaltaskmap->erase("Aaa Side Project");
    ASSERT_EQ(Load(plain), 0);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SaveDataTest, ProfileHooks) {
    ResetFramework();
    ResetProfiles();
    const fs::path dir = fs::path(platform::SharedDataRoot()) / "save-data-profile";
    fs::remove_all(dir);
    fs::create_directories(dir / "profiles");
    Game->SubPath = dir.string() + "/";
    Game->ProfilePath = Game->SubPath + "profiles/";
    Game->Ini.FileName = Game->SubPath + "pelmora";
    InstallSaveGameHooks();

    Player->money = 55;
    ASSERT_EQ(CreateProfile("Anna"), 0);
    // A new profile is a new game in work clothes.
    EXPECT_EQ(Player->money, 0);
    EXPECT_EQ(Player->outfit->name, "Work Clothes");
    Vary();
    const nlohmann::json before = Snapshot();
    ASSERT_EQ(CurrentProfile->Save(), 1);
    std::string file;
    ASSERT_TRUE(platform::ReadFile(Game->ProfilePath + "Anna.dat", file));
    EXPECT_EQ(file.substr(TProfile::BASE_RECORD_SIZE), SaveBytes());
    Player->Init(0);
    ASSERT_EQ(CurrentProfile->Load(), 1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(CopyPlayer->money, -1234);

    // A profile file that ends inside its game data is refused and kept.
    ASSERT_TRUE(platform::WriteFile(Game->ProfilePath + "Bea.dat", file.substr(0, 500)));
    CurrentProfile->Name = "Bea";
    EXPECT_EQ(CurrentProfile->Load(), -1);
    EXPECT_EQ(CurrentProfile->LastError, "The saved game is incomplete and cannot be loaded.");
    EXPECT_EQ(CurrentProfile->Save(), -1);
    std::string bea;
    ASSERT_TRUE(platform::ReadFile(Game->ProfilePath + "Bea.dat", bea));
    EXPECT_EQ(bea.size(), 500u);
    EXPECT_EQ(Snapshot(), before);
    ResetProfiles();
    ResetFramework();
    fs::remove_all(dir);
}

TEST_F(SaveDataTest, CalendarCopyAndDressCheck) {
    Vary();
    TSaveData data;
    const auto copy = data.CopyGameTime(*GameTime);
    EXPECT_NE(copy, GameTime);
    EXPECT_EQ(copy->day, 37);
    EXPECT_EQ(copy->turn, -1);
    EXPECT_EQ(copy->onturn, 2);
    EXPECT_EQ(copy->month[0], "January");
    const std::pair<const char*, int> cases[] = {
        {"Ruffle Dress", 1}, {"Dress Form", 1}, {"dress", 0}, {"Token - A Grade", 0}};
    for (const auto& [name, expected] : cases) {
        TItem item;
        item.name = name;
        EXPECT_EQ(TSaveData::CheckIfADress(item), expected) << name;
    }
}

TEST_F(SaveDataTest, SaveLoadCheckerReportsAsymmetries) {
    auto check = TSaveLoadCheck::Create();
    check->AddSaveInt(5, "money");
    check->AddSaveString("Mira", "avatarname");
    check->AddSaveByte(1, "seen");
    check->AddSaveFloat(1.5f, "points");
    check->AddLoadInt(6, "money");
    check->AddLoadString("Mira", "avatarname");
    check->AddLoadShort(1, "seen");
    check->AddLoadFloat(1.5f, "points");
    check->AddLoadByte(0, "extra");
    SimLog.Clear();
    check->CheckforIncongruities();
    const std::vector<std::string> wanted = {
        "Beginning check for incongruities...",
        "total save entries = 4",
        "total load entries = 5",
        "Value conflict with money (Int): (save) = 5, (load) = 6",
        "Type mismatch with seen: (save) Byte, (load) Short",
        "Save focus complete.",
        "entry #5, named extra was not found with the save entries.",
        "Load focus complete.",
        "Exiting CheckingForIncongruities()",
    };
    for (const auto& line : wanted) EXPECT_TRUE(SimLog.Contains(line)) << line;
    EXPECT_FALSE(
        SimLog.Contains("Value conflict with avatarname (String): (save) = Mira, (load) = Mira"));
    EXPECT_EQ(TSaveLoadCheck::IdValType(TSaveLoadCheck::VAR_STRING), "String");
    check->Done();
    EXPECT_EQ(check->total_save_entries, 0);
    EXPECT_TRUE(check->SaveMap->empty());
    EXPECT_TRUE(check->LoadMap->empty());
}

// The crash test's child: saves the profile again and again with a game
// whose every field follows from one number, telling the parent after each
// save, until it is killed. Disabled, and kept out of CTest, so that it
// runs only when the crash test starts it.
TEST(SaveCrashChild, DISABLED_SavesUntilKilled) {
    const char* folder = std::getenv("PELMORA_SAVE_CHILD_FOLDER");
    const char* fd = std::getenv("PELMORA_SAVE_CHILD_FD");
    const char* base = std::getenv("PELMORA_SAVE_CHILD_BASE");
    if (!folder || !fd || !base) GTEST_SKIP() << "runs as the child of the crash test only";
    ResetFramework();
    ResetProfiles();
    ResetContent();
    ResetSim();
    Game->ProfilePath = folder;
    SimTestAccess::AddStartingContent();
    InstallSaveGameHooks();
    CurrentProfile = TProfile::Create("Anna");
    const int progress = std::atoi(fd);
    const int32_t first = std::atoi(base);
    for (int32_t i = first; i < first + 100000; ++i) {
        SimTestAccess::Fill(i);
        ASSERT_EQ(CurrentProfile->Save(), 1);
        const char tick = 1;
        if (::write(progress, &tick, 1) != 1) break;
    }
}

class SaveCrashTest : public SaveDataTest {};

TEST_F(SaveCrashTest, KilledWhileSavingTheProfileLoadsWhole) {
    ResetFramework();
    ResetProfiles();
    const fs::path dir = fs::path(platform::SharedDataRoot()) / "save-crash";
    fs::remove_all(dir);
    fs::create_directories(dir / "profiles");
    fs::create_directories(dir / "tmp");
    Game->ProfilePath = (dir / "profiles").string() + "/";
    InstallSaveGameHooks();
    CurrentProfile = TProfile::Create("Anna");
    SimTestAccess::Fill(0);
    ASSERT_EQ(CurrentProfile->Save(), 1);

    // The child is this test program, running only the child test, with
    // its temporary folders kept under ours.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("TMPDIR=", 0) != 0) env.emplace_back(*e);
    }
    env.push_back("TMPDIR=" + (dir / "tmp").string());
    env.push_back("PELMORA_SAVE_CHILD_FOLDER=" + Game->ProfilePath);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=SaveCrashChild.DISABLED_SavesUntilKilled";
    const std::string alsoDisabled = "--gtest_also_run_disabled_tests";

    std::mt19937 rng(20261213);
    int32_t last = 0;
    int runs = 0;
    for (int run = 1; run <= 30; ++run) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        const int32_t base = run * 1000000;
        std::vector<std::string> childEnv = env;
        childEnv.push_back("PELMORA_SAVE_CHILD_FD=" + std::to_string(fds[1]));
        childEnv.push_back("PELMORA_SAVE_CHILD_BASE=" + std::to_string(base));
        std::vector<char*> envp;
        for (auto& s : childEnv) envp.push_back(s.data());
        envp.push_back(nullptr);
        std::vector<char*> argv = {const_cast<char*>(self.c_str()),
                                   const_cast<char*>(filter.c_str()),
                                   const_cast<char*>(alsoDisabled.c_str()), nullptr};
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Only calls that are safe between fork and exec; the child's
            // own test report is not wanted.
            ::fcntl(fds[1], F_SETFD, 0);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execve(self.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        // Let it finish a few saves, then kill it at a random moment.
        const int wantSaves = std::uniform_int_distribution<int>(0, 4)(rng);
        int saves = 0;
        char buffer[256];
        while (saves < wantSaves) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            saves += static_cast<int>(n);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            saves += static_cast<int>(n);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        ++runs;

        // The profile loads whole: one save's game in every field, that
        // save no older than the last one the child finished.
        Player->Init(0);
        ASSERT_EQ(CurrentProfile->Load(), 1) << CurrentProfile->LastError;
        const int32_t i = Player->money;
        SCOPED_TRACE("run " + std::to_string(run) + ", save " + std::to_string(i));
        SimTestAccess::ExpectFilled(i);
        if (saves == 0) {
            EXPECT_TRUE(i == last || i == base) << i;
        } else {
            EXPECT_TRUE(i == base + saves - 1 || i == base + saves) << i << " after " << saves;
        }
        last = i;
    }
    EXPECT_EQ(runs, 30);
    EXPECT_EQ(ListProfileNames(Game->ProfilePath), std::vector<std::string>{"Anna"});
    ResetProfiles();
    ResetFramework();
    fs::remove_all(dir);
}

} // namespace
