// Every piece the hub calls through MainScreenHooks.h has landed in its own
// source; this file keeps the place for a stand-in of the next one.
#include "MainScreenHooks.h"
