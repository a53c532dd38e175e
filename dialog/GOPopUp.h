#pragma once

#include <cstdint>
#include <memory>

class TAnimation;
class TGameObject;

// Moves a game object from its place to a target point while fading it,
// holds it, and puts it back.
class TGOPopUp {
public:
    int16_t r = 0, g = 0, b = 0;
    uint8_t Active = 0;
    float sx = 0, sy = 0;
    float x = 0, y = 0;
    float ex = 0, ey = 0;
    int16_t frameon = 0;
    float cremx = 0, cremy = 0;
    int16_t FadeOnMove = 0, FadeOnHold = 0;
    float startalpha = 0;
    float alphamovecrem = 0, alphaholdcrem = 0;
    std::shared_ptr<TAnimation> popanim;
    std::shared_ptr<TGameObject> go;
    uint8_t running = 0;

    static std::shared_ptr<TGOPopUp> Create(std::shared_ptr<TGameObject> go, float ex, float ey,
                                            int32_t movetime, int32_t holdtime, int16_t fadeOnMove,
                                            int16_t fadeOnHold, int16_t r, int16_t g, int16_t b);
    void Start();
    void Manage();
    void Draw() {}
    void Kill();
};
