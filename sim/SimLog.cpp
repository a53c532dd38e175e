/*
 * Defines the simulation's single debug log, constructed with the argument 512.
 */
#include "SimLog.h"

TDebugLog SimLog(512);
