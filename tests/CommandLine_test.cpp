/*
 * Tests the command-line parser through a helper that puts a program name in front of the
 * arguments and keeps the parser's result, the TCommandLine it filled and its error text. The
 * cases check the ranges and defaults of the numeric options. They also check that bad numbers,
 * empty or missing values, unknown options and clashing options are refused with a message naming
 * the option. The rest checks that paths, flags, help, version and the soak-run options land in
 * their fields.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parser's return value, the line it filled and its error message, kept together so a failing
// case can print the message.
struct Parsed {
    bool ok = false;
    TCommandLine line;
    std::string error;
};

Parsed Parse(std::vector<std::string> args) {
    // argv[0] is the program name, so the options start at index 1 as on a real command line; the
    // c_str pointers stay valid because args outlives the call.
    args.insert(args.begin(), "pelmora");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    Parsed p;
    p.ok = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.line, p.error);
    return p;
}

TEST(CommandLine, NumbersInRange) {
    struct Case {
        std::vector<std::string> args;
        int days;
        uint32_t seed;
        int timeout;
    };
    // With no options the defaults are 0 days, seed 1 and a 120-second script timeout; "0007"
    // shows leading zeros are read as decimal 7, and 4294967295 is the largest 32-bit seed.
    const Case cases[] = {
        {{}, 0, 1, 120},
        {{"--simulate", "1"}, 1, 1, 120},
        {{"--simulate", "100000", "--seed", "0"}, 100000, 0, 120},
        {{"--simulate", "0007", "--seed", "4294967295"}, 7, 4294967295u, 120},
        {{"--script-timeout", "1"}, 0, 1, 1},
        {{"--script-timeout", "86400"}, 0, 1, 86400},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.line.simulateDays, c.days);
        EXPECT_EQ(p.line.seed, c.seed);
        EXPECT_EQ(p.line.scriptTimeoutSeconds, c.timeout);
        // In these cases a run is headless exactly when it simulates days, so 0 days leaves it
        // off.
        EXPECT_EQ(p.line.platform.headless, c.days > 0);
    }
}

// Every number that is not a whole number of the option's range is refused
// with a message naming the option, never read as something else.
TEST(CommandLine, NumbersOutOfRangeOrMalformedAreRefused) {
    struct Case {
        const char* option;
        const char* value;
    };
    // The range of --simulate is 1 to 100000 and of --script-timeout 1 to 86400. 2147483648,
    // 4294967296 and 18446744073709551617 sit just past the 32-bit signed, 32-bit unsigned and
    // 64-bit limits, so a wrapping conversion would turn them into small or negative numbers.
    // Signs, spaces, suffixes, hexadecimal and the empty string are refused too.
    const Case cases[] = {
        {"--simulate", "0"},
        {"--simulate", "100001"},
        {"--simulate", "2147483648"},
        {"--simulate", "4294967296"},
        {"--simulate", "18446744073709551617"},
        {"--simulate", "99999999999999999999999"},
        {"--simulate", "-5"},
        {"--simulate", "+5"},
        {"--simulate", " 5"},
        {"--simulate", "5 "},
        {"--simulate", "5d"},
        {"--simulate", "0x10"},
        {"--simulate", ""},
        {"--seed", "4294967296"},
        {"--seed", "99999999999"},
        {"--seed", "-1"},
        {"--seed", "1.5"},
        {"--script-timeout", "0"},
        {"--script-timeout", "86401"},
        {"--script-timeout", "2147483647"},
        {"--script-timeout", "-1"},
        {"--script-timeout", "10s"},
        {"--monkey", "4294967296"},
        {"--monkey", "x"},
        {"--monkey-actions", "0"},
        {"--monkey-actions", "100000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " \"" + c.value + "\"");
        const Parsed p = Parse({c.option, c.value});
        EXPECT_FALSE(p.ok);
        EXPECT_NE(p.error.find(c.option), std::string::npos) << p.error;
        // The value is looked for between double quotes, so even an empty value must appear as ""
        // in the message.
        EXPECT_NE(p.error.find(std::string("\"") + c.value + "\""), std::string::npos) << p.error;
    }
}

TEST(CommandLine, PathsAndFlags) {
    // Each path option is stored in its own field exactly as written.
    const Parsed p = Parse({"--home", "/tmp/h", "--data", "mod.zip", "--script", "s.script",
                            "--dump-state", "d.json", "--play-page", "t_start"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.line.platform.home, "/tmp/h");
    EXPECT_EQ(p.line.data, "mod.zip");
    EXPECT_EQ(p.line.script, "s.script");
    EXPECT_EQ(p.line.dumpState, "d.json");
    EXPECT_EQ(p.line.playPage, "t_start");
    // --list-resources alone turns headless on, and it may be combined with --dump-state.
    const Parsed list = Parse({"--list-resources", "--dump-state", "d.json"});
    ASSERT_TRUE(list.ok) << list.error;
    EXPECT_TRUE(list.line.listResources);
    EXPECT_TRUE(list.line.platform.headless);
}

// Options of which one would be dropped without a word are refused
// together, in either order, with a message naming both; options that only
// mean something beside another are refused without it.
TEST(CommandLine, OptionsThatCannotWorkTogetherAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each clashing pair is reported with one fixed wording whichever option comes first, as the
    // reversed --monkey and --simulate case shows. --seed and --monkey-actions are refused when
    // their run kind is absent, even beside --script.
    const Case cases[] = {
        {{"--simulate", "3", "--monkey", "1"}, "--simulate cannot be combined with --monkey"},
        {{"--monkey", "1", "--simulate", "3"}, "--simulate cannot be combined with --monkey"},
        {{"--list-resources", "--simulate", "3"},
         "--simulate cannot be combined with --list-resources"},
        {{"--simulate", "3", "--script", "s"}, "--simulate cannot be combined with --script"},
        {{"--simulate", "3", "--play-page", "p"}, "--simulate cannot be combined with --play-page"},
        {{"--simulate", "3", "--dump-state", "d"},
         "--simulate cannot be combined with --dump-state"},
        {{"--monkey", "1", "--list-resources"},
         "--monkey cannot be combined with --list-resources"},
        {{"--monkey", "1", "--script", "s"}, "--monkey cannot be combined with --script"},
        {{"--list-resources", "--script", "s"},
         "--list-resources cannot be combined with --script"},
        {{"--play-page", "p", "--list-resources"},
         "--list-resources cannot be combined with --play-page"},
        {{"--seed", "5"}, "--seed is for --simulate runs only"},
        {{"--monkey-actions", "5"}, "--monkey-actions is for --monkey runs only"},
        {{"--script", "s", "--monkey-actions", "5"}, "--monkey-actions is for --monkey runs only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Parsed p = Parse(c.args);
        EXPECT_FALSE(p.ok);
        EXPECT_NE(p.error.find(c.message), std::string::npos) << p.error;
    }
    // Combinations that must still be accepted, which keeps the refusals above narrow: each run
    // kind with its own companion options and the shared path options.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--simulate", "3", "--seed", "2", "--data", "m", "--home", "h"},
             {"--monkey", "1", "--monkey-actions", "5", "--home", "h", "--play-page", "p"},
             {"--script", "s", "--play-page", "p", "--dump-state", "d", "--data", "m"}}) {
        const Parsed p = Parse(args);
        EXPECT_TRUE(p.ok) << testing::PrintToString(args) << ": " << p.error;
    }
}

// An empty file or folder name would silently mean "none" (the default data
// folder, no overlay, no script): refused instead, as is a missing value.
TEST(CommandLine, EmptyOrMissingValuesAndUnknownOptionsAreRefused) {
    // For each path option, both the empty value and the missing value are refused with a message
    // naming the option.
    for (const char* option : {"--home", "--data", "--script", "--dump-state"}) {
        SCOPED_TRACE(option);
        const Parsed empty = Parse({option, ""});
        EXPECT_FALSE(empty.ok);
        EXPECT_NE(empty.error.find(option), std::string::npos) << empty.error;
        const Parsed missing = Parse({option});
        EXPECT_FALSE(missing.ok);
        EXPECT_NE(missing.error.find(option), std::string::npos) << missing.error;
    }
    // Numeric options are only checked here for a missing value; the empty --simulate value is
    // among the range cases.
    for (const char* option : {"--simulate", "--seed", "--script-timeout", "--monkey"}) {
        const Parsed missing = Parse({option});
        EXPECT_FALSE(missing.ok) << option;
        EXPECT_NE(missing.error.find(option), std::string::npos) << missing.error;
    }
    // --headless is a known flag, so the error must name the unknown --fast that follows it.
    const Parsed unknown = Parse({"--headless", "--fast"});
    EXPECT_FALSE(unknown.ok);
    EXPECT_NE(unknown.error.find("--fast"), std::string::npos);
}

// The soak run's options: a seed of the whole range, headless always (it
// jumps between screens, which only headless runs allow).
TEST(CommandLine, MonkeyHelpAndVersion) {
    // 4294967295 shows the monkey seed takes the whole 32-bit range; a monkey run is headless
    // without --headless being given.
    const Parsed monkey = Parse({"--monkey", "4294967295", "--monkey-actions", "500"});
    ASSERT_TRUE(monkey.ok) << monkey.error;
    EXPECT_TRUE(monkey.line.monkey);
    EXPECT_EQ(monkey.line.monkeySeed, 4294967295u);
    EXPECT_EQ(monkey.line.monkeyActions, 500);
    EXPECT_TRUE(monkey.line.platform.headless);
    const Parsed plain = Parse({"--headless"});
    ASSERT_TRUE(plain.ok);
    EXPECT_FALSE(plain.line.monkey);

    const Parsed help = Parse({"--help"});
    ASSERT_TRUE(help.ok);
    EXPECT_TRUE(help.line.help);
    // -h is the short form of --help.
    EXPECT_TRUE(Parse({"-h"}).line.help);
    const Parsed version = Parse({"--version"});
    ASSERT_TRUE(version.ok);
    EXPECT_TRUE(version.line.version);
    // Every option the parser takes is in the help text.
    for (const char* option : {"--headless", "--home", "--data", "--script", "--script-timeout",
                               "--dump-state", "--list-resources", "--play-page", "--simulate",
                               "--seed", "--monkey", "--monkey-actions", "--help", "--version"}) {
        // Checked by substring, so an option counts as present when its name appears anywhere in
        // the help text, even inside a longer name such as --script within --script-timeout.
        EXPECT_NE(std::string(CommandLineHelp()).find(option), std::string::npos) << option;
    }
    EXPECT_STRNE(ProgramVersion(), "");
}

} // namespace
