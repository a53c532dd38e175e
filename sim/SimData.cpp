/*
 * Gives every program-wide simulation object a fresh instance in one call, and also resets the
 * task offers and the debug log.
 */
#include "SimData.h"

#include "GameTime.h"
#include "PlayTime.h"
#include "SaleItemList.h"
#include "Player.h"
#include "SimHooks.h"
#include "SimLog.h"
#include "TaskOffers.h"

void ResetSim() {
    GameTime = std::make_shared<TGameTime>();
    PlayTime = std::make_shared<TPlayTime>();
    Player = std::make_shared<TPlayer>();
    CopyPlayer = std::make_shared<TPlayer>();
    ResetTaskOffers();
    SaleList = std::make_shared<TSaleItemList>();
    SimHooks = TSimHooks{};
    SimLog.Clear();
    // The log is switched back on because a run may have turned it off.
    SimLog.Enabled = 1;
}
