#include "platform/ArchiveCheck.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Checks archive bytes held in memory, counting the bytes the check reads.
struct Checked {
    bool accepted = false;
    std::string why;
    uint64_t bytesRead = 0;
};

Checked Check(const std::string& archive, const platform::ArchiveLimits& limits = {}) {
    Checked result;
    const platform::ArchiveReader read = [&](uint64_t at, std::size_t n, std::string& out) {
        if (at > archive.size()) return false;
        out = archive.substr(static_cast<std::size_t>(at), n);
        result.bytesRead += out.size();
        return true;
    };
    result.accepted = platform::CheckZipArchive(archive.size(), read, limits, result.why);
    return result;
}

std::string Path(std::size_t folders, std::size_t length) {
    std::string path;
    for (std::size_t i = 0; i < folders; ++i) path += "d/";
    path += "f";
    if (path.size() < length) path.insert(0, length - path.size(), 'x');
    return path;
}

// The forms archives come in: plain, behind a self-extracting program, with
// a comment, in Zip64 form; all are read as the store reads them.
TEST(ArchiveCheck, AcceptsTheFormsZipArchivesComeIn) {
    const Files files = {{"Data/graphics/a.png", "picture"},
                         {"Data/menus/", ""},
                         {"Data/menus/Start.png", "button"}};
    struct Case {
        const char* label;
        std::string prefix, comment;
        bool zip64;
    };
    const Case cases[] = {
        {"plain", "", "", false},
        {"self-extracting", std::string(3000, '\x90'), "", false},
        {"with a comment", "", "made by hand", false},
        {"zip64", "", "", true},
        {"zip64, self-extracting, with a comment", std::string(100, 'M'), "note", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testbytes::ZipLayout layout;
        layout.files = files;
        layout.prefix = c.prefix;
        layout.comment = c.comment;
        layout.zip64 = c.zip64;
        const Checked checked = Check(testbytes::Zip(layout));
        EXPECT_TRUE(checked.accepted) << checked.why;
        EXPECT_EQ(checked.why, "");
    }
}

// Limits small enough to reach with a handful of entries, so each case
// shows exactly where the line is.
platform::ArchiveLimits Small() {
    platform::ArchiveLimits limits;
    limits.maxEntries = 6;
    limits.maxPathBytes = 20;
    limits.maxDepth = 3;
    limits.maxFileBytes = 1000;
    limits.maxTotalBytes = 1500;
    limits.maxTableBytes = 1000;
    return limits;
}

TEST(ArchiveCheck, HoldsTheTableOfContentsToTheLimits) {
    struct Case {
        const char* label;
        Files files;
        std::vector<uint64_t> declared;
        std::string why; // empty: accepted
    };
    const Case cases[] = {
        {"paths at the limits", {{Path(3, 20), "x"}}, {}, ""},
        {"a path one byte too long",
         {{Path(3, 21), "x"}},
         {},
         "has a path of 21 bytes (\"" + Path(3, 21) + "\"), longer than the 20 allowed"},
        {"a path one folder too deep",
         {{Path(4, 9), "x"}},
         {},
         "has a path 4 folders deep (\"d/d/d/d/f\"), deeper than the 3 allowed"},
        // Three files and the three folders above them make six entries.
        {"folders count with the files",
         {{"a/b/c/1", "x"}, {"a/b/c/2", "x"}, {"a/3", "x"}},
         {},
         ""},
        {"a folder named and implied counts once",
         {{"a/", ""}, {"a/b/", ""}, {"a/b/c/1", "x"}, {"a/b/c/2", "x"}, {"a/3", "x"}},
         {},
         ""},
        {"one more folder is one too many",
         {{"a/b/c/1", "x"}, {"a/b/c/2", "x"}, {"e/3", "x"}},
         {},
         "holds more than the 6 files and folders allowed (counting the folders its paths "
         "imply)"},
        {"more entries than allowed, named",
         {{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}, {"6", ""}, {"7", ""}},
         {},
         "holds 7 entries, more than the 6 allowed"},
        {"declared sizes at the limits", {{"a", "x"}, {"b", "y"}}, {1000, 500}, ""},
        {"a file declared too large",
         {{"a", "x"}, {"big", "y"}},
         {10, 1001},
         "declares \"big\" to take 1001 bytes unpacked, more than the 1000 bytes allowed"},
        {"files declared too large together",
         {{"a", "x"}, {"b", "y"}},
         {1000, 501},
         "declares its files to take more than the 1500 bytes allowed unpacked"},
        {"a folder's declared size does not count", {{"a/", ""}}, {1u << 30}, ""},
    };
    // An extended timestamp before each entry's Zip64 field: the sizes are
    // found past it.
    const std::string timestamp("\x55\x54\x05\x00\x01\x00\x00\x00\x00", 9);
    for (const bool zip64 : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (zip64 ? " (zip64)" : ""));
            testbytes::ZipLayout layout;
            layout.files = c.files;
            layout.declared = c.declared;
            layout.zip64 = zip64;
            layout.extraFields = zip64 ? timestamp : "";
            const Checked checked = Check(testbytes::Zip(layout), Small());
            EXPECT_EQ(checked.accepted, c.why.empty());
            EXPECT_EQ(checked.why, c.why);
        }
    }
}

// Bytes that are no zip archive, and archives whose records contradict
// each other, are refused without reading past what they are.
TEST(ArchiveCheck, RefusesWhatIsNoArchiveOrIsDamaged) {
    const std::string good = testbytes::StoredZip({{"Data/a.png", "picture"}, {"Data/b", "b"}});
    const std::size_t end = good.rfind("PK\x05\x06");
    const std::size_t table = good.find("PK\x01\x02");
    auto patched = [&](std::size_t at, std::string bytes) {
        std::string z = good;
        z.replace(at, bytes.size(), bytes);
        return z;
    };
    struct Case {
        const char* label;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"empty", "", "is not a zip archive"},
        {"text", "just some notes, not an archive", "is not a zip archive"},
        {"an end record cut short", good.substr(0, good.size() - 5),
         "is a damaged zip archive (its end record is cut short)"},
        {"trailing bytes the comment does not cover", good + "xx",
         "is a damaged zip archive (its comment does not end the file)"},
        {"entry counts that disagree", patched(end + 8, std::string("\x03\x00", 2)),
         "is a damaged zip archive (its entry counts disagree)"},
        {"several disks", patched(end + 4, std::string("\x01\x00", 2)),
         "is a damaged zip archive (it spans several disks)"},
        {"a table larger than the archive", patched(end + 12, std::string("\xff\xff\x00\x00", 4)),
         "is a damaged zip archive (its table of contents lies outside it)"},
        {"an entry without its signature", patched(table, "XXXX"),
         "is a damaged zip archive (its table of contents is damaged)"},
        {"more entries counted than there are",
         patched(end + 8, std::string("\x03\x00\x03\x00", 4)),
         "is a damaged zip archive (its table of contents is cut short)"},
        {"an entry without a name", patched(table + 28, std::string("\x00\x00", 2)),
         "is a damaged zip archive (an entry has no name)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Checked checked = Check(c.bytes);
        EXPECT_FALSE(checked.accepted);
        EXPECT_EQ(checked.why, c.why);
    }
    platform::ArchiveLimits limits;
    limits.maxArchiveBytes = good.size() - 1;
    EXPECT_EQ(Check(good, limits).why,
              "is larger than " + std::to_string(good.size() - 1) + " bytes");
}

// In a Zip64 archive the extra fields are walked as the store walks them,
// so that both read the next entry at the same place: a field whose length
// runs past the entry's extra data sends the walk on through whatever
// follows, and here off the end of the table (where the store's mount
// fails too), rather than on to the next entry.
TEST(ArchiveCheck, WalksTheExtraFieldsAsTheStoreDoes) {
    testbytes::ZipLayout layout;
    layout.files = {{"Data/a.png", "a"}, {"Data/b.png", "b"}};
    layout.zip64 = true;
    // Claims 60 bytes, which runs over the Zip64 field and past it.
    layout.extraFields = std::string("\x55\x54\x3c\x00\x01\x00\x00\x00\x00", 9);
    const Checked checked = Check(testbytes::Zip(layout));
    EXPECT_FALSE(checked.accepted);
    EXPECT_EQ(checked.why, "is a damaged zip archive (its table of contents is cut short)");
    // The same field with its true length is stepped over.
    layout.extraFields[2] = 5;
    EXPECT_TRUE(Check(testbytes::Zip(layout)).accepted);
}

// The cases that exhausted the machine when mounted: a path tens of
// thousands of folders deep, and tens of thousands of entries. Each is
// refused by what its table says, reading little more than that.
TEST(ArchiveCheck, RefusesTheArchivesThatExhaustTheStore) {
    std::string deep = "Data/";
    for (int i = 0; i < 32000; ++i) deep += "b/";
    const Checked deepPath = Check(testbytes::StoredZip({{deep + "x.png", "x"}}));
    EXPECT_FALSE(deepPath.accepted);
    EXPECT_EQ(deepPath.why.rfind("has a path of 64010 bytes (\"Data/b/b/b/", 0), 0u)
        << deepPath.why;

    Files many;
    for (int i = 0; i < 50000; ++i) many.push_back({"Data/extra/f" + std::to_string(i), "x"});
    const std::string manyEntries = testbytes::StoredZip(many);
    const Checked named = Check(manyEntries);
    EXPECT_EQ(named.why, "holds 50000 entries, more than the 20000 allowed");
    // Only the end of the archive was read, not its table.
    EXPECT_LT(named.bytesRead, 70000u);

    // Files within the count, each in a folder of its own: the folders the
    // paths imply pass it.
    Files spread;
    for (int i = 0; i < 12000; ++i) spread.push_back({"d" + std::to_string(i) + "/f", "x"});
    EXPECT_EQ(Check(testbytes::StoredZip(spread)).why,
              "holds more than the 20000 files and folders allowed (counting the folders its "
              "paths imply)");
    spread.resize(10000);
    EXPECT_TRUE(Check(testbytes::StoredZip(spread)).accepted);
}

// The table of contents is read once, front to back, in large windows: the
// check of a large archive costs about its table, not a read per entry.
TEST(ArchiveCheck, ReadsTheTableOnce) {
    Files files;
    for (int i = 0; i < 19000; ++i)
        files.push_back({"Data/graphics/picture" + std::to_string(i) + ".png", "x"});
    const std::string archive = testbytes::StoredZip(files);
    const std::size_t table = archive.size() - archive.find("PK\x01\x02");
    const Checked checked = Check(archive);
    EXPECT_TRUE(checked.accepted) << checked.why;
    EXPECT_LT(checked.bytesRead, table + 3 * 70000);

    platform::ArchiveLimits limits;
    limits.maxTableBytes = table / 2;
    EXPECT_EQ(Check(archive, limits).why,
              "has a table of contents larger than " + std::to_string(table / 2) + " bytes");
}

} // namespace
