package com.rududizuzi;

/** A host whose rotation helper takes something other than an activity: the module can't call it. */
public final class RotationLockUtil {
    public static int calls = 0;

    private RotationLockUtil() {}

    public static int GetAutorotateSetting(String notAnActivity) {
        ++calls;
        return 1;
    }
}
