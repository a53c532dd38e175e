#include "platform/Files.h"

#include "TempFolder.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder standing for the data folder and, beside it, a file of the
// user's outside it that a planted link points to.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(temp_.Path() / "data");
        outside_ = temp_.Write("outside/precious.txt", "precious");
    }
    std::string Data(const std::string& name) const {
        return (temp_.Path() / "data" / name).string();
    }
    void Plant(const std::string& name) const { fs::create_symlink(outside_, Data(name)); }
    void ExpectOutsideUntouched() const { EXPECT_EQ(Contents(outside_), "precious"); }

    TempFolder temp_;
    std::string outside_;
};

// Every write of the data folder, with a link planted at the target or at
// its temporary file: the file outside is never written, the target ends
// up a regular file with the new bytes, and no temporary file is left.
TEST_F(FilesTest, WritesNeverFollowAPlantedLink) {
    struct Case {
        const char* label;
        bool linkAtTarget;
        bool linkAtTemporary;
    };
    const Case cases[] = {
        {"link at the temporary file", false, true},
        {"link at the target", true, false},
        {"links at both", true, true},
    };
    struct Writer {
        const char* label;
        bool (*write)(const std::string& path);
        const char* bytes;
    };
    const Writer writers[] = {
        {"ReplaceFile", [](const std::string& p) { return platform::ReplaceFile(p, "new"); },
         "new"},
        {"WriteLines",
         [](const std::string& p) {
             return platform::WriteLines(p, {"A=1", "B=2"});
         },
         "A=1\r\nB=2\r\n"},
        {"TouchFile", [](const std::string& p) { return platform::TouchFile(p); }, ""},
        {"CopyFile",
         [](const std::string& p) {
             return platform::CopyFile(fs::path(p).parent_path() / "source", p);
         },
         "copied"},
    };
    temp_.Write("data/source", "copied");
    for (const Writer& w : writers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.label) + ", " + c.label);
            const std::string target = Data("pelmora.ini");
            fs::remove(target);
            fs::remove(target + ".tmp");
            if (c.linkAtTarget) Plant("pelmora.ini");
            if (c.linkAtTemporary) Plant("pelmora.ini.tmp");
            ASSERT_TRUE(w.write(target));
            ExpectOutsideUntouched();
            EXPECT_FALSE(fs::is_symlink(target));
            EXPECT_EQ(Contents(target), w.bytes);
            EXPECT_FALSE(fs::exists(fs::symlink_status(target + ".tmp")));
        }
    }
}

// A stale temporary file of an interrupted write is replaced, not written
// through or appended to; a folder in its place fails the write cleanly.
TEST_F(FilesTest, LeftoverTemporaryFiles) {
    const std::string target = Data("Anna.dat");
    temp_.Write("data/Anna.dat.tmp", "half a save that was cut sh");
    ASSERT_TRUE(platform::ReplaceFile(target, "whole"));
    EXPECT_EQ(Contents(target), "whole");
    EXPECT_FALSE(fs::exists(target + ".tmp"));

    fs::create_directory(target + ".tmp");
    EXPECT_FALSE(platform::ReplaceFile(target, "other"));
    EXPECT_EQ(Contents(target), "whole");
}

// The settings file is replaced, never rewritten in place: a reader (or a
// crash) in the middle sees the old file whole.
TEST_F(FilesTest, SettingsLinesReplaceTheFileInOneStep) {
    const std::string target = Data("pelmora.ini");
    ASSERT_TRUE(platform::WriteLines(target, {"OLD=1"}));
    std::ifstream before(target, std::ios::binary);
    ASSERT_TRUE(platform::WriteLines(target, {"NEW=2"}));
    const std::string old(std::istreambuf_iterator<char>(before), {});
    EXPECT_EQ(old, "OLD=1\r\n");
    EXPECT_EQ(Contents(target), "NEW=2\r\n");
}

// The log is replaced with a new file each time, never opened where it is:
// a link, a hard link to a file elsewhere or a named pipe put at its name
// is replaced (the file elsewhere keeps its bytes), and a folder there
// fails the write at once.
TEST_F(FilesTest, LogFileIsNeverWrittenThroughWhatIsPlantedAtItsName) {
    const std::string log = Data("ErrorLog.txt");
    ASSERT_TRUE(platform::WriteLogFile(log, "first\r\n"));
    ASSERT_TRUE(platform::WriteLogFile(log, "second\r\n"));
    EXPECT_EQ(Contents(log), "second\r\n");

    const std::pair<const char*, void (*)(const std::string&, const std::string&)> plants[] = {
        {"link", [](const std::string& outside,
                    const std::string& at) { fs::create_symlink(outside, at); }},
        {"hard link", [](const std::string& outside,
                         const std::string& at) { fs::create_hard_link(outside, at); }},
        {"named pipe", [](const std::string&,
                          const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    };
    for (const auto& [label, plant] : plants) {
        SCOPED_TRACE(label);
        fs::remove(log);
        plant(outside_, log);
        EXPECT_TRUE(platform::WriteLogFile(log, "error\r\n"));
        ExpectOutsideUntouched();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(log)));
        EXPECT_EQ(Contents(log), "error\r\n");
    }
    fs::remove(log);
    fs::create_directory(log);
    EXPECT_FALSE(platform::WriteLogFile(log, "error"));
    EXPECT_TRUE(fs::is_directory(log));
}

TEST_F(FilesTest, DeleteRemovesALinkNotWhatItPointsTo) {
    Plant("GoodExit.dat");
    ASSERT_TRUE(platform::DeleteFile(Data("GoodExit.dat")));
    ExpectOutsideUntouched();
    fs::create_directory(Data("folder"));
    EXPECT_FALSE(platform::DeleteFile(Data("folder")));
    EXPECT_TRUE(fs::is_directory(Data("folder")));
}

// Reading only ever takes a regular file of the allowed size: a folder,
// a named pipe (which would block for ever), a device that never ends or a
// socket is refused at once, and so is a file above the limit.
TEST_F(FilesTest, ReadRegularFileTakesOnlyRegularFilesOfTheAllowedSize) {
    temp_.Write("data/small", "12345");
    fs::create_symlink(Data("small"), Data("link-to-small"));
    fs::create_directory(Data("folder"));
    ASSERT_EQ(::mkfifo(Data("pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Data("endless"));
    fs::create_symlink(Data("nowhere"), Data("dangling"));
    {
        std::ofstream big(Data("sparse"), std::ios::binary);
        big.seekp(100 << 20);
        big.put('x');
    }
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string socketPath = Data("socket");
    ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
    socketPath.copy(addr.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    using R = platform::ReadResult;
    struct Case {
        const char* name;
        size_t limit;
        R result;
        const char* bytes;
    };
    const Case cases[] = {
        {"small", 5, R::Read, "12345"},    {"link-to-small", 100, R::Read, "12345"},
        {"small", 4, R::TooLarge, ""},     {"missing", 100, R::Missing, ""},
        {"dangling", 100, R::Missing, ""}, {"folder", 100, R::NotRegular, ""},
        {"pipe", 100, R::NotRegular, ""},  {"endless", 100, R::NotRegular, ""},
        {"socket", 100, R::Failed, ""},    {"sparse", 1 << 20, R::TooLarge, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "before";
        EXPECT_EQ(platform::ReadRegularFile(Data(c.name), out, c.limit), c.result);
        EXPECT_EQ(out, c.bytes);
    }
    ::close(sock);

    std::vector<std::string> lines;
    EXPECT_FALSE(platform::ReadLines(Data("pipe"), lines));
    EXPECT_FALSE(platform::ReadLines(Data("endless"), lines));

    // Whole-file reads of the files the player names (a script) are held to
    // the same rules, and say what is wrong.
    const std::pair<const char*, const char*> reads[] = {
        {"small", ""},
        {"link-to-small", ""},
        {"missing", "does not exist"},
        {"dangling", "does not exist"},
        {"folder", "is a folder, not a regular file"},
        {"pipe", "is a named pipe, not a regular file"},
        {"endless", "is a device, not a regular file"},
        {"socket", "is a socket, not a regular file"},
        {"sparse", "is larger than 16 MB"},
    };
    for (const auto& [name, why] : reads) {
        SCOPED_TRACE(name);
        std::string out = "before", reason;
        EXPECT_EQ(platform::ReadFile(Data(name), out, &reason), *why == '\0');
        EXPECT_EQ(out, *why == '\0' ? "12345" : "");
        EXPECT_EQ(reason, why);
    }
    EXPECT_EQ(platform::ReadRefusal(Data("small"), R::TooLarge, 4), "is larger than 4 bytes");
    EXPECT_EQ(platform::ReadRefusal(Data("small"), R::TooLarge, 3 << 10), "is larger than 3 KB");
}

// The single-instance lock is taken only on a regular file at its own
// name. Whatever else is planted there (a link, even a dangling one whose
// target it would create, a folder, a named pipe) leaves the lock untaken
// with the reason, and nothing is created or opened elsewhere.
TEST_F(FilesTest, InstanceLockIsTakenOnlyOnARegularFileOfItsOwn) {
    const std::string folder = Data("");
    const std::string lock = Data("Game.lock");
    const std::string created = (temp_.Path() / "outside" / "created").string();
    struct Case {
        const char* label;
        std::function<void()> plant;
        const char* why;
    };
    const Case cases[] = {
        {"link to a file", [&] { fs::create_symlink(outside_, lock); }, "it is a link, not a file"},
        {"dangling link", [&] { fs::create_symlink(created, lock); }, "it is a link, not a file"},
        {"folder", [&] { fs::create_directory(lock); }, "it is a folder, not a file"},
        {"named pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
         "it is a named pipe, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(lock);
        c.plant();
        std::string why;
        EXPECT_EQ(platform::AcquireInstanceLock(folder, "Game", why),
                  platform::InstanceLock::Failed);
        EXPECT_EQ(why, c.why);
        ExpectOutsideUntouched();
        EXPECT_FALSE(fs::exists(fs::symlink_status(created)));
    }
    fs::remove_all(lock);
    std::string why;
    ASSERT_EQ(platform::AcquireInstanceLock(folder, "Game", why), platform::InstanceLock::Taken);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
    // The lock is held for the life of the process: a second taker is told
    // that someone else has it.
    EXPECT_EQ(platform::AcquireInstanceLock(folder, "Game", why),
              platform::InstanceLock::HeldElsewhere);
    std::string noFolder;
    EXPECT_EQ(platform::AcquireInstanceLock(Data("missing/"), "Game", noFolder),
              platform::InstanceLock::Failed);
    EXPECT_EQ(noFolder, "No such file or directory");
}

} // namespace
