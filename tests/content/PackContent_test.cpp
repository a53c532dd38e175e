#include "PackContent.h"

#include "ContentData.h"
#include "DialogDirectory.h"
#include "ItmFile.h"
#include "TaskFile.h"
#include "ContentTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class PackContentTest : public ::testing::Test {
protected:
    // Compiling runs before every test into this fixture's own folder, and an ASSERT failure here
    // stops the test before its body runs.
    void SetUp() override {
        ResetContent();
        std::string error;
        ASSERT_EQ(CompileContent(PACK_SOURCE_DIR, out.Path().string(), error), 0) << error;
    }

    // Directory order is unspecified, so the paths are sorted to keep file order and failure
    // messages repeatable.
    std::vector<fs::path> Files(const std::string& folder) const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(out.Path() / "Data" / folder))
            files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // It is created with the fixture before SetUp, so each test compiles into a folder of its own.
    TTempDir out;
};

TEST_F(PackContentTest, StandInPackHasTheFilesAndListSizesOfTheGame) {
    ASSERT_TRUE(fs::exists(out.Path() / "Data/itm files/pelmora07.itm"));
    // These are the expected record counts of the four task lists; none may hold a record with an
    // empty name.
    const std::pair<const char*, std::size_t> lists[] = {{"PelmoraBasicTasks.tsk", 20},
                                                         {"PelmoraPremiumTasks.tsk", 11},
                                                         {"PelmoraProfessionalTasks.tsk", 12},
                                                         {"PelmoraPersonalTasks.tsk", 30}};
    for (const auto& [file, size] : lists) {
        TTSK_File loader;
        TTaskMap map;
        loader.ReadTskBytes(Read(out.Path() / "Data/tsk files" / file), map);
        EXPECT_EQ(map.size(), size) << file;
        EXPECT_EQ(map.count(""), 0u) << file;
    }
    std::string error;
    ASSERT_TRUE(MountInStore(out, error)) << error;
    // 0 is the number of entry pages that failed to load.
    EXPECT_EQ(LoadDialogDirectories(), 0);
    EXPECT_EQ(ParkDirectory->DialogMap->size(), 22u);
    EXPECT_EQ(PhoneDirectory->Find("phone_prank01")->pagetype, TDIF_File::ENTRY);
    ItemFile->itm_addy = ITM_FILE_PATH;
    ASSERT_EQ(ItemFile->LoadItmFile(), 0);
    const auto& sun = itemmap->at("Sun Dress");
    EXPECT_EQ(sun->itemtype, TItem::MISC);
    EXPECT_EQ(sun->description[0], "avatar04_Type");
    EXPECT_EQ(sun->description[1], "costume04_");
    // rewardtask[0] links each part of the series to the next, here #2 to #3.
    ASSERT_EQ(LoadTaskFiles(), 0);
    EXPECT_EQ(personaltaskmap->at("A Rose Named Daisy #2 of 6")->rewardtask[0],
              "A Rose Named Daisy #3 of 6");
    EXPECT_EQ(basictaskmap->count("Help me Draw my Comic!"), 1u);
}

// Every file of the pack: read and written by the game's own reader and
// writer, decompiled and compiled again, gives the same bytes.
TEST_F(PackContentTest, EveryFileRoundTrips) {
    // Items come first, then tasks and pages, each folder sorted; the extension chooses the reader
    // below.
    std::vector<fs::path> files = Files("itm files");
    for (const char* folder : {"tsk files", "dif files"}) {
        const auto more = Files(folder);
        files.insert(files.end(), more.begin(), more.end());
    }
    // The item file, four task files, and the story's pages: at least the
    // 79 entry pages and the sixteen endings with their conversations.
    ASSERT_GE(files.size(), 1u + 4u + 400u);
    for (const auto& file : files) {
        const std::string bytes = Read(file);
        std::string written;
        const std::string ext = file.extension().string();
        if (ext == ".itm") {
            TITM_FILE loader;
            TItemMap map;
            ASSERT_EQ(loader.ReadItmBytes(bytes, map), 0);
            ASSERT_EQ(WriteItmBytes(map, written), 0);
        } else if (ext == ".tsk") {
            TTSK_File loader;
            TTaskMap map;
            ASSERT_EQ(loader.ReadTskBytes(bytes, map), 0);
            ASSERT_EQ(WriteTskBytes(map, written), 0);
        } else {
            std::string problem;
            const auto page = ReadDifBytes(bytes, &problem);
            ASSERT_TRUE(page) << file << ": " << problem;
            ASSERT_EQ(WriteDifBytes(*page, written), 0);
        }
        EXPECT_TRUE(written == bytes) << file;

        std::string yaml, compiled, error;
        // false asks for YAML; the call with true at the end asks for JSON, which only has to
        // succeed.
        ASSERT_EQ(DecompileContent(file.string(), false, yaml), 0) << yaml;
        ASSERT_EQ(CompileContentText(yaml, file.string(), compiled, error), 0) << error;
        EXPECT_TRUE(compiled == bytes) << file;
        // YAML -> binary -> YAML -> binary.
        // A page's name is its file's name, so the copy keeps it.
        fs::create_directories(out.Path() / "again");
        const fs::path copy = out.Path() / "again" / file.filename();
        std::ofstream(copy, std::ios::binary) << compiled;
        std::string yaml2, compiled2;
        ASSERT_EQ(DecompileContent(copy.string(), false, yaml2), 0);
        EXPECT_EQ(yaml2, yaml) << file;
        ASSERT_EQ(CompileContentText(yaml2, copy.string(), compiled2, error), 0) << error;
        EXPECT_TRUE(compiled2 == bytes) << file;
        std::string json;
        EXPECT_EQ(DecompileContent(file.string(), true, json), 0);
    }
}

TEST_F(PackContentTest, CheckIsCleanOnThePack) {
    std::string report;
    EXPECT_EQ(CheckContent(PACK_SOURCE_DIR, report), 0) << report;
    // Only the story summary: every entry page can be entered, every
    // ending reached.
    std::istringstream lines(report);
    std::string line;
    int endings = 0;
    while (std::getline(lines, line)) {
        // Per-ending lines are counted by the prefix "ending " and the suffix ": reachable". The
        // size check keeps size() - 11 from wrapping below zero.
        if (line.rfind("ending ", 0) == 0 && line.size() > 11 &&
            line.compare(line.size() - 11, 11, ": reachable") == 0) {
            ++endings;
            continue;
        }
        // Any other line must be one of the two summaries, so a single warning fails the test.
        EXPECT_TRUE(line == "entry pages: 79 of 79 can be entered" ||
                    line == "endings: 16 of 16 reachable")
            << line;
    }
    EXPECT_EQ(endings, 16) << report;
}

TEST_F(PackContentTest, CheckReportsEachErrorWithFileAndField) {
    TTempDir broken;
    fs::copy(PACK_SOURCE_DIR, broken.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Adds a page nothing links to; its option targets a page absent from the pack and its reward
    // names an unknown item.
    broken.Write("dialog/extra.yaml", R"(pages:
  - name: stray_page
    type: ordinary
    lines: [Nobody links here.]
    options:
      - {text: Go, target: "C:\\Pages\\nowhere.dif"}
    rewards:
      items: [{name: Golden Brush, amount: 1}]
)");
    // Adds two final pages. coin_toss follows up at random with HEADS, which exists, and tails,
    // which the check reads in upper case and does not find. Its second line holds a bare "&".
    broken.Write("dialog/extra2.yaml", R"(pages:
  - name: coin_toss
    type: final
    lines: ["&RANDIF 1 HEADS tails&Heads or tails?", "Tom & Jerry"]
    options: [{text: Toss}]
  - name: HEADS
    type: final
    lines: [Heads!]
)");
    // Removing help.yaml drops the entry page A_Help_Opening_01.
    fs::remove(broken.Path() / "dialog" / "help.yaml");
    std::string report;
    // The 8 errors are four from extra2.yaml (the missing follow-up, the bare &, and coin_toss and
    // HEADS both unreachable) and four from extra.yaml plus the missing entry page.
    EXPECT_EQ(CheckContent(broken.Path().string(), report), 8) << report;
    const std::string extra2 = (broken.Path() / "dialog" / "extra2.yaml").string();
    // Each line is matched with its newline, so it must end where the report's line ends.
    for (const std::string& line :
         {extra2 + ": pages[0] (coin_toss).lines[0]: random follow-up 'TAILS' is not a page "
                   "(these pages are named in upper case)",
          extra2 + ": pages[0] (coin_toss).lines[1]: '& Jerry' is not a command (write 'and' "
                   "for a lone '&')",
          extra2 + ": pages[0] (coin_toss).name: no entry page reaches this page"})
        EXPECT_NE(report.find(line + "\n"), std::string::npos) << line << "\n" << report;
    // HEADS is a link of coin_toss, which nothing reaches either.
    EXPECT_NE(report.find("(HEADS).name: no entry page reaches this page"), std::string::npos)
        << report;
    const std::string extra = (broken.Path() / "dialog" / "extra.yaml").string();
    for (const std::string& line :
         {extra + ": pages[0] (stray_page).options[0].target: links to missing page "
                  "'C:\\Pages\\nowhere.dif'",
          extra + ": pages[0] (stray_page).rewards.items[0].name: unknown item 'Golden Brush'",
          extra + ": pages[0] (stray_page).name: no entry page reaches this page",
          broken.Path().string() + "/dialog: entry page 'A_Help_Opening_01' is missing"})
        EXPECT_NE(report.find(line + "\n"), std::string::npos) << line << "\n" << report;
}

// The check reads commands as the game does: a command the game would run
// differently from how it is written, or not at all, is named with its
// reason; a sale of an unknown item is an unknown item.
TEST_F(PackContentTest, CheckNamesMalformedCommands) {
    TTempDir broken;
    fs::copy(PACK_SOURCE_DIR, broken.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string opening = Read(broken.Path() / "dialog" / "opening.yaml");
    const std::string line = "  lines:\n";
    const auto at = opening.find(line);
    ASSERT_NE(at, std::string::npos);
    // The new line becomes lines[0] of the first page, opening01. It holds five faulty commands in
    // a row, one error each, hence the 5 below.
    opening.insert(at + line.size(), "  - '&SELL Golden Brush,40,45&&BLACKOUT&&BACK 7&&CROSSFADE&"
                                     "&SELL Token - C Grade,40&Shown.'\n");
    broken.Write("dialog/opening.yaml", opening);
    std::string report;
    EXPECT_EQ(CheckContent(broken.Path().string(), report), 5) << report;
    const std::string where =
        (broken.Path() / "dialog" / "opening.yaml").string() + ": pages[0] (opening01).lines[0]: ";
    for (const std::string& problem :
         {std::string("unknown item 'Golden Brush'"),
          std::string("'&BLACKOUT&': read as &BLACK; pages write &BLACK&"),
          std::string("'&BACK 7&': the option must be 1 to 4"),
          std::string("'&CROSSFADE&': the length is not a number"),
          std::string("'&SELL Token - C Grade,40&': no ',' between the chance and the price")})
        EXPECT_NE(report.find(where + problem + "\n"), std::string::npos) << problem << "\n"
                                                                          << report;
}

// Every text the game draws must be drawable: a letter outside the fonts'
// list is named with its file, record, field and code, once per text, in
// pages and items alike; a letter list holding a non-letter is refused.
TEST_F(PackContentTest, CheckRefusesLettersNoFontHolds) {
    TTempDir broken;
    fs::copy(PACK_SOURCE_DIR, broken.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string items = Read(broken.Path() / "items.yaml");
    const std::string park = "  - The park is new to you.\n";
    ASSERT_NE(items.find(park), std::string::npos);
    // Puts a letter the fonts lack, written as UTF-8 bytes, into the first description line of
    // "New to Park".
    items.replace(items.find(park), park.size(), "  - The park is new to you, \xc2\xa7 1.\n");
    broken.Write("items.yaml", items);
    std::string opening = Read(broken.Path() / "dialog" / "opening.yaml");
    const std::string line = "  lines:\n";
    ASSERT_NE(opening.find(line), std::string::npos);
    // The same letter appears twice yet is reported once for this text. Of the page's three
    // letters above ASCII, only two are reported, which makes 3 errors with the item's.
    opening.insert(opening.find(line) + line.size(),
                   "  - '\xc2\xa7\xc2\xa7 Caf\xc3\xa9 \xc2\xb1'\n");
    broken.Write("dialog/opening.yaml", opening);
    std::string report;
    EXPECT_EQ(CheckContent(broken.Path().string(), report), 3) << report;
    const std::string page =
        (broken.Path() / "dialog" / "opening.yaml").string() + ": pages[0] (opening01).lines[0]: ";
    const std::string item =
        (broken.Path() / "items.yaml").string() + ": items[0] (New to Park).description[0]: ";
    for (const std::string& problem :
         {page + "the letter '\xc2\xa7' (code 167) is in no font; add it to the letters of "
                 "fonts.yaml",
          page + "the letter '\xc2\xb1' (code 177) is in no font; add it to the letters of "
                 "fonts.yaml",
          item + "the letter '\xc2\xa7' (code 167) is in no font; add it to the letters of "
                 "fonts.yaml"})
        EXPECT_NE(report.find(problem + "\n"), std::string::npos) << problem << "\n" << report;

    // The same text passes once the fonts list its letters; a list with a
    // plain ASCII letter in it is a mistake of the list.
    broken.Write("fonts.yaml", "letters: \"\xc3\xa9\xc2\xa7\xc2\xb1\"\nfonts: []\n");
    EXPECT_EQ(CheckContent(broken.Path().string(), report), 0) << report;
    broken.Write("fonts.yaml", "letters: \"\xc3\xa9\xc2\xa7\xc2\xb1x\"\nfonts: []\n");
    EXPECT_EQ(CheckContent(broken.Path().string(), report), 1) << report;
    EXPECT_NE(report.find("fonts.yaml:1: letters: 'x' is not a letter above the ASCII range"),
              std::string::npos)
        << report;
}

TEST_F(PackContentTest, CompileStopsAtTheFirstSourceErrorWithItsPlace) {
    TTempDir broken;
    fs::copy(PACK_SOURCE_DIR, broken.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    struct Case {
        std::string file, text, expected;
    };
    const Case cases[] = {
        {"dialog/zz.yaml", "pages:\n  - name: opening01\n", "page also defined in"},
        {"dialog/zz.yaml", "pages:\n  - name: ../escape\n", "not usable as a file name"},
        {"dialog/zz.yaml", "pages:\n  - name: ok\n    options: [{text: a, target: b, colour: 1}]\n",
         "zz.yaml:3: pages[0].options[0]: unknown field 'colour'"},
        {"tasks/extra.yaml", "tasks: []\n", "not one of basic, premium, professional, personal"},
    };
    for (const auto& c : cases) {
        // Write returns the file's path so it can be removed after the case, leaving one error in
        // the source at a time.
        const std::string path = broken.Write(c.file, c.text);
        std::string error;
        // A fresh target each time keeps output from an earlier case out of this one.
        TTempDir target;
        EXPECT_EQ(CompileContent(broken.Path().string(), target.Path().string(), error), -1)
            << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        fs::remove(path);
    }
    std::string items = Read(broken.Path() / "items.yaml");
    // Appending a second Sun Dress to items.yaml makes the item list hold one name twice.
    broken.Write("items.yaml", items + "- name: Sun Dress\n");
    std::string error;
    TTempDir target;
    EXPECT_EQ(CompileContent(broken.Path().string(), target.Path().string(), error), -1);
    EXPECT_NE(error.find("item 'Sun Dress' is defined twice"), std::string::npos) << error;
}

TEST_F(PackContentTest, DecompileRefusesWhatItCannotRead) {
    std::string out;
    EXPECT_EQ(DecompileContent("/no/such/file.dif", false, out), -1);
    // this-> is needed because the local string out hides the fixture's folder. This path reaches
    // a .txt file through .. and is refused.
    EXPECT_EQ(DecompileContent((this->out.Path() / "Data/itm files").string() +
                                   "/../itm files/pelmora07.txt",
                               false, out),
              -1);
}

} // namespace
