#include "platform/ImageCodec.h"

#include "BankTables.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The rows of the loading code's tables, exactly as the game uses them.
const auto& kPictures = kBankPictures;
const auto& kStrips = kBankStrips;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file of a bank name: its own extension, else ".png".
std::string FileOf(const std::string& name) {
    return name.find('.') == std::string::npos ? name + ".png" : name;
}

// Frame size and count from a "_WxHxN" suffix; false without one.
bool StripSuffix(const std::string& name, int& w, int& h, int& n) {
    const auto underscore = name.rfind('_');
    if (underscore == std::string::npos) return false;
    char tail = 0;
    return std::sscanf(name.c_str() + underscore + 1, "%dx%dx%d%c", &w, &h, &n, &tail) == 3;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

const fs::path kGraphics = fs::path(PACK_BUILD_DIR) / "Data" / "graphics";

} // namespace

TEST(BankPictures, EveryPictureIsInThePackWithTheSizeItsNameGives) {
    ASSERT_GT(std::size(kPictures), 500u);
    for (const BankPicture& p : kPictures) {
        SCOPED_TRACE(p.file);
        const std::string bytes = Slurp(kGraphics / FileOf(p.file));
        platform::PictureInfo info;
        ASSERT_TRUE(platform::ReadPictureHeader(bytes, info)) << "missing or unreadable";
        // Pictures named like strips (the dialog's blink pictures) hold their
        // three frames side by side even when the bank takes them whole.
        int w = 0, h = 0, n = 0;
        if (StripSuffix(p.file, w, h, n)) {
            EXPECT_EQ(info.width, w * n);
            EXPECT_EQ(info.height, h);
        }
    }
}

TEST(BankPictures, StripsHoldTheirFramesSideBySide) {
    ASSERT_EQ(std::size(kStrips), 11u);
    for (const BankStrip& s : kStrips) {
        SCOPED_TRACE(s.file);
        platform::PictureInfo info;
        ASSERT_TRUE(platform::ReadPictureHeader(Slurp(kGraphics / FileOf(s.file)), info));
        EXPECT_EQ(info.width, s.frameW * s.count);
        EXPECT_EQ(info.height, s.frameH);
    }
}

TEST(BankPictures, GroupsRunInOrderOverTheBarsSteps) {
    int previous = 0;
    std::set<int> groups;
    std::set<std::string> names;
    for (const BankPicture& p : kPictures) {
        SCOPED_TRACE(p.file);
        EXPECT_GE(p.group, previous) << "groups load in order";
        EXPECT_LT(p.group, 28);
        previous = p.group;
        groups.insert(p.group);
        EXPECT_TRUE(p.midHandle == 0 || p.midHandle == 1);
        // Bank names are upper-cased, so two rows differing only in case
        // would replace each other.
        EXPECT_TRUE(names.insert(Upper(*p.key ? p.key : p.file)).second) << "name repeats";
    }
    EXPECT_EQ(groups.size(), 28u);
}

TEST(BankPictures, HandlesFollowTheKindOfPicture) {
    struct Case {
        const char* file;
        int midHandle;
        bool keyed;
    };
    // Portraits and phone pictures sit at their top-left corner, the phone's
    // with their own name as key; pieces are centred.
    const Case cases[] = {{"Lewis_book_Shock02", 0, false},
                          {"Emmy_Allen05", 0, false},
                          {"Raphael_concern07", 0, false},
                          {"Justin_Happy05", 0, false},
                          {"Phone_Allen01", 0, true},
                          {"Phone_ring", 0, true},
                          {"avatar08_TypeC_MoodD", 1, false},
                          {"costume08_C", 1, false},
                          {"board10_16", 1, false},
                          {"Raphael_blink01_750x100x3", 1, false},
                          {"statbar_text_leveler10", 1, false}};
    std::map<std::string, const BankPicture*> rows;
    for (const BankPicture& p : kPictures) rows[p.file] = &p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto row = rows.find(c.file);
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->second->midHandle, c.midHandle);
        EXPECT_EQ(std::string(row->second->key), c.keyed ? c.file : "");
    }
}

TEST(BankPictures, ChangeDisplayPiecesSlideTogetherAndKeepTheirRows) {
    const auto size = [](const char* name) {
        platform::PictureInfo info;
        EXPECT_TRUE(platform::ReadPictureHeader(Slurp(kGraphics / FileOf(name)), info)) << name;
        return info;
    };
    const platform::PictureInfo bar = size("statbar_back");
    const platform::PictureInfo caption = size("statbar_text");
    // The main screen's layout: bars with their top-left corner at x 483,
    // the centred caption and level numbers at their places.
    const float barX = 483;
    const float barY[] = {104, 150, 196, 242, 288, 334};
    const float captionX = 572;
    struct Level {
        const char* what;
        float x, y;
    };
    const Level levels[] = {{"technical", 632, 127}, {"social", 602, 172}, {"renown", 602, 356}};
    // Every piece slides from 800 + its width to its place in the same
    // number of ticks, so pieces that travel as far move together.
    const float barTravel = 800 + static_cast<float>(bar.width) - barX;
    EXPECT_NEAR(800 + static_cast<float>(caption.width) - captionX, barTravel, 20);
    for (int level = 0; level <= 10; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "statbar_text_leveler%02d", level);
        const platform::PictureInfo picture = size(name);
        for (const Level& l : levels) {
            SCOPED_TRACE(std::string(name) + " " + l.what);
            EXPECT_NEAR(800 + static_cast<float>(picture.width) - l.x, barTravel, 20);
            // The number stands in the row under a bar, touching none.
            const float top = l.y - static_cast<float>(picture.height) / 2;
            const float bottom = l.y + static_cast<float>(picture.height) / 2;
            for (const float y : barY) {
                const bool apart = bottom <= y || top >= y + static_cast<float>(bar.height);
                EXPECT_TRUE(apart) << "overlaps the bar at y " << y;
            }
        }
    }
}

namespace {

// Runs a packc command; gives its exit status and what it wrote to stderr.
int RunPackc(const std::string& arguments, const TempFolder& folder, std::string& messages) {
    const fs::path log = folder.Path() / "packc.log";
    const std::string command =
        std::string("'") + PACKC_PATH + "' " + arguments + " 2> '" + log.string() + "'";
    const int status = std::system(command.c_str());
    messages = Slurp(log);
    return status;
}

} // namespace

TEST(CheckPictures, NamesEachMissingPictureAndFails) {
    TempFolder folder;
    folder.Write("pack/Data/graphics/title.jpg", "x");
    folder.Write("pack/Data/menus/OK.png", "x");
    struct Case {
        const char* list;
        bool passes;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"Data/graphics/title.jpg\nData/menus/OK.png\n", true, {}},
        // Comments, blank lines and CR LF endings are allowed.
        {"# pictures\n\nData/graphics/title.jpg\r\n", true, {}},
        {"Data/graphics/title.jpg\nData/graphics/gone.png\n", false, {"Data/graphics/gone.png"}},
        // Paths are case-sensitive, as in the store.
        {"Data/graphics/TITLE.jpg\nData/menus/ok.png\n",
         false,
         {"Data/graphics/TITLE.jpg", "Data/menus/ok.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const std::string list = folder.Write("list.txt", c.list);
        for (const char* root : {"pack", "pack/Data"}) {
            std::string messages;
            const int status =
                RunPackc("check-pictures '" + list + "' '" + (folder.Path() / root).string() + "'",
                         folder, messages);
            EXPECT_EQ(status == 0, c.passes) << messages;
            for (const auto& name : c.named)
                EXPECT_NE(messages.find(name), std::string::npos) << messages;
        }
    }
}

TEST(CheckPictures, TheBuiltPackHoldsTheWholeBank) {
    TempFolder folder;
    std::string list;
    for (const BankPicture& p : kPictures) list += "Data/graphics/" + FileOf(p.file) + "\n";
    for (const BankStrip& s : kStrips) list += "Data/graphics/" + FileOf(s.file) + "\n";
    const std::string file = folder.Write("bank.txt", list);
    std::string messages;
    EXPECT_EQ(RunPackc("check-pictures '" + file + "' '" + PACK_BUILD_DIR + "'", folder, messages),
              0)
        << messages;
}

TEST(ContactSheet, ShowsEveryPictureOfThePack) {
    TempFolder folder;
    const fs::path sheet = folder.Path() / "sheet.png";
    std::string messages;
    ASSERT_EQ(RunPackc("contact-sheet '" + std::string(PACK_BUILD_DIR) + "' '" + sheet.string() +
                           "' > /dev/null",
                       folder, messages),
              0)
        << messages;
    std::size_t pictures = 0;
    for (const char* sub : {"graphics", "menus"})
        for (const auto& entry : fs::directory_iterator(fs::path(PACK_BUILD_DIR) / "Data" / sub))
            pictures += entry.is_regular_file();
    platform::PictureInfo info;
    ASSERT_TRUE(platform::ReadPictureHeader(Slurp(sheet), info));
    // Twelve cells of 128 x 120 a row.
    EXPECT_EQ(info.width, 12 * 128 + 8);
    EXPECT_EQ(info.height, static_cast<int>((pictures + 11) / 12) * 120 + 8);
}
