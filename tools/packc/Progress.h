#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

// What the pack tool is doing, on one line of a terminal that each step
// rewrites ("[ 12/828] drawing graphics/title.jpg"), and the closing
// summary line. Says nothing when standard error is not a terminal (a build
// log), unless told to.
class Progress {
public:
    // Reports on stream when it is a terminal, or always when forced.
    explicit Progress(std::FILE* stream = stderr, bool force = false);

    bool Enabled() const { return enabled_; }
    // One step: "what" of n of total steps. Safe to call from any thread.
    void Step(const char* verb, const std::string& what, int n, int total);
    // Clears the progress line and prints the summary on its own line.
    void Finish(const std::string& summary);
    double Seconds() const;

private:
    std::FILE* stream_;
    bool enabled_;
    std::mutex mutex_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDrawn_;
};

// "10.5 MB", "812 KB", "300 bytes".
std::string HumanSize(unsigned long long bytes);
