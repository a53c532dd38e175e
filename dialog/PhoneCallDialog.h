#pragma once

#include "DialogOK.h"

#include <cstdint>
#include <memory>

class TCounter;
class TGameChannel;
class TGameSound;

// The ringing phone on the main screen: the phone box with "OK", which
// answers. It rings three times at most, 1.2 seconds apart.
class TPhoneCallDialog final : public TDialogOK {
public:
    // Started.
    static std::shared_ptr<TPhoneCallDialog> Create();

    int Manage() override;
    void Kill() override;

    // 0 silent, 1 ring now, 2 ringing, 3 done.
    int16_t doring = 0;
    int16_t timesrung = 0;
    // Whether the ring sound was found (without it the phone is silent).
    bool HasRing() const { return RingSound != nullptr; }

private:
    void Ring();

    std::shared_ptr<TGameSound> RingSound;
    std::shared_ptr<TGameChannel> RingChannel;
    std::shared_ptr<TCounter> RingTimer;
};
