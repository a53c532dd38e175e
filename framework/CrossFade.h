/*
 * Holds the two pictures, their positions and the animation driving the fade; Manage advances the
 * animation and Draw uses it.
 */
#pragma once

#include <memory>

class TAnimation;
class TGameImage;

// Two pictures blended over time: the second fades in over the first.
class TCrossFade {
public:
    std::shared_ptr<TGameImage> Image1, Image2;
    // Both pictures draw at (0,0) until their coordinates are set.
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    // With no animation, Draw shows Image2 at full alpha.
    std::shared_ptr<TAnimation> Anim;

    static std::shared_ptr<TCrossFade> Create(std::shared_ptr<TGameImage> image1,
                                              std::shared_ptr<TGameImage> image2, int lengthMs);
    void Init(std::shared_ptr<TGameImage> image1, std::shared_ptr<TGameImage> image2, int lengthMs);
    void Manage();
    void Draw();
    void SetImage1Coords(float x, float y);
    void SetImage2Coords(float x, float y);
};
