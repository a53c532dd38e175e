/*
 * Tests reading, writing and loading of item files. File builds a record count followed by records
 * in stored form. ReadItmBytes turns them into a TItemMap plus per-type counters on a TITM_FILE,
 * and WriteItmBytes and the document pair write them back. LoadItmFile and SaveItmFile go through
 * the shared globals ItemFile and itemmap, and ResetContent runs before each test because the
 * later tests use them.
 */
#include "ItmFile.h"

#include "ContentData.h"
#include "ContentLog.h"
#include "ErrorReport.h"
#include "ContentTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Holds only the fields the tests vary; AddRecord fills the rest with fixed values.
struct TRecord {
    TRecord(std::string n, uint16_t t = 0, int32_t v = 0, std::string i = "")
        : name(std::move(n)), type(t), value(v), icon(std::move(i)) {}
    std::string name;
    uint16_t type;
    int32_t value;
    std::string icon;
};

// One stored item record with the format's biases.
void AddRecord(TBytes& b, const TRecord& r) {
    // Fields go in stored order: the name, a description line "line one", then Empty(3), the icon,
    // and the type as 16 bits.
    b.Str(r.name).Str("line one").Empty(3).Str(r.icon).U16(r.type);
    // Value and maximum count are stored with their biases added, so a read gives back 120 and 5
    // only if the reader subtracts them.
    b.I32(r.value + ITM_VALUE_BIAS).I32(5 + ITM_MAXCOUNT_BIAS);
    // Stat i is stored as i plus its bias, so Stat[9] reads back as 9.
    for (int i = 0; i < 10; ++i) b.I32(i + ITM_STAT_BIAS);
    b.Str("");
}

// The count is written as given, not taken from the records, so tests can make it larger or
// smaller than the records present, or negative.
std::string File(int32_t count, const std::vector<TRecord>& records) {
    TBytes b;
    b.I32(count);
    for (const auto& r : records) AddRecord(b, r);
    return b.Get();
}

class ItmFileTest : public ::testing::Test {
protected:
    void SetUp() override { ResetContent(); }
};

TEST_F(ItmFileTest, ReadsRecordsRemovingBiasesAndReducingTheIcon) {
    TITM_FILE loader;
    TItemMap map;
    // The icon path loses its folders and its extension: C:\art\dress.png becomes dress.
    ASSERT_EQ(loader.ReadItmBytes(File(1, {{"Sun Dress", 3, 120, "C:\\art\\dress.png"}}), map), 0);
    ASSERT_EQ(map.count("Sun Dress"), 1u);
    const auto& item = *map["Sun Dress"];
    EXPECT_EQ(item.itemtype, 3);
    EXPECT_EQ(item.value, 120);
    EXPECT_EQ(item.maxcount, 5);
    EXPECT_EQ(item.Stat[9], 9);
    EXPECT_EQ(item.description[0], "line one");
    EXPECT_EQ(item.iconaddy, "dress");
    // Nothing in the record sets these two, and both read as 0.
    EXPECT_EQ(item.count, 0);
    EXPECT_EQ(item.saleschance, 0);
}

// The per-type counters, repeated names and empty names, and counts larger
// than the records the file holds.
TEST_F(ItmFileTest, CountsTypesAndKeepsTheLaterOfRepeatedNames) {
    struct Case {
        const char* label;
        std::string bytes;
        std::size_t entries;
        int32_t total, quest, equip, consume, misc;
    };
    // Types map to counters as 0 quest, 1 equip, 2 consume and 3 misc; type 9 counts only in
    // total_items. A repeated name counts twice in the total but keeps one map entry. A count of 0
    // ignores the record that follows it.
    const Case cases[] = {
        {"one of each type and one unknown",
         File(5, {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", 9}}), 5, 5, 1, 1, 1, 1},
        {"repeated name", File(2, {{"same", 0, 1}, {"same", 2, 2}}), 1, 2, 1, 0, 1, 0},
        {"empty name", File(1, {{"", 2}}), 1, 1, 0, 0, 1, 0},
        {"count 0", File(0, {{"ignored", 0}}), 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TITM_FILE loader;
        TItemMap map;
        ASSERT_EQ(loader.ReadItmBytes(c.bytes, map), 0) << c.label;
        EXPECT_EQ(map.size(), c.entries) << c.label;
        EXPECT_EQ(loader.total_items, c.total) << c.label;
        EXPECT_EQ(loader.total_questitems, c.quest) << c.label;
        EXPECT_EQ(loader.total_equipitems, c.equip) << c.label;
        EXPECT_EQ(loader.total_consumeitems, c.consume) << c.label;
        EXPECT_EQ(loader.total_miscitems, c.misc) << c.label;
    }
    TITM_FILE loader;
    TItemMap map;
    // Of two records with one name, the later one's value 2 replaces the earlier 1.
    loader.ReadItmBytes(File(2, {{"same", 0, 1}, {"same", 2, 2}}), map);
    EXPECT_EQ(map["same"]->value, 2);
}

// A file cut anywhere before the end of its last record is refused, and
// the map and the counters are left alone: every shorter piece of a whole
// two-record file, from no bytes at all to one byte short.
TEST_F(ItmFileTest, EveryCutOfAFileIsRefused) {
    const std::string whole = File(2, {{"Comic Book", 0, 12, "icon.png"}, {"Sun Dress", 3}});
    {
        TITM_FILE loader;
        TItemMap map;
        ASSERT_EQ(loader.ReadItmBytes(whole, map), 0);
        EXPECT_EQ(map.size(), 2u);
    }
    // Each prefix runs from 0 bytes to one byte short, with a map entry and a counter set
    // beforehand. The map is neither cleared nor given the partial records, while total_items ends
    // at 0, not the 7 set here.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        TITM_FILE loader;
        loader.total_items = 7;
        TItemMap map;
        map["kept"] = std::make_shared<TItem>();
        EXPECT_EQ(loader.ReadItmBytes(whole.substr(0, length), map), -1);
        EXPECT_EQ(map.size(), 1u);
        EXPECT_EQ(map.count("kept"), 1u);
        EXPECT_EQ(loader.total_items, 0);
        EXPECT_EQ(loader.total_questitems + loader.total_miscitems, 0);
    }
    // The reason goes to the content log.
    TITM_FILE loader;
    TItemMap map;
    ContentLog.Clear();
    // Each failure says where the file ended: before the count, inside the last record, or in
    // record 1 when the count promises 3 records and none follow.
    loader.ReadItmBytes("", map);
    EXPECT_TRUE(
        ContentLog.Contains("LoadItmFile() : the file is too short to hold its record count"));
    loader.ReadItmBytes(whole.substr(0, whole.size() - 1), map);
    EXPECT_TRUE(ContentLog.Contains("LoadItmFile() : the file ends inside record 2 of 2"));
    loader.ReadItmBytes(File(3, {}), map);
    EXPECT_TRUE(ContentLog.Contains("LoadItmFile() : the file ends inside record 1 of 3"));
}

// Records are counted in 16 bits: a count outside 0..65,535 is refused
// instead of looping for ever.
TEST_F(ItmFileTest, ImpossibleCountsAreRefused) {
    // These are values just outside 0..65,535 plus the int32 extremes; 65536 is the first refused
    // value above the range.
    for (int32_t count :
         {-1, 65536, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        TITM_FILE loader;
        TItemMap map;
        EXPECT_EQ(loader.ReadItmBytes(TBytes().I32(count).Get(), map), -1) << count;
        EXPECT_TRUE(map.empty());
    }
}

TEST_F(ItmFileTest, WriterWritesTheRecordsItWritesInKeyOrder) {
    TITM_FILE loader;
    TItemMap map;
    // The map ends with Alpha and the later zeta, which has type 1 and value 4.
    loader.ReadItmBytes(File(3, {{"zeta", 0, 3}, {"Alpha", 2, -7}, {"zeta", 1, 4}}), map);
    std::string bytes;
    ASSERT_EQ(WriteItmBytes(map, bytes), 0);
    TITM_FILE again;
    TItemMap reread;
    ASSERT_EQ(again.ReadItmBytes(bytes, reread), 0);
    EXPECT_EQ(again.total_items, 2);
    // The writer writes the map size as the count and the records in key order, where upper-case
    // "Alpha" sorts before "zeta". The bytes match File exactly, so every field the reader kept is
    // written back with its bias.
    EXPECT_EQ(bytes, File(2, {{"Alpha", 2, -7}, {"zeta", 1, 4}}));
}

TEST_F(ItmFileTest, DocumentKeepsEveryByte) {
    // Most of these are inputs the reader refuses: a count above the records present, a negative
    // count, a cut record, no bytes, and two bytes. Others carry extra bytes after the records.
    // The document holds all of them and writes them back unchanged.
    const std::string inputs[] = {
        File(3, {{"b", 1}, {"a", 0}, {"b", 2}}),
        File(5, {{"short", 0}}),
        File(-3, {}) + "tail",
        File(1, {{"x", 0}}) + std::string("\x01\x02\x03", 3),
        File(1, {{"cut", 0}}).substr(0, 20),
        "",
        "ab",
        TBytes().I32(0).Get(),
    };
    for (const auto& bytes : inputs) {
        TItmDocument doc;
        ASSERT_EQ(ReadItmDocument(bytes, doc), 0);
        std::string out;
        ASSERT_EQ(WriteItmDocument(doc, out), 0);
        EXPECT_EQ(out, bytes);
    }
}

TEST_F(ItmFileTest, CopyItemCopiesTheStoredFieldsAndCountButNotTheSalesChance) {
    auto item = std::make_shared<TItem>();
    item->name = "Token - A Grade";
    item->description = {"a", "b", "c", "d"};
    item->iconaddy = "icon";
    item->itemtype = 2;
    item->value = 40;
    item->count = 3;
    item->maxcount = 99;
    item->Stat[5] = 2;
    item->largegraphicaddy = "big";
    item->saleschance = 50;
    // The copy is a new object with every listed field, count included, but saleschance reset to
    // 0. Changing the copy leaves the original alone, and a null item copies to null.
    auto copy = CopyItem(item);
    ASSERT_NE(copy, item);
    EXPECT_EQ(copy->name, item->name);
    EXPECT_EQ(copy->description, item->description);
    EXPECT_EQ(copy->iconaddy, "icon");
    EXPECT_EQ(copy->itemtype, 2);
    EXPECT_EQ(copy->value, 40);
    EXPECT_EQ(copy->count, 3);
    EXPECT_EQ(copy->maxcount, 99);
    EXPECT_EQ(copy->Stat, item->Stat);
    EXPECT_EQ(copy->largegraphicaddy, "big");
    EXPECT_EQ(copy->saleschance, 0);
    copy->count = 9;
    EXPECT_EQ(item->count, 3);
    EXPECT_EQ(CopyItem(nullptr), nullptr);
}

TEST_F(ItmFileTest, LoaderReadsTheStoreAndLogs) {
    TTempDir dir;
    dir.Write("Data/itm files/items-test.itm", File(2, {{"Comic Book", 0}, {"Pajamas", 3}}));
    std::string error;
    ASSERT_TRUE(MountInStore(dir, error)) << error;
    // The incbin:: prefix points into the store mounted above.
    ItemFile->itm_addy = "incbin::Data/itm files/items-test.itm";
    ASSERT_EQ(ItemFile->LoadItmFile(), 0);
    EXPECT_EQ(itemmap->size(), 2u);
    // Pajamas has type 3, which is the misc counter.
    EXPECT_EQ(ItemFile->total_miscitems, 1);
    EXPECT_TRUE(ContentLog.Contains("LoadItmFile() : total_items = 2"));
    EXPECT_TRUE(ContentLog.Contains("itemmap loaded."));
}

TEST_F(ItmFileTest, MissingEmptyTruncatedOrImpossibleFileIsAFatalLoadError) {
    TTempDir dir;
    // 70000 is above the 65,535 limit of the record count.
    dir.Write("Data/itm files/items-bad-count.itm", TBytes().I32(70000).Get());
    dir.Write("Data/itm files/items-empty.itm", "");
    const std::string whole = File(2, {{"Comic Book", 0}, {"Pajamas", 3}});
    // Three bytes short ends the file inside the last record.
    dir.Write("Data/itm files/items-cut.itm", whole.substr(0, whole.size() - 3));
    std::string error;
    ASSERT_TRUE(MountInStore(dir, error)) << error;
    for (const std::string path :
         {"incbin::Data/itm files/items-missing.itm", "incbin::Data/itm files/items-bad-count.itm",
          "incbin::Data/itm files/items-empty.itm", "incbin::Data/itm files/items-cut.itm"}) {
        (*itemmap)["from before"] = std::make_shared<TItem>();
        ItemFile->itm_addy = path;
        // Before the display exists the error report raises the error.
        EXPECT_THROW(ItemFile->LoadItmFile(), TRaisedError) << path;
        ASSERT_FALSE(ErrorMessagesShown.empty());
        EXPECT_EQ(ErrorMessagesShown.back(), "Error loading file " + path);
        // Unlike ReadItmBytes, which keeps a map it fails on, a failed LoadItmFile leaves itemmap
        // empty, including the entry added before the load.
        EXPECT_TRUE(itemmap->empty());
    }
}

TEST_F(ItmFileTest, SaveItmFileWritesTheMapOrFailsWithTheMessage) {
    TTempDir dir;
    (*itemmap)["b"] = std::make_shared<TItem>();
    (*itemmap)["b"]->name = "b";
    const std::string path = (dir.Path() / "out.itm").string();
    // On success SaveItmFile also takes the path as the item file's new itm_addy.
    ASSERT_EQ(ItemFile->SaveItmFile(path), 0);
    EXPECT_EQ(ItemFile->itm_addy, path);
    TITM_FILE loader;
    TItemMap map;
    loader.ReadItmBytes(dir.Read("out.itm"), map);
    EXPECT_EQ(map.count("b"), 1u);
    std::string error;
    // A file in a missing folder cannot be created, so the call returns -1 and fills the error
    // text.
    EXPECT_EQ(ItemFile->SaveItmFile((dir.Path() / "no" / "such" / "x.itm").string(), &error), -1);
    EXPECT_EQ(error, "Failed to create '.itm' file.");
}

} // namespace
