/*
 * Declares the sprite with all of its state as public fields that the Setup, Manage and Draw
 * methods read and write, so callers may change any field between calls. An effect is set up once
 * with a Setup or Set call and then advanced by calling the matching Manage method on each tick.
 */
#pragma once

#include "SineCounter.h"

#include <functional>
#include <memory>
#include <string>

class TColor;
class TGameImage;

// The general drawable object: a picture at a position, with movement,
// frame animation, scaling, rotation, alpha, tint, glow, a drop shadow and
// an attached sprite that moves along with it.
class TSprite {
public:
    virtual ~TSprite() = default;

    std::string name;
    int active = 0;
    int visible = 1;
    float x = 0, y = 0;
    // Added to x and y in drawing only when UseOffset is set; the shadow and the bounds checks
    // ignore it.
    float offx = 0, offy = 0;
    int UseOffset = 0;
    float dx = 0, dy = 0;
    float xspeed = 0, yspeed = 0;
    float speed = 0;
    float ygravity = 0;
    int w = 0, h = 0;
    // Half of w and h, rounded down, used as the half extent by the bounds checks.
    float w2 = 0, h2 = 0;
    std::shared_ptr<TGameImage> image;
    int RoundCoords = 0;
    // The frame drawn while AnimCounter is 0, that is, when no animation runs.
    int ImageFrame = 0;
    std::shared_ptr<TColor> Color;
    int Shadow = 0;
    float ShadowX = 3.0f, ShadowY = 3.0f;
    // Multiplied by Alpha when the shadow is drawn.
    float ShadowAlpha = 0.5f;
    int frame = 0;
    int FramesTotal = 1;
    // Position within the animation, from 0 to AnimLength; exactly 0 means the animation is not
    // shown.
    float AnimCounter = 0;
    int AnimLength = 1000;
    // With 1 the counter rises unless AnimReverse is set; with any other value it falls unless
    // AnimReverse is set.
    int AnimCounterDir = 0;
    int AnimReverse = 0;
    int PingPong = 0;
    // AnimLength divided by FramesTotal; ping-pong skips this much at each turn.
    float FrameLength = 0;
    int Loop = 1;
    // How many ends are left before a looping animation stops; 0 means no limit.
    int LoopCount = 0;
    float ScaleX = 1, ScaleY = 1;
    float BaseScaleX = 1, BaseScaleY = 1;
    float ScaleXSpeed = 0.1f, ScaleYSpeed = 0.1f;
    float ScaleCounter = 0;
    int ScaleLength = 1000;
    float Rotation = 0;
    float RotationSpeed = 1.0f;
    float RotationCounter = 0;
    int RotationLength = 1000;
    // When nonzero, the sprite spins without end and Rotation is kept in [0, 360).
    int RotationLoop = 0;
    int UseAlpha = 1;
    float Alpha = 1.0f;
    // 2 fades and 3 pulses; any value above 0 draws the glow pass.
    int GlowMode = 0;
    float Glow = 0;
    float GlowSpeed = 0;
    float GlowMin = 0, GlowMax = 1;
    float GlowRange = 1;
    TSineCounter GlowCounter;
    std::shared_ptr<TGameImage> AlternativeImage;
    std::shared_ptr<TSineCounter> MiscSineCounter;
    float cx = 0, cy = 0;
    // Called when an animation wraps or stops at an end; its return value is not used.
    std::function<int(TSprite&)> AnimStoppedFunction;
    // Coordinates before BaseScale, which ScaleOriginalCoords multiplies into x and y.
    float ox = 0, oy = 0;
    std::shared_ptr<TSprite> AttachedSprite;
    int KillAttachedSprite = 1;

    static std::shared_ptr<TSprite> Create(std::shared_ptr<TGameImage> image, float x, float y);
    static std::shared_ptr<TSprite> CreateFromFile(const std::string& name, float x, float y,
                                                   int centre, int flags);

    void AnimBoundsCheckLower();
    void AnimBoundsCheckUpper();
    void BoundsCheck();
    void Centre();
    void CentreX(float y);
    void ClearRotation() { Rotation = 0; }
    void ClearScale() { ScaleX = ScaleY = 1; }
    void ClearTransformations();
    void DoDraw();
    virtual void Draw();
    void DrawLight(float strength, float r, float g, float b,
                   const std::shared_ptr<TGameImage>& picture);
    void DrawNormal();
    void DrawRounded();
    void DrawShadow(TGameImage& picture, int frame, int scrolled);
    void DrawWithOffset();
    int GetAnimFrame() const;
    void GetSize();
    float Height() const { return static_cast<float>(h) * ScaleY; }
    virtual void Kill();
    void ManageAnim();
    void ManageGlow();
    void ManageRotation();
    void ManageScale();
    virtual void Move();
    void MoveAttachedSprite();
    void MoveDown();
    void MoveForward();
    void MoveLeft();
    void MoveOriginalCoords();
    void MoveRight();
    void MoveUp();
    bool OutOfBounds() const;
    void RandomiseAnimPos();
    void ScaleOriginalCoords();
    void SetGlow(int mode, float glow, float speed, float min, float max);
    void SetImage(std::shared_ptr<TGameImage> picture);
    void SetName(const std::string& newName);
    void SetPosition(float nx, float ny);
    void SetScaleXY(float sx, float sy);
    void SetShadow(int on, float sx, float sy, float alpha);
    void SetupAnim(int frames, int lengthMs, int dir, int reverse, int randomStart, int pingPong,
                   int loopCount);
    void SetupRotation(float rotationSpeed, int lengthMs, int loop, int randomStart);
    void SetupScale(float xSpeed, float ySpeed, int lengthMs);
    void Stop() { dx = dy = 0; }
    void StopAnim();
    void StoreCentreCoords();
    void StoreOriginalCoords();
    float Width() const { return static_cast<float>(w) * ScaleX; }

private:
    void DrawAt(float px, float py, int scrolled);
    int CurrentFrame() const;
    // Reaching an end: the loop count runs down and the stop hook fires.
    // Returns true when the animation has just stopped for good.
    bool LoopRunOut();
};
