#pragma once

#include <functional>
#include <string>
#include <vector>

// What one run of espeak-ng gave: whether it could be started at all, its
// exit status and what it wrote to its standard output.
struct SpeechRun {
    bool started = false;
    int status = -1;
    std::string output;
};

// Runs espeak-ng with the given arguments (the program's name left out).
using SpeechRunner = std::function<SpeechRun(const std::vector<std::string>& args)>;

// Speaks lines with espeak-ng, run as a program at pack build time, and
// returns them as trimmed, normalised mono samples.
class SpeechMaker {
public:
    SpeechMaker(std::string voice, int wordsPerMinute, int pitch,
                SpeechRunner runner = RunEspeakHere)
        : voice_(std::move(voice)), speed_(wordsPerMinute), pitch_(pitch),
          runner_(std::move(runner)) {}

    // False with a message when espeak-ng cannot be run, says nothing, or
    // never says a line the same way twice in a row (see kMostRuns).
    bool Speak(const std::string& text, std::vector<float>& samples, int& rate,
               std::string& error) const;

    // The samples of a 16-bit mono or stereo WAV as espeak-ng writes it to a
    // pipe (its sizes may be placeholders); false when it is not one.
    static bool ReadWav(const std::string& bytes, std::vector<float>& samples, int& rate);

    // Runs espeak-ng (no shell) with `environment` (NAME=value entries)
    // and collects its standard output. The child is told of a sound server
    // that cannot be reached: espeak-ng opens the sound output even when it
    // writes to a pipe, and the sound server's client library then draws
    // the name of a folder it creates from the C library's rand(), the very
    // generator espeak-ng draws a voice's breath noise from, so the first
    // line spoken for a user (or after /tmp is emptied) came out different.
    static SpeechRun RunEspeak(const std::vector<std::string>& args,
                               const std::vector<std::string>& environment);
    // RunEspeak with this process's environment.
    static SpeechRun RunEspeakHere(const std::vector<std::string>& args);

    // A line is spoken until two runs in a row give the same bytes, at most
    // this many times: a run disturbed by something outside the tool does
    // not reach the pack unnoticed.
    static constexpr int kMostRuns = 4;

private:
    std::string voice_;
    int speed_;
    int pitch_;
    SpeechRunner runner_;
};
