#pragma once

// The host's report of the system auto-rotation setting.
class AndroidRotationLockUtil {
public:
    static bool AllowAutorotation();
};
