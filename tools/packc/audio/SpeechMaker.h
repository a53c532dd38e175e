#pragma once

#include <string>
#include <vector>

// Speaks lines with espeak-ng, run as a program at pack build time, and
// returns them as trimmed, normalised mono samples.
class SpeechMaker {
public:
    SpeechMaker(std::string voice, int wordsPerMinute, int pitch)
        : voice_(std::move(voice)), speed_(wordsPerMinute), pitch_(pitch) {}

    // False with a message when espeak-ng cannot be run or says nothing.
    bool Speak(const std::string& text, std::vector<float>& samples, int& rate,
               std::string& error) const;

    // The samples of a 16-bit mono or stereo WAV as espeak-ng writes it to a
    // pipe (its sizes may be placeholders); false when it is not one.
    static bool ReadWav(const std::string& bytes, std::vector<float>& samples, int& rate);

private:
    std::string voice_;
    int speed_;
    int pitch_;
};
