package casino.hosttest;

import casino.module.GameModule;
import java.nio.file.Files;
import java.nio.file.Path;

/** A host with both host classes drives the module. */
public final class FullSession {
    static final String GREETING = "Bună ziua 🎰";

    private FullSession() {}

    public static void main(String[] args) {
        System.loadLibrary("casino");
        String content = System.getProperty("casino.content");
        Path work = Path.of(System.getProperty("casino.work"));
        TestActivity activity = new TestActivity();

        // Paths cross as UTF-8: the folder on disk carries exactly the Java name.
        Path data = work.resolve("data " + GREETING);
        Check.that(GameModule.create(content, data.toString(), activity), "the module starts");
        Check.that(Files.isDirectory(data), "the data folder is made under its own name");
        Check.that(!GameModule.create(content, data.toString(), activity), "a second module is refused");
        for (int i = 0; i < 5; ++i) GameModule.tick(1.0 / 60);
        GameModule.messageFromNative("{\"type\":\"localizationInfo\",\"args\":{\"language\":\"RO\"}}");
        GameModule.messageFromNative("{\"type\":\"x\u0000\"}");
        GameModule.messageFromNative(null);
        GameModule.destroy();

        // After destroy the module is gone: calls do nothing, and it starts again.
        GameModule.tick(1.0 / 60);
        GameModule.messageFromNative("{\"type\":\"x\"}");
        GameModule.destroy();
        Path missing = work.resolve("nope " + GREETING);
        Check.that(!GameModule.create(missing.toString(), data.toString(), activity), "a missing content folder");
        Check.that(!GameModule.create(content, null, activity), "no data folder");
        Check.that(GameModule.create(content, data.toString(), null), "starts again, without an activity");
        GameModule.tick(1.0 / 60);
        GameModule.destroy();
        Check.finish("full host");
    }
}
