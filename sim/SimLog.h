#pragma once

#include "DebugLog.h"

// The developer debug log of the simulation.
extern TDebugLog SimLog;
