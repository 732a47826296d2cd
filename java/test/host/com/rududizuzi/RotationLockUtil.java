package com.rududizuzi;

import android.app.Activity;

/** The test host's answer to the module's auto-rotation query. */
public final class RotationLockUtil {
    public static int setting = 1;
    public static int calls = 0;
    public static Activity lastActivity;
    public static RuntimeException toThrow;

    private RotationLockUtil() {}

    public static int GetAutorotateSetting(Activity activity) {
        ++calls;
        lastActivity = activity;
        if (toThrow != null) throw toThrow;
        return setting;
    }
}
