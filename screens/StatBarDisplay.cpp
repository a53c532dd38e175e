/*
 * Turns two player snapshots, before and after, into the six-bar change animation and runs it tick
 * by tick. Setup works out level changes, overspill and each bar's fill, support and rate per
 * tick, then leaves the display stopped, so Start must follow before Tick or Advance do anything.
 * Each tick raises phase. TestMovement moves onmove on once phase has run movement[onmove] ticks
 * past lastmove, and EnterStep returns the sound events of the step entered: 0 slide in, 1 wait, 2
 * scale, 3 levels and overspill, 4 wait, 5 slide out, 6 hidden. Rush replays the remaining steps
 * on a copy to jump straight to the final look.
 */
#include "StatBarDisplay.h"

#include "Player.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

// A value or divisor that is zero, negative or NaN gives an empty bar; otherwise the quotient is
// clamped, so 15 of 10 shows full.
float Ratio(double value, double divisor) {
    if (!(value > 0) || !(divisor > 0)) return 0.0f;
    return static_cast<float>(std::clamp(value / divisor, 0.0, 1.0));
}

// The raw figure a bar compares between the snapshots; RENOWN and any index out of range fall to
// the default.
int32_t Value(int index, const TPlayer& p) {
    switch (index) {
    case TStatBarDisplay::TECH:
        return p.technicalskill;
    case TStatBarDisplay::SOCIAL:
        return p.socialskill;
    case TStatBarDisplay::HEALTH:
        return p.Health;
    case TStatBarDisplay::STRESS:
        return p.stress;
    case TStatBarDisplay::INSPIRE:
        return p.inspiration;
    default:
        return p.renown;
    }
}

} // namespace

// Skill up to 100 is level 1, and above it the hundreds count: 250 gives 2, while 150 still gives
// 1.
int32_t TStatBarDisplay::TechLevel(int32_t skill) {
    return skill <= 100 ? 1 : skill / 100;
}

// Below 20 counts as level 1, then the tens count: 35 gives 3.
int32_t TStatBarDisplay::TensLevel(int32_t figure) {
    return figure < 20 ? 1 : figure / 10;
}

// The part of the figure above its level's start, over the level's span. Technical 250 is 50 of
// 100, so 0.5; social 35 is 5 of 10, so 0.5; social 5 goes negative and Ratio makes it 0. Health,
// stress and inspiration are plain shares of their maximum.
float TStatBarDisplay::Scale(int index, const TPlayer& p) {
    switch (index) {
    case TECH: {
        const int32_t v = p.technicalskill;
        return Ratio(v < 100 ? v : v - 100 * TechLevel(v), 100);
    }
    case SOCIAL:
        return Ratio(p.socialskill - 10 * TensLevel(p.socialskill), 10);
    case RENOWN:
        return Ratio(p.renown - 10 * TensLevel(p.renown), 10);
    case HEALTH:
        return Ratio(p.Health, p.maxhealth);
    case STRESS:
        return Ratio(p.stress, p.maxstress);
    default:
        return Ratio(p.inspiration, p.maxinspiration);
    }
}

// Sets up without running the display: the Stop below leaves onmove hidden, so Running is false
// until Start.
void TStatBarDisplay::Setup(const TPlayer& old, const TPlayer& now, float ms) {
    // Nothing of an earlier display carries over.
    Stop();
    phase = 0;
    slide = 0;
    socialSkill_ = now.socialskill;
    renown_ = now.renown;
    socialLevel_ = TensLevel(now.socialskill);
    renownLevel_ = TensLevel(now.renown);
    techLevel_ = TechLevel(now.technicalskill);

    const int32_t oldTech = TechLevel(old.technicalskill), newTech = TechLevel(now.technicalskill);
    const int32_t oldSocial = TensLevel(old.socialskill), newSocial = socialLevel_;
    const int32_t oldRenown = TensLevel(old.renown), newRenown = renownLevel_;
    // Overspill is the part past the new level's start. Technical 180 to 230 climbs from level 1
    // to 2 with a spill of 30, while an exact 200 has none.
    if (newTech > oldTech) {
        haveleveledup = 1;
        if (now.technicalskill % 100 > 0) {
            havespillover = 1;
            techspill = now.technicalskill - 100 * newTech;
        }
    }
    if (newSocial > oldSocial) {
        haveleveledupsocial = 1;
        if (now.socialskill % 10 > 0) {
            havesocialspill = 1;
            socialspill = now.socialskill - 10 * newSocial;
        }
    }
    // Renown may also fall a level; a fall gets its own flag, and later its own event.
    if (newRenown != oldRenown) {
        (newRenown > oldRenown ? haveleveleduprenown : haveleveleddownrenown) = 1;
        if (now.renown % 10 > 0) {
            haverenownspill = 1;
            renownspill = now.renown - 10 * newRenown;
        }
    }
    // A level picture whose figure changed keeps the old level until step 3, the step where level
    // changes show.
    levelshown = {old.technicalskill != now.technicalskill ? oldTech : newTech,
                  old.socialskill != now.socialskill ? oldSocial : newSocial,
                  old.renown != now.renown ? oldRenown : newRenown};

    const bool levelUp[BARS] = {
        haveleveledup != 0,      haveleveledupsocial != 0, false, false, false,
        haveleveleduprenown != 0};
    const int32_t levels[BARS] = {newTech, newSocial, 0, 0, 0, newRenown};
    for (int i = 0; i < BARS; ++i) {
        Bar& b = bars[static_cast<size_t>(i)];
        b = Bar{};
        const int32_t before = Value(i, old), after = Value(i, now);
        const float o = Scale(i, old), n = Scale(i, now);
        // An unchanged bar gets no support and no motion; a levelled bar at level 10 or more shows
        // full.
        if (before == after) {
            const bool leveled = i == TECH || i == SOCIAL || i == RENOWN;
            b.fill = leveled && levels[i] >= 10 ? 1.0f : n;
            continue;
        }
        const bool rose = after > before;
        // Rising counts as good except for stress, so a stress rise is RED and a stress fall is
        // YELLOW.
        b.kind = (rose != (i == STRESS)) ? YELLOW : RED;
        // A renown drop hides the fill and keeps the old scale as the support, which shrinks to
        // nothing in step 2 before the lower level's overspill is set up.
        if (i == RENOWN && haveleveleddownrenown) {
            b.fill = 0;
            b.fillvisible = false;
            b.support = o;
        } else if (levelUp[i]) {
            b.fill = o;
            b.support = 1.0f;
        } else if (rose) {
            b.fill = o;
            b.support = n;
        } else {
            b.fill = n;
            b.support = o;
        }
    }

    // Step lengths from a tick of ms milliseconds, with 5 when none is given. At ms 16.67,
    // movement[0] is 29, movement[1] is 48 and the rest are 30. Without ms, movement[0] is 10
    // rather than 100.
    const float step = ms > 0 ? ms : 5.0f;
    movement[0] = ms > 0 ? static_cast<uint16_t>(500.0f / step) : 10;
    movement[1] = static_cast<uint16_t>(std::ceil(800.0f / step));
    for (int i = 2; i < 6; ++i)
        movement[static_cast<size_t>(i)] = static_cast<uint16_t>(std::ceil(500.0f / step));
    // Kept at least 1, so SlideX can divide by it.
    slideStep_ = std::max<int>(1, movement[0]);
    for (int i = 0; i < BARS; ++i) SetRate(i);
}

void TStatBarDisplay::SetRate(int i) {
    Bar& b = bars[static_cast<size_t>(i)];
    // Steps 2 and 3 each last movement[2] ticks, since movement[2] to [5] are equal, so the moving
    // edge covers the gap exactly. For example, a fill of 0.2 under a support of 0.8 over 30 ticks
    // moves 0.02 a tick.
    const float m = std::max<float>(1, movement[2]);
    if (b.kind == NONE) {
        b.rate = 0;
        return;
    }
    // The fill grows over a support bar that already shows the new value,
    // or the support bar shrinks under a fill that shows it.
    const bool fillMoves = (b.kind == YELLOW) != (i == STRESS);
    b.rate = fillMoves ? (b.support - b.fill) / m : (b.fill - b.support) / m;
}

void TStatBarDisplay::Start() {
    clock_ = 0;
    phase = 0;
    onmove = 0;
    // With phase at 0 and lastmove at 1, step 0 lasts movement[0] + 1 ticks, and slide reaches
    // slideStep_ before the step changes.
    lastmove = 1;
    slide = 0;
}

bool TStatBarDisplay::Spills(int i) const {
    return (i == TECH && havespillover) || (i == SOCIAL && havesocialspill) ||
           (i == RENOWN && haverenownspill);
}

// The clamp keeps float sums inside 0 to 1; with spillOnly set, step 3 moves only the bars that
// spill.
void TStatBarDisplay::ScaleBars(bool spillOnly) {
    for (int i = 0; i < BARS; ++i) {
        if (spillOnly && !Spills(i)) continue;
        Bar& b = bars[static_cast<size_t>(i)];
        if (b.kind == NONE) continue;
        const bool fillMoves = (b.kind == YELLOW) != (i == STRESS);
        if (fillMoves)
            b.fill = std::clamp(b.fill + b.rate, 0.0f, 1.0f);
        else
            b.support = std::clamp(b.support + b.rate, 0.0f, 1.0f);
    }
}

// Social 35 at level 3 leaves 5: a support of 0.5 over an empty fill that then grows. An exact 30
// leaves both empty.
void TStatBarDisplay::SocialOverSpill() {
    socialspill = socialSkill_ - 10 * socialLevel_;
    Bar& b = bars[SOCIAL];
    b.support = Ratio(socialspill, 10);
    b.fill = 0;
}

void TStatBarDisplay::RenownOverSpill() {
    renownspill = renown_ - 10 * renownLevel_;
    Bar& b = bars[RENOWN];
    b.fillvisible = true;
    // After a rise the new level starts from empty; the zero-spill case inside gives that same
    // empty bar.
    if (haveleveleduprenown) {
        if (renownspill == 0 && renownLevel_ >= 2 && renownLevel_ <= 9) {
            b.fill = b.support = 0;
        } else {
            b.support = Ratio(renownspill, 10);
            b.fill = 0;
        }
    } else {
        // After a fall the lower level starts full. Renown 31 down to 27 gives level 2 with a
        // spill of 7: a fill of 0.7 under a full support that shrinks down to it.
        b.support = 1.0f;
        b.fill = Ratio(renownspill, 10);
    }
}

void TStatBarDisplay::SetupOverSpill() {
    if (havespillover) {
        bars[TECH].fill = 0;
        bars[TECH].support = Ratio(techspill, 100);
    }
    if (havesocialspill) SocialOverSpill();
    if (haverenownspill) RenownOverSpill();
    // Rates are worked out afresh because fill and support now describe the overspill.
    for (int i = 0; i < BARS; ++i)
        if (Spills(i)) SetRate(i);
}

unsigned TStatBarDisplay::EnterStep() {
    unsigned events = 0;
    // onmove already holds the step just entered when this runs.
    switch (onmove) {
    case 2:
        events |= EV_METER;
        break;
    case 3: {
        const bool spill = AnySpill();
        if (haveleveledup) {
            levelshown[0] = techLevel_;
            events |= EV_LEVEL_UP | EV_TECH_LEVEL;
        }
        if (haveleveledupsocial) {
            levelshown[1] = socialLevel_;
            // Runs even without a spill, so a bar that lands exactly on a level boundary shows
            // empty.
            SocialOverSpill();
            events |= EV_LEVEL_UP | EV_SOCIAL_LEVEL;
        }
        if (haveleveleduprenown || haveleveleddownrenown) {
            levelshown[2] = renownLevel_;
            RenownOverSpill();
            events |= (haveleveleddownrenown ? EV_LEVEL_DOWN : EV_LEVEL_UP) | EV_RENOWN_LEVEL;
        }
        if (spill) {
            SetupOverSpill();
            events |= EV_METER;
        } else {
            events |= EV_METER_STOP;
            onmove = 4;
        }
        break;
    }
    case 4:
        // The bars turn round: the meter falls silent.
        events |= EV_METER_STOP;
        break;
    case 5:
        // The exit sound goes out on the first tick of step 5, through this flag.
        doplayexitsound = 1;
        break;
    default:
        break;
    }
    return events;
}

bool TStatBarDisplay::TestMovement(unsigned& events) {
    // True while still inside the step; otherwise the next step is entered, its events are added
    // and its count starts from this phase.
    if (phase - lastmove != movement[onmove]) return true;
    ++onmove;
    events |= EnterStep();
    lastmove = static_cast<uint16_t>(phase);
    return false;
}

unsigned TStatBarDisplay::Tick(bool pressed) {
    if (!Running()) return 0;
    unsigned events = 0;
    // A press during the slide-out changes nothing.
    if (pressed && onmove != 5) {
        Rush();
        events |= EV_METER_STOP | EV_EXIT;
    }
    ++phase;
    switch (onmove) {
    case 0:
        if (TestMovement(events)) slide = std::min(slide + 1, slideStep_);
        break;
    case 1:
        TestMovement(events);
        break;
    case 2:
        ScaleBars(false);
        TestMovement(events);
        break;
    case 3:
        ScaleBars(true);
        TestMovement(events);
        break;
    case 4:
        TestMovement(events);
        break;
    case 5:
        if (doplayexitsound == 1) {
            doplayexitsound = 0;
            events |= EV_EXIT;
        }
        // The slide-out takes movement[5] ticks; the step after it is hidden, and Stop below
        // clears the flags.
        if (TestMovement(events)) slide = std::max(slide - 1, 0);
        break;
    default:
        break;
    }
    if (onmove >= HIDE_STATBARS) Stop();
    return events;
}

// The press is handled once here and not passed on to Tick. clock_ keeps the fraction: two deltas
// of 0.6 give no tick and then one tick, leaving 0.2.
unsigned TStatBarDisplay::Advance(float delta, bool pressed) {
    unsigned events = 0;
    if (pressed && Running() && onmove != 5) {
        Rush();
        events |= EV_METER_STOP | EV_EXIT;
    }
    clock_ += delta;
    while (clock_ >= 1.0f && Running()) {
        clock_ -= 1.0f;
        events |= Tick(false);
    }
    return events;
}

void TStatBarDisplay::Rush() {
    // Everything takes its final look at once: the rest of the scaling and
    // the level change are run through without waiting.
    if (onmove <= 3) {
        // A copy runs the remaining ticks up to the end of step 3, with no slide and with its
        // events dropped; only its bars and level pictures are taken back.
        TStatBarDisplay end = *this;
        while (end.onmove <= 3) {
            ++end.phase;
            unsigned ignored = 0;
            if (end.onmove == 2) end.ScaleBars(false);
            if (end.onmove == 3) end.ScaleBars(true);
            end.TestMovement(ignored);
        }
        bars = end.bars;
        levelshown = end.levelshown;
    }
    // The bars stand fully in and step 5 counts from this tick. The exit flag is cleared because
    // Tick and Advance send EV_EXIT themselves on a press.
    slide = slideStep_;
    lastmove = static_cast<uint16_t>(phase);
    onmove = 5;
    doplayexitsound = 0;
}

void TStatBarDisplay::Stop() {
    onmove = HIDE_STATBARS;
    haveleveledup = haveleveledupsocial = haveleveleduprenown = haveleveleddownrenown = 0;
    havespillover = havesocialspill = haverenownspill = 0;
    techspill = socialspill = renownspill = 0;
    doplayexitsound = 0;
}

// Linear in slide: with origin 900, target 600 and slide 15 of 30, x is 750.
float TStatBarDisplay::SlideX(float target, float origin) const {
    return origin + (target - origin) * static_cast<float>(slide) / static_cast<float>(slideStep_);
}

nlohmann::json TStatBarDisplay::Dump() const {
    static const char* const kNames[BARS] = {"tech",   "social",  "health",
                                             "stress", "inspire", "renown"};
    // Indexed by Bar::kind, so NONE dumps as an empty string.
    static const char* const kKinds[3] = {"", "YELLOW", "RED"};
    nlohmann::json list = nlohmann::json::object();
    for (int i = 0; i < BARS; ++i) {
        const Bar& b = bars[static_cast<size_t>(i)];
        list[kNames[i]] = {{"fill", b.fill},
                           {"support", b.support},
                           {"kind", kKinds[b.kind]},
                           {"rate", b.rate},
                           {"fillvisible", b.fillvisible}};
    }
    return {{"onmove", onmove},
            {"phase", phase},
            {"slide", slide},
            {"movement", movement},
            {"levels", levelshown},
            {"levelup",
             {haveleveledup, haveleveledupsocial, haveleveleduprenown, haveleveleddownrenown}},
            {"spill", {havespillover, havesocialspill, haverenownspill}},
            {"bars", list}};
}
