#pragma once

#include "DebugLog.h"

// The developer debug log of the content loaders.
extern TDebugLog ContentLog;
