/*
 * Runs a game object through a three-phase pop-up: move, hold, then return. Create records the
 * start point, the per-tick steps and the fade rates, and builds a timeline of the move time, the
 * hold time and a final 25 ms phase. Start runs the timeline. Each Manage call acts on the current
 * phase and then advances the timeline. In the last phase the object is put back at its start and
 * everything stops.
 */
#include "GOPopUp.h"

#include "Animation.h"
#include "FixedRateLogic.h"
#include "Game.h"
#include "GameObject.h"

#include <algorithm>

std::shared_ptr<TGOPopUp> TGOPopUp::Create(std::shared_ptr<TGameObject> go, float ex, float ey,
                                           int32_t movetime, int32_t holdtime, int16_t fadeOnMove,
                                           int16_t fadeOnHold, int16_t r, int16_t g, int16_t b) {
    auto p = std::make_shared<TGOPopUp>();
    p->go = std::move(go);
    if (p->go) {
        p->sx = p->go->x;
        p->sy = p->go->y;
    }
    p->ex = ex;
    p->ey = ey;
    // Times of 0 would divide by zero: at least one millisecond, and the
    // fades in real (not whole-number) division.
    movetime = std::max(movetime, 1);
    holdtime = std::max(holdtime, 1);
    p->FadeOnMove = fadeOnMove;
    p->FadeOnHold = fadeOnHold;
    float alpha = 1.0f;
    if (fadeOnMove == 1 && fadeOnHold == 0) {
        p->alphaholdcrem = -1.0f / static_cast<float>(holdtime);
    } else if (fadeOnMove == 0 && fadeOnHold == 1) {
        alpha = 0;
        p->alphamovecrem = 1.0f / static_cast<float>(holdtime);
    } else if (fadeOnMove == 1 && fadeOnHold == 1) {
        alpha = 0;
        p->alphamovecrem = 1.0f / static_cast<float>(movetime);
        p->alphaholdcrem = -1.0f / static_cast<float>(holdtime);
    } else {
        p->alphamovecrem = -1.0f / (static_cast<float>(movetime) / Game->FixedRateLogic.MS);
        p->FadeOnMove = 1;
    }
    if (p->go) p->go->Alpha = alpha;
    p->r = r;
    p->g = g;
    p->b = b;
    p->popanim = TAnimation::Create(movetime, 0, 0, 0);
    p->popanim->AddPhase(holdtime);
    p->popanim->AddPhase(25);
    // The step is the whole distance over the move's length in ticks, never fewer than one: from
    // sx 100 to ex 160 over 30 ticks gives cremx 2, scaled by Delta each frame.
    const float moveTicks = std::max(1.0f, Game->CalcAnimLength(movetime));
    p->cremx = (p->ex - p->sx) / moveTicks;
    p->cremy = (p->ey - p->sy) / moveTicks;
    p->x = p->sx;
    p->y = p->sy;
    return p;
}

void TGOPopUp::Start() {
    popanim->Start();
    running = 1;
    Active = 1;
}

void TGOPopUp::Manage() {
    if (!popanim || !popanim->Active) return;
    const int phase = popanim->CurrentPhase;
    // The phase is read before popanim->Manage advances it, so a frame always acts on the phase it
    // began in.
    if (phase == 0) {
        x += cremx * Delta;
        y += cremy * Delta;
        if (go) {
            go->x = x;
            go->y = y;
            if (FadeOnMove == 1)
                go->Alpha = std::clamp(go->Alpha + alphamovecrem * Delta, 0.0f, 1.0f);
        }
    } else if (phase == 1) {
        if (go && FadeOnHold == 1) {
            go->Alpha = std::clamp(go->Alpha + alphaholdcrem * Delta, 0.0f, 1.0f);
        }
    } else {
        // The third phase snaps the object back to its start and clears the fade flags, so the
        // pop-up can be started again from a clean state.
        if (go) {
            go->x = sx;
            go->y = sy;
        }
        x = sx;
        y = sy;
        popanim->Reset();
        popanim->Active = 0;
        Active = 0;
        running = 0;
        FadeOnMove = FadeOnHold = 0;
        return;
    }
    popanim->Manage();
}

void TGOPopUp::Kill() {
    // Without popanim, Manage returns at once, so a killed pop-up stops moving and fading.
    popanim.reset();
}
