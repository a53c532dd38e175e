#pragma once

#include <cstdint>
#include <memory>

class TCounter;
class TSprite;

// One tick of a blink cycle on the strip attached to `picture`: when the
// wait `timer` runs out the strip shows for one pass of its animation, then
// hides, takes a new pass length of minPass ... maxPass ms and waits a new
// minWait ... maxWait ms. `frames` is the strip's frame count. Does nothing
// while the picture has no attached strip.
void RunBlinkCycle(TSprite* picture, std::shared_ptr<TCounter>& timer, int frames, int32_t minPass,
                   int32_t maxPass, int32_t minWait, int32_t maxWait);

// The frame count a strip is animated with: a one-frame strip (a twitch)
// counts as two, so that its pass runs out; drawing keeps to its one frame.
inline int BlinkAnimFrames(int frames) {
    return frames < 2 ? 2 : frames;
}
