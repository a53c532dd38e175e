#include "DifFile.h"

#include "ContentData.h"
#include "ContentLog.h"
#include "DialogDirectory.h"
#include "ContentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A page written field by field in file order: two lines of speech, option
// 1 with a full authoring path as its link, option 2 with text and link
// empty, block 0 with backslash links, requirements, goods and rewards.
std::string HandWrittenPage() {
    TBytes b;
    b.Str("Hi &playername&! Is that a new sketchbook?").Str("Let me see!").Empty(25);
    b.Str("C:\\Pages\\Sure!").Str("(shows the sketches)").Str("C:\\Pages\\park_talk02.dif");
    b.Empty(3);
    b.Str("Later").Str("").Str("park_bye.dif");
    b.Str("").Str("").Str("");
    b.I32(15);
    for (int k = 0; k < 5; ++k)
        b.Str(k == 0 ? "ink" : "")
            .U16(k == 0 ? 3 : 0)
            .Str(k == 1 ? "Comic Book" : "")
            .U16(k == 1 ? 1001 : 0)
            .U16(k == 1 ? 3 : 0);
    for (int i = 0; i < 10; ++i) b.I32(i == 7 ? 20 : 0);
    b.Str("D:\\Authoring\\dif files\\park_yes.dif").Str("D:/Authoring/park_no.dif");
    for (int blk = 1; blk < 4; ++blk) {
        b.I32(0);
        for (int k = 0; k < 5; ++k) b.Str("").U16(0).Str("").U16(0).U16(0);
        for (int i = 0; i < 10; ++i) b.I32(0);
        b.Str("").Str("");
    }
    b.Str("C:\\Art\\Justin_Happy01.png").Str("park_bg.jpg");
    b.U16(1).I32(5);
    b.U16(0).U16(1).U16(6).U16(12).U16(0); // TOD, DOWI, DOW, MOY, YOGI
    for (int i = 0; i < 10; ++i)
        b.Str(i == 0 ? "New to Park" : "")
            .U16(0)
            .I32(i == 0 ? 1 : 0)
            .Str("")
            .I32(0)
            .I32(i == 3 ? -40 : 0);
    for (int i = 0; i < 5; ++i) b.Str(i == 0 ? "Comic Prints - A" : "").U16(0).I32(i == 0 ? 12 : 0);
    b.I32(50);
    for (int i = 0; i < 10; ++i)
        b.Str(i == 0 ? "Justin - Counter" : "")
            .U16(0)
            .I32(i == 0 ? 1 : 0)
            .Str("")
            .I32(0)
            .I32(i == 1 ? 2 : 0);
    return b.Get();
}

class DifFileTest : public ::testing::Test {
protected:
    void SetUp() override { ResetContent(); }
};

TEST_F(DifFileTest, HandWrittenPageLoadsWithTheNameReductions) {
    const auto page = ReadDifBytes(HandWrittenPage() + "trailing bytes \x01\x02");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Speakers_Lines[0], "Hi &playername&! Is that a new sketchbook?");
    EXPECT_EQ(page->Speakers_Lines[1], "Let me see!");
    // The first text line of an option keeps what follows the last
    // separator; the link keeps the full path as stored.
    EXPECT_EQ(page->Selection1[0], "Sure!");
    EXPECT_EQ(page->Selection1[1], "(shows the sketches)");
    EXPECT_EQ(page->Selection1[2], "C:\\Pages\\park_talk02.dif");
    // An unused option: empty text and link.
    EXPECT_EQ(page->Selection2[0], "");
    EXPECT_EQ(page->Selection2[2], "");
    EXPECT_EQ(page->Selection3[0], "Later");
    EXPECT_EQ(page->Selection3[2], "park_bye.dif");
    EXPECT_EQ(page->ifmoney[0], 15);
    EXPECT_EQ(page->ifskill[0][0], "ink");
    EXPECT_EQ(page->ifskillamount[0][0], 3);
    EXPECT_EQ(page->ifitem[0][1], "Comic Book");
    EXPECT_EQ(page->ifitemamount[0][1], 1001);
    EXPECT_EQ(page->ifitemtype[0][1], 3);
    EXPECT_EQ(page->ifstat[0][7], 20);
    EXPECT_EQ(page->iflink[0], "park_yes.dif");
    EXPECT_EQ(page->elselink[0], "park_no.dif");
    EXPECT_EQ(page->Speaker_addy, "Justin_Happy01");
    EXPECT_EQ(page->supportgraphic_addy, "park_bg");
    EXPECT_EQ(page->pagetype, 1);
    EXPECT_EQ(page->requirementmoney, 5);
    EXPECT_EQ(page->reqTOD, 0);
    EXPECT_EQ(page->reqDOWI, 1);
    EXPECT_EQ(page->reqDOW, 6);
    EXPECT_EQ(page->reqMOY, 12);
    EXPECT_EQ(page->requirementitem[0], "New to Park");
    EXPECT_EQ(page->requirementitembonus[0], 1);
    EXPECT_EQ(page->requirementstats[3], -40);
    EXPECT_EQ(page->saleitem[0], "Comic Prints - A");
    EXPECT_EQ(page->saleitemvalue[0], 12);
    EXPECT_EQ(page->rewardmoney, 50);
    EXPECT_EQ(page->rewarditem[0], "Justin - Counter");
    EXPECT_EQ(page->rewardstats[1], 2);
    EXPECT_EQ(page->crossfadeaddy, "");
}

TEST_F(DifFileTest, TrailingBytesAreIgnored) {
    const std::string page = HandWrittenPage();
    std::string plain, trailed;
    ASSERT_EQ(WriteDifBytes(*ReadDifBytes(page), plain), 0);
    ASSERT_EQ(WriteDifBytes(*ReadDifBytes(page + std::string(66, '\x7F')), trailed), 0);
    EXPECT_TRUE(plain == trailed);
}

// Bytes that are no page are refused with the reason, never taken for a
// page of zeros and empty lines: an empty file, every cut of a page, random
// bytes, and a page type none of the three. A whole page, with trailing
// bytes or without, and each of the three types, is taken.
TEST_F(DifFileTest, BytesThatAreNoPageAreRefusedWithTheReason) {
    const std::string full = HandWrittenPage();
    // Page type 9: the two bytes of the type follow the support picture.
    std::string typed = full;
    const std::string support = "park_bg.jpg";
    const std::size_t type = full.find(support) + support.size();
    ASSERT_EQ(full.substr(type, 2), std::string("\x01\x00", 2));
    typed[type] = '\x09';
    std::string random;
    uint32_t state = 12345;
    for (int i = 0; i < 2000; ++i) {
        state = state * 1103515245u + 12345u;
        random += static_cast<char>(state >> 24);
    }
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case refused[] = {
        {"empty", "", "the file is empty"},
        {"one byte", full.substr(0, 1), "the file ends inside the page (1 bytes)"},
        {"cut in a line", full.substr(0, 12), "the file ends inside the page (12 bytes)"},
        {"cut in half", full.substr(0, full.size() / 2), "the file ends inside the page"},
        {"one byte short", full.substr(0, full.size() - 1), "the file ends inside the page"},
        {"random bytes", random, "the file ends inside the page (2000 bytes)"},
        {"unknown page type", typed, "unknown page type 9"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        std::string problem;
        EXPECT_EQ(ReadDifBytes(c.bytes, &problem), nullptr);
        EXPECT_EQ(problem.rfind(c.reason, 0), 0u) << problem;
        EXPECT_EQ(ReadDifBytes(c.bytes), nullptr);
    }
    for (const char pagetype : {'\x00', '\x01', '\x02'}) {
        std::string page = full + "trailing";
        page[type] = pagetype;
        std::string problem;
        const auto loaded = ReadDifBytes(page, &problem);
        ASSERT_TRUE(loaded) << int(pagetype);
        EXPECT_EQ(loaded->pagetype, pagetype);
        EXPECT_EQ(problem, "");
    }
}

// A page file that is there but holds no page is no page to the game
// either: LoadDifFile gives none, with the reason in the log, as for a page
// that is not there (the dialog screen then keeps its page and says which
// is missing).
TEST_F(DifFileTest, LoadDifFileGivesNoneForAFileThatIsNoPage) {
    TTempDir dir;
    dir.Write("Data/dif files/dif_test_cut.dif", HandWrittenPage().substr(0, 40));
    std::string error;
    ASSERT_TRUE(MountInStore(dir, error)) << error;
    EXPECT_EQ(TDIF_File::LoadDifFile("dif_test_cut.dif"), nullptr);
    EXPECT_TRUE(ContentLog.Contains(DIF_FOLDER + "dif_test_cut.dif cannot be read: the file ends "
                                                 "inside the page (40 bytes)"));
}

// At the end of loading every page file is read, not only the entry pages:
// each that cannot be used is listed with the reason, in name order, and
// named in the log; whole pages and other files are not.
TEST_F(DifFileTest, CheckingThePagesListsEveryPageThatCannotBeUsed) {
    TTempDir dir;
    dir.Write("Data/dif files/check_good.dif", HandWrittenPage());
    dir.Write("Data/dif files/check_empty.dif", "");
    dir.Write("Data/dif files/check_cut.dif", HandWrittenPage().substr(0, 100));
    dir.Write("Data/dif files/check_notes.txt", "");
    std::filesystem::create_directories(dir.Path() / "Data/dif files/check_folder.dif");
    std::string error;
    ASSERT_TRUE(MountInStore(dir, error)) << error;
    const std::vector<TBrokenDialogPage> broken = CheckDialogPages();
    std::vector<std::string> lines;
    for (const auto& page : broken) lines.push_back(page.path + ": " + page.reason);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         DIF_FOLDER + "check_cut.dif: the file ends inside the page (100 bytes)",
                         DIF_FOLDER + "check_empty.dif: the file is empty",
                         DIF_FOLDER + "check_folder.dif: it cannot be read"}));
    for (const auto& line : lines) {
        const std::size_t colon = line.find(": ");
        EXPECT_TRUE(
            ContentLog.Contains(line.substr(0, colon) + " failed to load" + line.substr(colon)))
            << line;
    }
}

TEST_F(DifFileTest, DocumentKeepsPathsAndTrailingBytes) {
    const std::string inputs[] = {HandWrittenPage(), HandWrittenPage() + "tail",
                                  HandWrittenPage().substr(0, 300), "", "\x05"};
    for (const auto& bytes : inputs) {
        TDifDocument doc;
        ASSERT_EQ(ReadDifDocument(bytes, doc), 0);
        std::string out;
        ASSERT_EQ(WriteDifDocument(doc, out), 0);
        EXPECT_TRUE(out == bytes) << bytes.size();
    }
    TDifDocument doc;
    ReadDifDocument(HandWrittenPage() + "tail", doc);
    ASSERT_TRUE(doc.page);
    EXPECT_EQ(doc.page->iflink[0], "D:\\Authoring\\dif files\\park_yes.dif");
    EXPECT_EQ(doc.trailing, "tail");
}

TEST_F(DifFileTest, LoadDifFileFindsThePageByTheFilePartOfItsName) {
    TTempDir dir;
    dir.Write("Data/dif files/dif_test_page.dif", HandWrittenPage());
    std::string error;
    ASSERT_TRUE(MountInStore(dir, error)) << error;
    for (const std::string name : {"dif_test_page.dif", "C:\\Work\\dif files\\dif_test_page.dif",
                                   "some/folder/dif_test_page.dif"}) {
        const auto page = TDIF_File::LoadDifFile(name);
        ASSERT_TRUE(page) << name;
        EXPECT_EQ(page->dif_addy, "incbin::Data/dif files/dif_test_page.dif");
        EXPECT_EQ(page->pagetype, 1);
    }
    EXPECT_TRUE(ContentLog.Contains("incbin::Data/dif files/dif_test_page.dif"));
}

TEST_F(DifFileTest, PageThatCannotBeFoundGivesNoneAndALogLine) {
    for (const std::string name :
         {"dif_test_missing.dif", "..", "folder/..", "", "dif_test_page"}) {
        EXPECT_EQ(TDIF_File::LoadDifFile(name), nullptr) << name;
        const std::string addy = DIF_FOLDER + name.substr(name.find_last_of('/') + 1);
        EXPECT_TRUE(ContentLog.Contains("It... looks like " + addy + " wasn't found. Oh dear."))
            << name;
    }
}

TEST_F(DifFileTest, DirectoryKeepsFailedEntriesAndFindReturnsNoneForThem) {
    TTempDir dir;
    dir.Write("Data/dif files/dir_test_entry.dif", HandWrittenPage());
    std::string error;
    ASSERT_TRUE(MountInStore(dir, error)) << error;
    TDialogDirectory directory;
    EXPECT_EQ(directory.Find("dir_test_entry"), nullptr);
    EXPECT_FALSE(directory.DialogMap);
    EXPECT_EQ(directory.AddFile("dir_test_entry"), 0);
    EXPECT_EQ(directory.AddFile("dir_test_absent"), -1);
    ASSERT_TRUE(directory.DialogMap);
    EXPECT_EQ(directory.DialogMap->size(), 2u);
    EXPECT_TRUE(directory.Find("dir_test_entry"));
    EXPECT_EQ(directory.Find("dir_test_absent"), nullptr);
    EXPECT_EQ(directory.Find("never_added"), nullptr);
    EXPECT_TRUE(ContentLog.Contains("dir_test_entry added to directory!"));
    EXPECT_TRUE(ContentLog.Contains("dir_test_absent failed to load."));
}

// Loading the directories counts the pages that failed and keeps their
// paths, so the loading sequence can name them; each is named in the log.
TEST_F(DifFileTest, LoadingTheDirectoriesListsThePagesThatFailed) {
    TTempDir dir;
    std::vector<std::string> all;
    for (const auto* list : {&OpeningEntryPages(), &HelpEntryPages(), &LibraryEntryPages(),
                             &MuseumEntryPages(), &ParkEntryPages(), &PhoneEntryPages()})
        all.insert(all.end(), list->begin(), list->end());
    const std::vector<std::string> absent = {"opening01", "Museum_opening002", "Park_opening003",
                                             "phone_prank01"};
    for (const auto& name : all) {
        if (std::find(absent.begin(), absent.end(), name) == absent.end())
            dir.Write("Data/dif files/" + name + ".dif", HandWrittenPage());
    }
    // A folder where a page should be cannot be loaded either.
    std::filesystem::create_directories(dir.Path() / "Data/dif files/Museum_opening002.dif");
    std::string error;
    ASSERT_TRUE(MountInStore(dir, error)) << error;
    EXPECT_EQ(LoadDialogDirectories(), 4);
    EXPECT_EQ(FailedDialogPages(), (std::vector<std::string>{DIF_FOLDER + "opening01.dif",
                                                             DIF_FOLDER + "Museum_opening002.dif",
                                                             DIF_FOLDER + "Park_opening003.dif",
                                                             DIF_FOLDER + "phone_prank01.dif"}));
    for (const auto& name : absent)
        EXPECT_TRUE(ContentLog.Contains(name + " failed to load.")) << name;
    EXPECT_TRUE(ContentLog.Contains("4 dialog pages failed to load."));
    EXPECT_TRUE(ParkDirectory->Find("Park_opening002"));
    ResetDialogs();
    EXPECT_TRUE(FailedDialogPages().empty());
}

TEST_F(DifFileTest, DirectoriesListTheirEntryPages) {
    EXPECT_EQ(OpeningEntryPages().size(), 1u);
    EXPECT_EQ(HelpEntryPages().size(), 1u);
    EXPECT_EQ(LibraryEntryPages().size(), 15u);
    EXPECT_EQ(MuseumEntryPages().size(), 16u);
    EXPECT_EQ(ParkEntryPages().size(), 22u);
    EXPECT_EQ(PhoneEntryPages().size(), 24u);
    EXPECT_EQ(LibraryEntryPages()[6], "A_closed_Library_opening100");
    EXPECT_EQ(MuseumEntryPages()[13], "A_Museum_opening_gallery08");
    EXPECT_EQ(PhoneEntryPages()[21], "phone_renown03_hard");
}

} // namespace
