#pragma once

#include "platform/Audio.h"

#include <cstdint>
#include <memory>
#include <string>

class TAnimation;
class TBitmapFont;
class TGameSound;

// Types a line of text out one character per timer phase, with an
// optional sound per character.
class TWritingAnimation {
public:
    std::shared_ptr<TAnimation> writingtimer;
    uint16_t textpos = 0;
    uint16_t textstart = 1;
    uint16_t torow = 0;
    std::shared_ptr<TGameSound> blip;
    platform::SoundChannel channelblip;
    std::string text;
    uint16_t textlength = 0;
    uint8_t doskipspaces = 0;

    static std::shared_ptr<TWritingAnimation> Create(const std::string& text, int32_t steptime,
                                                     int16_t textpos,
                                                     std::shared_ptr<TGameSound> blip,
                                                     int32_t spare, uint8_t doskipspaces);
    void Start();
    // 1 when the whole line shows, else 0.
    int16_t Manage();
    void WritingText(float x, float y, TBitmapFont* font, int b1, int b2, int b3, int b4,
                     int b5) const;
    void SkipLeadingSpaces();
    void SkiptoEndofLine();
    void Fini();
};
