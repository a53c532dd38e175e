/*
 * Implements the sprite: creation, per-tick managers for animation, glow, rotation, scale and
 * movement, and drawing. Each Manage and Move call advances its state by the global Delta, so each
 * is called once per logic tick. Drawing runs Draw, then DoDraw, then DrawNormal or DrawRounded,
 * then DrawAt, which draws the shadow and then the picture. DoDraw sets the platform's scale,
 * rotation, alpha and colour first and resets them afterwards. DrawLight reuses DoDraw under the
 * light blend to add the glow.
 */
#include "Sprite.h"

#include "Animation.h"
#include "Color.h"
#include "FixedRateLogic.h"
#include "Game.h"
#include "GameImage.h"
#include "IniFile.h"
#include "platform/Display.h"
#include "platform/Platform.h"

#include <cmath>

namespace {

// Multiplier from degrees to radians for the sin and cos calls below.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

} // namespace

std::shared_ptr<TSprite> TSprite::Create(std::shared_ptr<TGameImage> picture, float px, float py) {
    auto s = std::make_shared<TSprite>();
    s->SetImage(std::move(picture));
    s->SetPosition(px, py);
    return s;
}

std::shared_ptr<TSprite> TSprite::CreateFromFile(const std::string& file, float px, float py,
                                                 int centre, int flags) {
    // ".png" is always appended to the file name; when centre is set, px and py are replaced by
    // the middle of the screen.
    auto s = Create(TGameImage::Create(Game->ImagePath + file + ".png", flags, 1), px, py);
    if (centre)
        s->SetPosition(static_cast<float>(ScreenWidth) / 2, static_cast<float>(ScreenHeight) / 2);
    return s;
}

void TSprite::SetImage(std::shared_ptr<TGameImage> picture) {
    image = std::move(picture);
    GetSize();
}

// The half sizes use integer division before the cast, so a picture 33 pixels wide gives w2 16,
// not 16.5; without a picture all four values are 0.
void TSprite::GetSize() {
    w = image ? image->w : 0;
    h = image ? image->h : 0;
    w2 = static_cast<float>(w / 2);
    h2 = static_cast<float>(h / 2);
}

void TSprite::SetName(const std::string& newName) {
    name = IniUpperCase(newName);
}

void TSprite::SetPosition(float nx, float ny) {
    x = nx;
    y = ny;
}

int TSprite::GetAnimFrame() const {
    return AnimFrame(AnimCounter, static_cast<float>(AnimLength), FramesTotal, AnimCounterDir);
}

// Places the counter where the chosen direction starts. Direction 1 counts up from 0, or down from
// AnimLength when reversed; any other direction counts down from AnimLength, or up from 0.01 when
// reversed.
void TSprite::SetupAnim(int frames, int lengthMs, int dir, int reverse, int randomStart,
                        int pingPong, int loopCount) {
    frame = 0;
    FramesTotal = frames;
    AnimLength = static_cast<int>(Game->CalcAnimLength(lengthMs));
    AnimCounterDir = dir;
    AnimReverse = reverse;
    PingPong = pingPong;
    // One frame's share of the counter: AnimLength 1000 over 4 frames gives 250, and zero frames
    // gives 0 rather than a division by zero.
    FrameLength = frames > 0 ? static_cast<float>(AnimLength) / static_cast<float>(frames) : 0;
    LoopCount = loopCount;
    if (randomStart) {
        RandomiseAnimPos();
    } else if (dir == 1) {
        AnimCounter = reverse ? static_cast<float>(AnimLength) : 0.0f;
    } else {
        AnimCounter = reverse ? 0.01f : static_cast<float>(AnimLength);
    }
}

void TSprite::RandomiseAnimPos() {
    AnimCounter = static_cast<float>(platform::Rnd() * AnimLength);
}

// A counter of 0 makes CurrentFrame fall back to ImageFrame, and one frame in total makes
// ManageAnim return at once.
void TSprite::StopAnim() {
    AnimCounter = 0;
    FramesTotal = 1;
}

void TSprite::ManageAnim() {
    if (FramesTotal < 2) return;
    // Direction 1 counts down only when reversed, and every other direction counts down unless
    // reversed, which matches the start points SetupAnim picks.
    const bool down = AnimCounterDir == 1 ? AnimReverse != 0 : AnimReverse == 0;
    if (down) {
        AnimCounter -= Delta;
        AnimBoundsCheckLower();
    } else {
        AnimCounter += Delta;
        AnimBoundsCheckUpper();
    }
    frame = GetAnimFrame();
}

// A LoopCount of 0 never runs out. LoopCount 2 lets the first end wrap (the count becomes 1) and
// stops at the second (the count becomes 0 and Loop is cleared).
bool TSprite::LoopRunOut() {
    if (LoopCount > 0) {
        LoopCount -= 1;
        if (LoopCount == 0) {
            Loop = 0;
            return true;
        }
    }
    return false;
}

void TSprite::AnimBoundsCheckLower() {
    if (AnimCounter > 0) return;
    if (PingPong) {
        // Ping-pong mirrors the overshoot back above 0 and adds one frame length, so -30 with
        // FrameLength 250 becomes 280; it returns before the stop hook.
        AnimCounter = 0 - AnimCounter + FrameLength;
        AnimReverse = 1;
        // The counter is kept above 0 because CurrentFrame shows ImageFrame instead of the
        // animation when the counter is 0.
        if (AnimCounter == 0) AnimCounter = 0.01f;
        return;
    }
    // When the loop runs out, the counter parks at 0.01 and the hook is skipped. Otherwise a loop
    // wraps by one AnimLength and a one-shot parks, and both fire the hook.
    if (Loop) {
        if (LoopRunOut()) {
            AnimCounter = 0.01f;
            return;
        }
        AnimCounter += static_cast<float>(AnimLength);
    } else {
        AnimCounter = 0.01f;
    }
    if (AnimStoppedFunction) AnimStoppedFunction(*this);
}

void TSprite::AnimBoundsCheckUpper() {
    if (AnimCounter < static_cast<float>(AnimLength)) return;
    const float length = static_cast<float>(AnimLength);
    if (PingPong) {
        // At the top end, the overshoot is mirrored below AnimLength less one frame, so length
        // 1000, counter 1030 and FrameLength 250 give 720.
        AnimCounter = length - (AnimCounter - length) - FrameLength;
        AnimReverse = 0;
        return;
    }
    if (Loop) {
        if (LoopRunOut()) {
            AnimCounter = length;
            return;
        }
        AnimCounter -= length;
    } else {
        // Parked exactly at AnimLength, a one-shot meets the test above again on the next call
        // when Delta is not negative, so the hook fires on every later ManageAnim.
        AnimCounter = length;
    }
    if (AnimStoppedFunction) AnimStoppedFunction(*this);
}

int TSprite::CurrentFrame() const {
    return AnimCounter > 0 ? GetAnimFrame() : ImageFrame;
}

// Draws the same frame in black at ShadowAlpha times Alpha, so 0.5 × 0.8 gives 0.4.
void TSprite::DrawShadow(TGameImage& picture, int shadowFrame, int scrolled) {
    if (!Shadow) return;
    int r, g, b;
    platform::GetColor(r, g, b);
    platform::SetColor(0, 0, 0);
    platform::SetAlpha(ShadowAlpha * Alpha);
    // The shadow is placed from x and y plus the shadow offset, not from the point passed to
    // DrawAt, so a scrolled draw takes the scroll off here as well.
    float sx = x + ShadowX;
    float sy = y + ShadowY;
    if (scrolled) {
        sx -= Game->ScrollX;
        sy -= Game->ScrollY;
    }
    picture.Draw(sx, sy, shadowFrame);
    // Puts back the tint or the saved colour, and the sprite's own alpha, so the picture drawn
    // next is not black.
    if (Color) {
        Color->ApplyNoAlpha();
    } else {
        platform::SetColor(r, g, b);
    }
    platform::SetAlpha(Alpha);
}

void TSprite::DrawAt(float px, float py, int scrolled) {
    // When AlternativeImage is set it is drawn instead of image, with the same frame; nothing is
    // drawn when neither picture exists.
    const auto& picture = AlternativeImage ? AlternativeImage : image;
    if (!picture) return;
    const int f = CurrentFrame();
    DrawShadow(*picture, f, scrolled);
    picture->Draw(px, py, f);
}

void TSprite::DrawNormal() {
    if (UseOffset) {
        DrawAt(x + offx, y + offy, 0);
    } else {
        DrawAt(x, y, 0);
    }
}

void TSprite::DrawRounded() {
    const float px = UseOffset ? x + offx : x;
    const float py = UseOffset ? y + offy : y;
    // Rounds to the nearest whole pixel, so 10.5 gives 11 and -2.4 gives -2.
    DrawAt(std::floor(px + 0.5f), std::floor(py + 0.5f), 0);
}

void TSprite::DoDraw() {
    if (!visible) return;
    platform::SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
    platform::SetRotation(Rotation);
    if (UseAlpha) platform::SetAlpha(Alpha);
    if (Color) Color->ApplyNoAlpha();
    if (RoundCoords) {
        DrawRounded();
    } else {
        DrawNormal();
    }
    // Resets platform scale and rotation, and also alpha and colour when this call set them, so
    // sprites drawn later do not inherit these settings.
    platform::SetScale(1, 1);
    platform::SetRotation(0);
    if (UseAlpha) platform::SetAlpha(1.0f);
    if (Color) platform::SetColor(255, 255, 255);
}

void TSprite::Draw() {
    DoDraw();
    // Any GlowMode above 0 adds a second, additive white pass at strength Glow.
    if (GlowMode > 0) DrawLight(Glow, 1, 1, 1, nullptr);
}

void TSprite::DrawWithOffset() {
    if (!visible) return;
    platform::SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
    platform::SetRotation(Rotation);
    if (UseAlpha) platform::SetAlpha(Alpha);
    if (Color) Color->ApplyNoAlpha();
    DrawAt(x - Game->ScrollX, y - Game->ScrollY, 1);
    platform::SetScale(1, 1);
    platform::SetRotation(0);
    if (UseAlpha) platform::SetAlpha(1.0f);
    if (Color) platform::SetColor(255, 255, 255);
}

void TSprite::DrawLight(float strength, float r, float g, float b,
                        const std::shared_ptr<TGameImage>& picture) {
    if (!visible) return;
    platform::SetBlend(platform::Blend::Light);
    // Each channel is strength × 255 × factor, truncated, so strength 0.5 with factor 1 gives 127.
    platform::SetColor(static_cast<int>(strength * 255 * r), static_cast<int>(strength * 255 * g),
                       static_cast<int>(strength * 255 * b));
    // A null picture clears AlternativeImage for this pass so the main image is lit; the saved
    // picture is restored afterwards.
    auto saved = AlternativeImage;
    AlternativeImage = picture;
    DoDraw();
    AlternativeImage = saved;
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(255, 255, 255);
}

void TSprite::SetGlow(int mode, float glow, float glowSpeed, float min, float max) {
    GlowMode = mode;
    Glow = glow;
    GlowSpeed = glowSpeed;
    GlowMin = min;
    GlowMax = max;
    GlowRange = max - min;
    // Only mode 3 uses the sine counter, which runs over a 0–360 cycle at the glow speed.
    if (mode == 3) GlowCounter.Init(0, 360, glowSpeed);
}

void TSprite::ManageGlow() {
    if (GlowMode == 2) {
        // Mode 2 fades Glow by GlowSpeed × Delta and stops at 0.
        if (Glow > 0) Glow = std::max(0.0f, Glow - GlowSpeed * Delta);
    } else if (GlowMode == 3) {
        GlowCounter.Manage();
        // The absolute sine gives two pulses per cycle: a counter of 0 or 180 gives GlowMin, and
        // 90 or 270 gives GlowMax.
        Glow = GlowMin + GlowRange * std::fabs(std::sin(GlowCounter.Counter * kDegrees));
    }
}

void TSprite::SetupRotation(float rotationSpeed, int lengthMs, int loop, int randomStart) {
    RotationSpeed = rotationSpeed;
    // A looping rotation never ends, and a random start applies only to it; otherwise the rotation
    // runs until a counter taken from CalcAnimLength is used up by Delta.
    if (loop) {
        RotationLoop = 1;
        if (randomStart) Rotation = static_cast<float>(platform::Rnd() * 360.0);
    } else {
        RotationLength = static_cast<int>(Game->CalcAnimLength(lengthMs));
        RotationCounter = static_cast<float>(RotationLength);
    }
}

void TSprite::ManageRotation() {
    if (RotationLoop) {
        Rotation += Delta * RotationSpeed;
        // Keeps the angle in [0, 360): 350 + 20 gives 10, and -10 gives 350 after fmod leaves it
        // negative.
        Rotation = std::fmod(Rotation, 360.0f);
        if (Rotation < 0) Rotation += 360.0f;
    } else if (RotationCounter > 0) {
        RotationCounter -= Delta;
        Rotation += RotationSpeed * Delta;
    }
}

void TSprite::SetupScale(float xSpeed, float ySpeed, int lengthMs) {
    ScaleXSpeed = xSpeed;
    ScaleYSpeed = ySpeed;
    ScaleLength = static_cast<int>(Game->CalcAnimLength(lengthMs));
    ScaleCounter = static_cast<float>(ScaleLength);
}

void TSprite::ManageScale() {
    // Scale changes by its speed × Delta until the counter from SetupScale runs out; the result
    // has no limit.
    if (ScaleCounter <= 0) return;
    ScaleCounter -= Delta;
    ScaleX += ScaleXSpeed * Delta;
    ScaleY += ScaleYSpeed * Delta;
}

void TSprite::SetScaleXY(float sx, float sy) {
    ScaleX = sx;
    // A y scale of zero means the same as x.
    ScaleY = sy == 0 ? sx : sy;
}

void TSprite::ClearTransformations() {
    ClearScale();
    ClearRotation();
}

void TSprite::SetShadow(int on, float sx, float sy, float alpha) {
    Shadow = on;
    ShadowX = sx;
    ShadowY = sy;
    ShadowAlpha = alpha;
}

void TSprite::Move() {
    x += dx * Delta;
    y += dy * Delta;
    // Only a positive gravity is added to dy, and it is added after the move, so it takes effect
    // from the next tick.
    if (ygravity > 0) dy += ygravity * Delta;
}

void TSprite::MoveOriginalCoords() {
    ox += dx * Delta;
    oy += dy * Delta;
    if (ygravity > 0) dy += ygravity * Delta;
}

void TSprite::MoveLeft() {
    x -= xspeed * Delta;
    BoundsCheck();
}

void TSprite::MoveRight() {
    x += xspeed * Delta;
    BoundsCheck();
}

void TSprite::MoveUp() {
    y -= yspeed * Delta;
    BoundsCheck();
}

void TSprite::MoveDown() {
    y += yspeed * Delta;
    BoundsCheck();
}

void TSprite::MoveForward() {
    dx = std::sin(Rotation * kDegrees) * speed;
    // Rotation 0 moves toward smaller y and 90 toward larger x; dx and dy are overwritten from
    // speed on every call.
    dy = -std::cos(Rotation * kDegrees) * speed;
    Move();
}

void TSprite::MoveAttachedSprite() {
    if (!AttachedSprite) return;
    AttachedSprite->x += dx * Delta;
    AttachedSprite->y += dy * Delta;
}

void TSprite::BoundsCheck() {
    // Keeps the centre at least half a picture from each edge, which suits a mid-handled picture;
    // std::clamp requires the picture to be no larger than the screen.
    x = std::clamp(x, w2, static_cast<float>(ScreenWidth) - w2);
    y = std::clamp(y, h2, static_cast<float>(ScreenHeight) - h2);
}

bool TSprite::OutOfBounds() const {
    const float sw = static_cast<float>(ScreenWidth);
    const float sh = static_cast<float>(ScreenHeight);
    if (image && image->midhandled) {
        // With a middle handle the sprite is out once half a width is past an edge, so w2 16 on a
        // 640-wide screen is out beyond 656.
        return x < -w2 || x > sw + w2 || y < -h2 || y > sh + h2;
    }
    // With a top-left handle the sprite is out past minus its full width on the left, and as soon
    // as x passes the width on the right.
    return x < -static_cast<float>(w) || x > sw || y < -static_cast<float>(h) || y > sh;
}

void TSprite::Centre() {
    if (image) image->MidHandle(1);
    SetPosition(static_cast<float>(ScreenWidth) / 2, static_cast<float>(ScreenHeight) / 2);
}

void TSprite::CentreX(float ny) {
    if (image) image->MidHandle(1);
    SetPosition(static_cast<float>(ScreenWidth) / 2, ny);
}

void TSprite::StoreCentreCoords() {
    cx = x;
    cy = y;
}

void TSprite::StoreOriginalCoords() {
    ox = x;
    oy = y;
}

void TSprite::ScaleOriginalCoords() {
    // Turns the stored coordinates into screen coordinates, so ox 100 with BaseScaleX 1.5 gives x
    // 150.
    x = ox * BaseScaleX;
    y = oy * BaseScaleY;
}

void TSprite::Kill() {
    // The attached sprite is killed only when KillAttachedSprite is 1, but the link to it is
    // always dropped.
    if (AttachedSprite && KillAttachedSprite == 1) AttachedSprite->Kill();
    AttachedSprite.reset();
}
