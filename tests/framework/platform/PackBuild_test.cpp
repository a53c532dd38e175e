#include "platform/ImageCodec.h"
#include "platform/Store.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Runs the pack tool; gives its exit status and what it wrote to stderr.
int RunPackc(const fs::path& packFolder, const fs::path& outFolder, std::string& messages) {
    const fs::path log = outFolder / "packc.log";
    fs::create_directories(outFolder);
    const std::string command = std::string("'") + PACKC_PATH + "' build '" + packFolder.string() +
                                "' '" + outFolder.string() + "' 2> '" + log.string() + "'";
    const int status = std::system(command.c_str());
    messages = Slurp(log);
    return status;
}

// Every file under a folder, by path relative to it.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = Slurp(entry.path());
    return files;
}

// A second build, beside the one the build made, gives the same archive
// and the same tree.
TEST(PackBuild, TwoBuildsGiveIdenticalArchives) {
    TempFolder again;
    std::string messages;
    ASSERT_EQ(RunPackc(PACK_SOURCE_DIR, again.Path(), messages), 0) << messages;
    const std::string a = Slurp(again.Path() / "pelmora-pack.zip");
    const std::string b = Slurp(fs::path(PACK_BUILD_DIR) / "pelmora-pack.zip");
    ASSERT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b) << "the archives differ";
    EXPECT_TRUE(Tree(again.Path() / "Data") == Tree(fs::path(PACK_BUILD_DIR) / "Data"));
}

TEST(PackBuild, PicturesHaveTheSizesTheirRecipesAndNamesGive) {
    struct Case {
        const char* name;
        int width, height;
        bool jpeg;
    };
    const Case cases[] = {
        {"loadingscreen.jpg", 800, 600, true},
        {"title.jpg", 800, 600, true},
        {"KVO.jpg", 800, 600, true},
        {"metal.jpg", 800, 600, true},
        {"loadingbar.png", 600, 30, false},
        {"loadingbarempty.png", 600, 30, false},
        {"loadingbarfinal.png", 600, 30, false},
        {"loading.png", 200, 40, false},
        {"clickhere.png", 220, 60, false},
        {"clickhereMO.png", 220, 60, false},
        // Strips: frame width x frame height x count, side by side.
        {"letters_44x54x28.png", 44 * 28, 54, false},
        // This strip's name gives the height first: frames 180 wide, 32 high.
        {"write_counter_32x180x6.png", 180 * 6, 32, false},
        // A size one item of a group gives itself stays its own: the boxes
        // after the shoe boxes keep the group's size.
        {"box_shoes01.png", 358, 592, false},
        {"upgrade_premium.png", 398, 575, false},
    };
    const fs::path graphics = fs::path(PACK_BUILD_DIR) / "Data" / "graphics";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PictureInfo info;
        ASSERT_TRUE(platform::ReadPictureHeader(Slurp(graphics / c.name), info));
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.jpeg, c.jpeg);
    }
    // Nine distinct mouse pointers of 32 x 32, each decodable.
    std::map<std::string, int> seen;
    for (int i = 1; i <= 9; ++i) {
        const std::string name = "pointer0" + std::to_string(i) + ".png";
        SCOPED_TRACE(name);
        const std::string bytes = Slurp(graphics / name);
        std::vector<unsigned char> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(platform::DecodePicture(bytes, rgba, width, height));
        EXPECT_EQ(width, 32);
        EXPECT_EQ(height, 32);
        // The hot spot is the top-left corner: the tip covers it.
        EXPECT_GT(rgba[3], 0);
        seen[bytes] = i;
    }
    EXPECT_EQ(seen.size(), 9u);
}

// The store started for one test and stopped after it, even when it fails.
class PackArchive : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::StoreInit("platform_store_tests")); }
    void TearDown() override { platform::StoreShutdown(); }
};

TEST_F(PackArchive, HoldsTheWholeTree) {
    std::string error;
    ASSERT_TRUE(platform::MountOverlay(PACK_BUILD_DIR "/pelmora-pack.zip", error)) << error;
    const auto tree = Tree(fs::path(PACK_BUILD_DIR) / "Data");
    ASSERT_FALSE(tree.empty());
    for (const auto& [path, bytes] : tree) {
        std::string stored;
        EXPECT_TRUE(platform::StoreRead("incbin::Data/" + path, stored)) << path;
        EXPECT_TRUE(stored == bytes) << path;
    }
    for (const char* folder : {"graphics", "menus", "fonts", "music", "sound", "speech",
                               "dif files", "itm files", "tsk files"})
        EXPECT_TRUE(platform::StoreExists(std::string("Data/") + folder)) << folder;
}

TEST(PackBuild, RecipeMistakesNameFileLineAndField) {
    struct Case {
        const char* recipe;
        const char* mention;
    };
    const Case cases[] = {
        {"pictures:\n  - name: a.png\n    pattern: caption\n    size: [800]\n",
         "broken.yaml:4: picture 'a.png', field 'size'"},
        {"pictures:\n  - name: a.png\n    pattern: teapot\n    size: [8, 8]\n",
         "broken.yaml:3: picture 'a.png', field 'pattern'"},
        {"pictures:\n  - name: b.png\n    pattern: button\n    size: [80, 30]\n"
         "    text: Go\n    plate: mauve\n",
         "broken.yaml:6: picture 'b.png', field 'plate'"},
        {"pictures:\n  - name: c.png\n    pattern: caption\n    size: [80, 30]\n"
         "    text: Hi\n    colur: rose\n",
         "broken.yaml:6: picture 'c.png', field 'colur'"},
        {"pictures:\n  - name: run_10x20x3.png\n    pattern: strip\n    size: [10, 20]\n",
         "broken.yaml:4: picture 'run_10x20x3.png', field 'size'"},
        {"pictures:\n  - pattern: pointer\n    size: [32, 32]\n    each:\n"
         "      - {name: p1.png}\n      - {name: ../p2.png}\n",
         "broken.yaml:6: picture '../p2.png', field 'name'"},
        {"pictures:\n  - name: d.png\n    pattern: [unclosed\n", "broken.yaml:"},
        // A box must lie inside its picture.
        {"pictures:\n  - name: e.png\n    pattern: panel\n    size: [80, 40]\n"
         "    box: [10, 10, 80, 20]\n",
         "broken.yaml:5: picture 'e.png', field 'box'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mention);
        TempFolder pack, out;
        pack.Write("art/palette.yaml", Slurp(fs::path(PACK_SOURCE_DIR) / "art" / "palette.yaml"));
        pack.Write("art/broken.yaml", c.recipe);
        std::string messages;
        EXPECT_NE(RunPackc(pack.Path(), out.Path(), messages), 0);
        EXPECT_NE(messages.find(c.mention), std::string::npos) << messages;
        EXPECT_FALSE(fs::exists(out.Path() / "pelmora-pack.zip"));
    }
}

// Sounds are made before the pictures, on other threads; still a picture's
// mistake is the one reported when there are both, and a sound's mistake
// found only when making it names its recipe.
TEST(PackBuild, MistakesAreReportedInTheSameOrderWhateverRunsFirst) {
    const char* const goodPicture =
        "pictures:\n  - name: fine.png\n    pattern: caption\n    size: [80, 30]\n"
        "    text: Hi\n";
    const char* const badPicture =
        "pictures:\n  - name: c.png\n    pattern: caption\n    size: [80, 30]\n"
        "    text: Hi\n    colur: rose\n";
    struct Case {
        const char* pictures;
        const char* mention;
    };
    const Case cases[] = {
        {goodPicture, "music.yaml:2: sound 'x.ogg', field 'progression'"},
        {badPicture, "broken.yaml:6: picture 'c.png', field 'colur'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mention);
        TempFolder pack, out;
        pack.Write("art/palette.yaml", Slurp(fs::path(PACK_SOURCE_DIR) / "art" / "palette.yaml"));
        pack.Write("art/broken.yaml", c.pictures);
        pack.Write("fonts.yaml", Slurp(fs::path(PACK_SOURCE_DIR) / "fonts.yaml"));
        pack.Write("audio/effects.yaml", "effects:\n  - {name: a.wav, voice: click}\n");
        pack.Write("audio/music.yaml", "tracks:\n  - name: x.ogg\n    progression: [I, IX]\n");
        pack.Write("audio/speech.yaml", "lines: []\n");
        std::string messages;
        EXPECT_NE(RunPackc(pack.Path(), out.Path(), messages), 0);
        EXPECT_NE(messages.find(c.mention), std::string::npos) << messages;
        EXPECT_FALSE(fs::exists(out.Path() / "pelmora-pack.zip"));
    }
}

} // namespace
