package casino.hosttest;

/** The host app's own activity type, as a real host would subclass it. */
public final class TestActivity extends android.app.Activity {}
