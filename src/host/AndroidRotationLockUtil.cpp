/*
 * Counts any host setting other than zero as auto-rotation allowed.
 */
#include "host/AndroidRotationLockUtil.h"

#include "engine/Host.h"

bool AndroidRotationLockUtil::AllowAutorotation() { return engine::Host::autorotateSetting() != 0; }
