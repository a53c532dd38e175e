// Test entry point: the platform runs headless with a virtual clock, and
// the shared data folder is a fresh temporary folder.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string home = (std::filesystem::temp_directory_path() / "pelmora-test-XXXXXX").string();
    if (!mkdtemp(home.data())) return 1;
    platform::Options options;
    options.headless = true;
    options.home = home;
    if (!platform::Init(options)) return 1;
    const int result = RUN_ALL_TESTS();
    platform::Shutdown();
    std::filesystem::remove_all(home);
    return result;
}
