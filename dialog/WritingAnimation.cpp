/*
 * Reveals a line of text one character at a time. Create sets up a cycling one-phase timer of
 * steptime. Start begins it, first skipping leading blanks when doskipspaces is 1. Each Manage
 * call that sees the timer end a phase shows one more character and plays the blip. WritingText
 * draws the shown part, and SkiptoEndofLine or Fini end the reveal early.
 */
#include "WritingAnimation.h"

#include "Animation.h"
#include "BitmapFont.h"
#include "ChannelArray.h"
#include "Game.h"
#include "GameSound.h"
#include "platform/Display.h"

#include <algorithm>

std::shared_ptr<TWritingAnimation> TWritingAnimation::Create(const std::string& text,
                                                             int32_t steptime, int16_t textpos,
                                                             std::shared_ptr<TGameSound> blip,
                                                             int32_t spare, uint8_t doskipspaces) {
    (void)spare;
    auto w = std::make_shared<TWritingAnimation>();
    // Cycle 1 makes the phase restart each time it ends, so the timer fires once every steptime
    // until stopped.
    w->writingtimer = TAnimation::Create(steptime, 0, 0, 1);
    // A negative starting position counts as nothing shown yet.
    w->textpos = static_cast<uint16_t>(std::max<int16_t>(textpos, 0));
    w->doskipspaces = doskipspaces;
    if (blip) {
        w->blip = std::move(blip);
        w->channelblip = platform::AllocChannel();
    }
    w->text = text;
    // textpos and textlength are 16-bit, so a longer text reveals at most its first 65535
    // characters.
    w->textlength = static_cast<uint16_t>(std::min<size_t>(text.size(), 0xFFFF));
    return w;
}

void TWritingAnimation::Start() {
    if (doskipspaces == 1) SkipLeadingSpaces();
    if (writingtimer) writingtimer->Start();
}

int16_t TWritingAnimation::Manage() {
    if (!writingtimer || !writingtimer->Active) return 0;
    if (!writingtimer->Manage()) return 0;
    if (textpos < textlength) textpos += 1;
    if (blip && Game->Channels) Game->Channels->PlayGameSound(blip, nullptr, 1.0f, 0);
    // Reaching or passing the end completes the line.
    return textpos >= textlength ? 1 : 0;
}

void TWritingAnimation::WritingText(float x, float y, TBitmapFont* font, int b1, int b2, int b3,
                                    int b4, int b5) const {
    // textstart is 1-based and 0 is read as 1. textpos is the count of characters taken from
    // there, so with textstart 3 and textpos 4, "abcdefgh" shows "cdef".
    const size_t start = textstart > 0 ? static_cast<size_t>(textstart - 1) : 0;
    if (start >= text.size()) return;
    const std::string shown = text.substr(start, textpos);
    if (font) {
        font->Draw(shown, x, y, b1, b2, b3, b4, b5);
    } else {
        platform::DrawDefaultText(x, y, shown);
    }
}

void TWritingAnimation::SkipLeadingSpaces() {
    if (text.empty()) return;
    // A line of nothing but spaces (its last character aside) shows all
    // but that last character at once.
    const std::string head = text.substr(0, textlength > 0 ? textlength - 1 : 0);
    if (head.find_first_not_of(' ') == std::string::npos) {
        textpos = static_cast<uint16_t>(textlength - 1);
        return;
    }
    // Otherwise the reveal starts just past the first non-blank: for "  ab", textpos becomes 3 and
    // "  a" shows at once.
    textpos = static_cast<uint16_t>(text.find_first_not_of(' ') + 1);
}

void TWritingAnimation::SkiptoEndofLine() {
    // Manage returns 0 once the timer is inactive, so after this call it never reports the line as
    // complete.
    textpos = textlength;
    if (writingtimer) writingtimer->Active = 0;
}

void TWritingAnimation::Fini() {
    writingtimer.reset();
    textpos = 1;
    textstart = 1;
}
