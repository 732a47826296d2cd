package casino.module;

/**
 * The casino module inside a Java host. Load it first with {@code System.loadLibrary("casino")};
 * every call comes from one thread, and the module's messages come back on that thread through
 * {@code com.oxbel.bridge.NotificationMessageCenter.messageFromPlexa}.
 */
public final class GameModule {
    private GameModule() {}

    /**
     * Starts the module and loads its first scene; false (with a logged reason) when it can't, or
     * when one is running already. The activity is what the host's
     * {@code com.rududizuzi.RotationLockUtil.GetAutorotateSetting} is asked about once a frame.
     */
    public static native boolean create(String contentDir, String dataDir, Object activity);

    /** One host message, a JSON object, handled before the call returns. */
    public static native void messageFromNative(String json);

    /** One frame of that many real seconds. */
    public static native void tick(double seconds);

    /** Stops the module; asked for from inside a host method, it happens once that call has returned. */
    public static native void destroy();
}
