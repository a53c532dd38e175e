/*
 * Holds the single program-wide hook set, whose hook starts unset.
 */
#include "SimHooks.h"

TSimHooks SimHooks;
