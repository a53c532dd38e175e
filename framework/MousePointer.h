#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Picture;
}

// The drawn mouse pointer and the button state that the event pump fills:
// held buttons, presses not yet consumed and the wheel.
class TMousePointer {
public:
    int Active = 1;
    std::shared_ptr<platform::Picture> Image;
    int ImageFrame = 0;
    std::string Ext = ".png";
    int Rotation = 0;
    std::shared_ptr<platform::Picture> Image2;
    int Image2Frame = 0;
    int Image2xoff = 0, Image2yoff = 0;
    float Image2Scale = 1.0f;
    int x = 0, y = 0;
    int z = 0;
    int w = 0, h = 0;
    int b1 = 0, b2 = 0, b3 = 0;
    int mb = 0;
    int h1 = 0, h2 = 0, h3 = 0;
    int mh = 0;
    int offsetx = 0, offsety = 0;
    std::function<int()> ParticleFunc;
    float SparkleCounter = 0;
    int SparkleLength = 15;
    std::function<void(int, int)> UserDraw;

    void On() { Active = 1; }
    void Off() { Active = 0; }
    // The pointer picture from the picture folder, hot spot at
    // (offsetx, offsety); stops with the loader's message when missing.
    void Load(const std::string& pictureName);
    void CalcSize();
    int Manage();
    // The pointer position comes from the event pump; this refreshes the
    // window's client origin that it is measured against.
    void UpdateCoords();
    void ClearButtons();
    void ClearMouseHit();
    int GetMb() const { return mb; }
    int GetMh(int clear);
    void CalcButtonTotals();
    void Draw();

    // Button state from one mouse event (1 left, 2 right, 3 middle).
    void Press(int button);
    void Release(int button);
};
