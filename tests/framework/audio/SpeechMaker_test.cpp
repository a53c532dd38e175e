#include "AudioBuilder.h"
#include "AudioTestSupport.h"
#include "SpeechMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050;

// What espeak-ng writes for a line: here a short tone, its pitch telling
// one run's bytes from another's.
std::string Spoken(double hz) {
    return audiotest::WavBytes(audiotest::Tone(hz, 0.4, kRate), 1, kRate, 16);
}

// A stand-in for espeak-ng giving `outputs` in turn, then the last one for
// good, and counting its runs.
SpeechRunner Replies(std::vector<std::string> outputs, std::shared_ptr<int> runs) {
    return [outputs = std::move(outputs), runs](const std::vector<std::string>&) {
        SpeechRun run;
        run.started = true;
        run.status = 0;
        run.output = outputs[std::min(static_cast<size_t>(*runs), outputs.size() - 1)];
        ++*runs;
        return run;
    };
}

TEST(SpeechMaker, TakesTheLineFromTwoRunsInARowThatAgree) {
    const std::string line = Spoken(440), other = Spoken(470), third = Spoken(500);
    std::vector<float> expected;
    int rate = 0;
    std::string error;
    ASSERT_TRUE(SpeechMaker("en", 160, 50, Replies({line}, std::make_shared<int>(0)))
                    .Speak("Hello.", expected, rate, error))
        << error;

    struct Case {
        const char* name;
        std::vector<std::string> outputs;
        int runs;
        bool spoken;
    };
    const Case cases[] = {
        {"every run alike", {line}, 2, true},
        {"the first run disturbed", {other, line}, 3, true},
        {"two disturbed runs", {other, third, line}, 4, true},
        {"no two runs in a row alike", {line, other, line, other}, SpeechMaker::kMostRuns, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto runs = std::make_shared<int>(0);
        std::vector<float> samples;
        error.clear();
        const bool spoken = SpeechMaker("en", 160, 50, Replies(c.outputs, runs))
                                .Speak("Hello there.", samples, rate, error);
        EXPECT_EQ(*runs, c.runs);
        ASSERT_EQ(spoken, c.spoken) << error;
        if (spoken) {
            EXPECT_EQ(rate, kRate);
            EXPECT_TRUE(samples == expected);
        } else {
            EXPECT_NE(error.find("\"Hello there.\" differently"), std::string::npos) << error;
        }
    }
}

// A pack of one speech line, built with a stand-in for espeak-ng: a run
// that differs does not reach the file, and a line never spoken alike
// stops the build naming the line's file.
TEST(SpeechMaker, PackBuildsTheSameLineOrFailsNamingIt) {
    audiotest::TempDir pack;
    fs::create_directories(pack.Path() / "audio");
    std::ofstream(pack.Path() / "audio" / "effects.yaml") << "effects: []\n";
    std::ofstream(pack.Path() / "audio" / "music.yaml") << "tracks: []\n";
    std::ofstream(pack.Path() / "audio" / "speech.yaml")
        << "lines:\n  - {name: hello.ogg, text: \"Hello there.\"}\n";
    const std::string line = Spoken(440), other = Spoken(470);
    const auto build = [&](std::vector<std::string> outputs, const fs::path& out) {
        AudioBuilder(pack.Path().string(), out.string(),
                     Replies(std::move(outputs), std::make_shared<int>(0)))
            .Build();
        return audiotest::ReadFile(out / "Data" / "speech" / "hello.ogg");
    };

    audiotest::TempDir steady, disturbed, unsettled;
    const std::string bytes = build({line}, steady.Path());
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(build({other, line}, disturbed.Path()) == bytes);

    try {
        build({line, other, line, other}, unsettled.Path());
        ADD_FAILURE() << "a line never spoken alike was taken";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("speech.yaml:2: sound 'hello.ogg'"), std::string::npos) << message;
        EXPECT_NE(message.find("differently"), std::string::npos) << message;
    }
    EXPECT_FALSE(fs::exists(unsettled.Path() / "Data" / "speech" / "hello.ogg"));
}

// espeak-ng itself, as the pack build runs it, for a user it has never
// spoken for: the first run gives the bytes of the next, and the home
// folder is left as it was (no sound server's state made in it).
TEST(SpeechMaker, EspeakSpeaksTheFirstLineForANewUserAsTheNext) {
    audiotest::TempDir home;
    const std::vector<std::string> environment = {"HOME=" + home.Path().string()};
    // The pack's first line, in its voice: the line whose first build
    // differed from every later one.
    const std::vector<std::string> args = {
        "--stdout", "-v", "en-us+f3", "-s",
        "160",      "-p", "55",       "This job looks easy. You can do it!"};
    const SpeechRun first = SpeechMaker::RunEspeak(args, environment);
    if (!first.started) GTEST_SKIP() << "espeak-ng is not installed";
    const SpeechRun second = SpeechMaker::RunEspeak(args, environment);
    ASSERT_EQ(first.status, 0);
    std::vector<float> samples;
    int rate = 0;
    ASSERT_TRUE(SpeechMaker::ReadWav(first.output, samples, rate));
    EXPECT_TRUE(first.output == second.output);
    EXPECT_TRUE(fs::is_empty(home.Path()));
}

} // namespace
