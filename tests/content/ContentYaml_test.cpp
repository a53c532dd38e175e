/*
 * Tests the YAML form of the content files: pages, items and tasks are read from YAML into the
 * record fields the binary files hold, written back to YAML and JSON, and compiled to bytes. The
 * cases pin how words for conditions, weekdays and times become stored numbers. They also check
 * that errors begin with file, line and field path, and that text and requirement values survive a
 * round trip byte for byte.
 */
#include "ContentYaml.h"

#include "PackContent.h"
#include "ContentTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One page that touches every section the reader maps: lines, options (an empty one in second
// place), a condition block, requirements, a sale and rewards.
const char* const CONVERSATION = R"(pages:
  - name: park_hello
    type: entry
    speaker: Justin_Happy01
    lines:
      - "Hey &playername&! Drawing the ducks again?"
      - Mind if I watch?
    options:
      - text: Sure, sit down!
        target: park_sit.dif
      - {}
      - text: Sorry, I'm busy.
        text2: (walk on)
        target: park_bye.dif
    conditions:
      - items: [{name: Know Emmy, count: exactly 0}]
        stats: {social: at least 20, stress: at most 40}
        then: park_shy.dif
        else: park_sit.dif
    requires:
      money: 5
      time: day
      weekday: not saturday
      items: [{name: New to Park, count: 1}]
      stats: {renown: 23}
    sale: [{item: Comic Prints - A, price: 12}]
    rewards:
      money: 10
      items: [{name: Justin - Counter, amount: 1}]
      stats: {inspiration: 2}
)";

TEST(ContentYaml, ConversationReadsIntoThePageFields) {
    std::vector<TNamedPage> pages;
    std::string error;
    ASSERT_EQ(TContentYaml::PagesFromYaml(CONVERSATION, "park.yaml", pages, error), 0) << error;
    ASSERT_EQ(pages.size(), 1u);
    const TDIF_File& p = *pages[0].doc.page;
    EXPECT_EQ(pages[0].name, "park_hello");
    EXPECT_EQ(p.pagetype, TDIF_File::ENTRY);
    // Each option fills the SelectionN array of its place in the list, with index 0 holding text,
    // 1 text2 and 2 target, so the empty second option leaves Selection2 blank.
    EXPECT_EQ(p.Speakers_Lines[1], "Mind if I watch?");
    EXPECT_EQ(p.Selection1[2], "park_sit.dif");
    EXPECT_EQ(p.Selection2[0], "");
    EXPECT_EQ(p.Selection3[1], "(walk on)");
    // The test fixes the stored forms of the condition words: count "exactly 0" is kept as 1000,
    // "at least 20" as 20 and "at most 40" as -40.
    EXPECT_EQ(p.ifitemamount[0][0], 1000);
    EXPECT_EQ(p.ifstat[0][1], 20);
    EXPECT_EQ(p.ifstat[0][3], -40);
    EXPECT_EQ(p.iflink[0], "park_shy.dif");
    EXPECT_EQ(p.requirementmoney, 5);
    // "time: day" is stored as reqTOD 0 and "not saturday" as reqDOW 6 with reqDOWI 1; renown sits
    // at requirementstats[7] and inspiration at rewardstats[5].
    EXPECT_EQ(p.reqTOD, 0);
    EXPECT_EQ(p.reqDOW, 6);
    EXPECT_EQ(p.reqDOWI, 1);
    EXPECT_EQ(p.requirementstats[7], 23);
    EXPECT_EQ(p.saleitemvalue[0], 12);
    EXPECT_EQ(p.rewarditem[0], "Justin - Counter");
    EXPECT_EQ(p.rewardstats[5], 2);
}

// Errors name the file, the line and the field.
TEST(ContentYaml, ErrorsNameFileLineAndField) {
    struct Case {
        std::string yaml;
        std::string expected;
    };
    // rfind(expected, 0) == 0 tests that the error begins with the expected text, so any detail
    // after it may vary; the unclosed bracket case pins only the file name prefix.
    const Case cases[] = {
        {"items:\n  - name: A\n    value: lots\n",
         "items.yaml:3: items[0].value: expected a whole number"},
        {"items:\n  - name: A\n    colour: red\n",
         "items.yaml:3: items[0]: unknown field 'colour'"},
        {"items:\n  - name: A\n    type: shiny\n",
         "items.yaml:3: items[0].type: expected one of quest"},
        {"items:\n  - name: \"caf\\u20ac\"\n",
         "items.yaml:2: items[0].name: text holds a character that is not Latin-1"},
        {"items: [\n", "items.yaml:"},
    };
    for (const auto& c : cases) {
        TItmDocument doc;
        std::string error;
        // ItemsFromYaml returns -1 on each error, and a euro sign, being outside Latin-1, is
        // refused rather than replaced.
        EXPECT_EQ(TContentYaml::ItemsFromYaml(c.yaml, "items.yaml", doc, error), -1) << c.yaml;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
    std::vector<TNamedPage> pages;
    std::string error;
    EXPECT_EQ(
        TContentYaml::PagesFromYaml("pages:\n  - name: x\n    requires:\n      stats: {luck: 3}\n",
                                    "p.yaml", pages, error),
        -1);
    EXPECT_EQ(error.rfind("p.yaml:4: pages[0].requires.stats: unknown statistic 'luck'", 0), 0u)
        << error;
    TTskDocument tasks;
    // A days value of 70000 is refused, and only the prefix naming the field is checked.
    EXPECT_EQ(TContentYaml::TasksFromYaml("tasks:\n  - name: t\n    days: 70000\n", "t.yaml", tasks,
                                          error),
              -1);
    EXPECT_EQ(error.rfind("t.yaml:3: tasks[0].days:", 0), 0u) << error;
}

// Every byte value survives Latin-1 -> YAML -> Latin-1.
TEST(ContentYaml, EveryLatin1CharacterRoundTrips) {
    std::string all;
    // All 256 byte values, NUL included, go into one name.
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    TItmDocument doc;
    auto item = std::make_shared<TItem>();
    item->name = all;
    item->description[3] = " leading and trailing ";
    // Written bare, ~ and 123 would read back as a null and a number, so the writer must quote
    // them; leading and trailing spaces must survive too.
    item->iconaddy = "~";
    item->largegraphicaddy = "123";
    doc.records.push_back(item);
    doc.count = 1;
    const std::string yaml = TContentYaml::ItemsToYaml(doc);
    TItmDocument back;
    std::string error;
    ASSERT_EQ(TContentYaml::ItemsFromYaml(yaml, "x", back, error), 0) << error << "\n" << yaml;
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_TRUE(back.records[0]->name == all);
    EXPECT_EQ(back.records[0]->description[3], " leading and trailing ");
    EXPECT_EQ(back.records[0]->iconaddy, "~");
    EXPECT_EQ(back.records[0]->largegraphicaddy, "123");
}

// Requirements in words and as stored numbers give the same bytes back.
TEST(ContentYaml, ConditionsAndWeekdaysRoundTripExactly) {
    auto page = TDIF_File::CreateNewFile();
    const int32_t values[] = {0,
                              1,
                              999,
                              1000,
                              1005,
                              -1,
                              -999,
                              std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max()};
    // values has 9 entries, so the i < size guard stops at 9 and requirementitembonus[9] keeps its
    // initial value; the stats take all ten slots cyclically from index 3.
    for (std::size_t i = 0; i < std::size(values) && i < 10; ++i)
        page->requirementitembonus[i] = values[i];
    for (std::size_t i = 0; i < 10; ++i)
        page->requirementstats[i] = values[(i + 3) % std::size(values)];
    const std::pair<uint16_t, uint16_t> weekdays[] = {{0, 0}, {6, 1},  {7, 0}, {7, 1},
                                                      {3, 4}, {12, 0}, {9, 1}};
    for (const auto& [dow, dowi] : weekdays) {
        page->reqDOW = dow;
        page->reqDOWI = dowi;
        page->reqTOD = static_cast<uint16_t>(dow);
        TNamedPage named{"p", {page, "\x01\xff"}};
        std::string bytes, again, error;
        // Each pair, 12 and a reqDOWI of 4 among them, is written straight to bytes and also
        // through YAML and compiled again; both results must match exactly, and reqTOD just
        // follows reqDOW.
        ASSERT_EQ(WriteDifDocument(named.doc, bytes), 0);
        ASSERT_EQ(CompileContentText(TContentYaml::PagesToYaml({named}), "p.yaml", again, error), 0)
            << error;
        EXPECT_TRUE(again == bytes) << dow << " " << dowi;
    }
}

TEST(ContentYaml, JsonUsesTheRecordsFieldNames) {
    std::vector<TNamedPage> pages;
    std::string error;
    ASSERT_EQ(TContentYaml::PagesFromYaml(CONVERSATION, "park.yaml", pages, error), 0);
    // The JSON keys are the record field names rather than the YAML words, so days appears as
    // daystocomplete.
    const std::string json = TContentYaml::PageToJson(pages[0]);
    for (const char* field : {"\"Speakers_Lines\"", "\"iflink\"", "\"Selection1\"", "\"reqDOWI\"",
                              "\"rewarditemType\""})
        EXPECT_NE(json.find(field), std::string::npos) << field;
    TTskDocument tasks;
    ASSERT_EQ(TContentYaml::TasksFromYaml("tasks:\n  - name: t\n    days: 4\n", "t", tasks, error),
              0);
    EXPECT_NE(TContentYaml::TasksToJson(tasks).find("\"daystocomplete\": 4"), std::string::npos);
}

} // namespace
