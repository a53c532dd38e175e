/*
 * Defines the content loaders' shared debug log object.
 */
#include "ContentLog.h"

TDebugLog ContentLog(256);
