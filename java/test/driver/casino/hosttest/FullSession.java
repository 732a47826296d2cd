package casino.hosttest;

import casino.module.GameModule;
import com.oxbel.bridge.NotificationMessageCenter;
import com.rududizuzi.RotationLockUtil;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

import static casino.hosttest.Messages.FRAME;
import static casino.hosttest.Messages.GREETING;
import static casino.hosttest.Messages.gameAvailable;
import static casino.hosttest.Messages.notAvailable;

/** A host with both host classes drives a whole session. */
public final class FullSession {
    static final String INITIALISED = "{\"type\":\"initialised\"}";

    private FullSession() {}

    static List<String> received() { return NotificationMessageCenter.received; }

    /** What the host received while `step` ran. */
    static List<String> during(Runnable step) {
        int before = received().size();
        step.run();
        return List.copyOf(received().subList(before, received().size()));
    }

    static int queriesDuring(int frames) {
        int before = RotationLockUtil.calls;
        for (int i = 0; i < frames; ++i) GameModule.tick(FRAME);
        return RotationLockUtil.calls - before;
    }

    public static void main(String[] args) {
        System.loadLibrary("casino");
        String content = System.getProperty("casino.content");
        Path work = Path.of(System.getProperty("casino.work"));
        TestActivity activity = new TestActivity();

        // Start: paths cross as UTF-8, so the data folder on disk carries exactly the Java name.
        Path data = work.resolve("data " + GREETING);
        Check.that(GameModule.create(content, data.toString(), activity), "the module starts");
        Check.that(Files.isDirectory(data), "the data folder is made under its own name");
        Check.that(!GameModule.create(content, data.toString(), activity), "a second module is refused");
        GameModule.tick(FRAME);
        Check.equal(List.of(INITIALISED), received(), "the first message");

        // The rotation query: once a frame, with the host's activity, until an orientation is forced.
        Check.equal(3, queriesDuring(3), "rotation queries in three frames");
        Check.that(RotationLockUtil.lastActivity == activity, "the query gets the host's activity");
        RotationLockUtil.setting = 0;
        Check.equal(2, queriesDuring(2), "rotation queries with auto-rotation off");
        GameModule.messageFromNative("{\"type\":\"setAndroidOrientation\",\"args\":{\"orientation\":2}}");
        Check.equal(0, queriesDuring(3), "no queries while landscape is forced");
        GameModule.messageFromNative("{\"type\":\"setAndroidOrientation\",\"args\":{\"orientation\":3}}");
        Check.equal(2, queriesDuring(2), "queries again once auto-rotation is restored");
        RotationLockUtil.toThrow = new IllegalStateException("no settings");
        Check.equal(2, queriesDuring(2), "a throwing query does not stop the frames");
        RotationLockUtil.toThrow = null;

        // Language and availability; text outside the BMP goes in and comes back unchanged.
        Check.equal(List.of(), during(() -> GameModule.messageFromNative(
            "{\"type\":\"localizationInfo\",\"args\":{\"language\":\"DE\"}}")), "no answer to a language");
        Check.equal(List.of(notAvailable(GREETING)), during(() -> GameModule.messageFromNative(gameAvailable(GREETING))),
            "an unknown game is not available");
        Check.equal(List.of(notAvailable("\uFFFD")), during(() -> GameModule.messageFromNative(gameAvailable("\uD83C"))),
            "a lone surrogate arrives as U+FFFD");

        // A host method that throws: logged, and the next message goes through.
        NotificationMessageCenter.onMessage = m -> { throw new IllegalStateException("host is busy"); };
        Check.equal(List.of(notAvailable("zudnone")), during(() -> GameModule.messageFromNative(gameAvailable("zudnone"))),
            "a message the host threw on");
        NotificationMessageCenter.onMessage = m -> {};
        Check.equal(List.of(notAvailable("zudnext")), during(() -> GameModule.messageFromNative(gameAvailable("zudnext"))),
            "the message after it");

        // The host answers from inside its message method.
        NotificationMessageCenter.onMessage = m -> {
            NotificationMessageCenter.onMessage = x -> {};
            GameModule.messageFromNative(gameAvailable("zudinner"));
        };
        Check.equal(List.of(notAvailable("zudouter"), notAvailable("zudinner")),
            during(() -> GameModule.messageFromNative(gameAvailable("zudouter"))), "a message sent from the host method");

        // Texts that can't cross as C strings, and no text.
        Check.equal(List.of(), during(() -> {
            GameModule.messageFromNative(gameAvailable("zud\u0000x"));
            GameModule.messageFromNative(null);
        }), "refused messages");

        // The host closes the module from inside its message method: the module goes once the call is over.
        NotificationMessageCenter.onMessage = m -> {
            if (m.contains("plexaClose")) GameModule.destroy();
        };
        List<String> closing = during(() -> {
            GameModule.messageFromNative("{\"type\":\"plexaClose\",\"args\":{}}");
            GameModule.tick(FRAME);
            GameModule.messageFromNative(gameAvailable("zudgone"));
        });
        NotificationMessageCenter.onMessage = m -> {};
        Check.equal(1, closing.size(), "only the close message once the host destroyed the module");
        Check.that(!closing.isEmpty() && closing.get(0).startsWith("{\"type\":\"plexaClose\""), "the close message");
        Check.equal(0, queriesDuring(2), "no frames after destroy");

        // Starting again, and the starts that fail.
        Path missing = work.resolve("nope " + GREETING);
        Check.that(!GameModule.create(missing.toString(), data.toString(), activity), "a missing content folder");
        Check.that(!GameModule.create(content, null, activity), "no data folder");
        received().clear();
        Check.that(GameModule.create(content, data.toString(), null), "starts again, without an activity");
        Check.equal(1, queriesDuring(1), "the query without an activity");
        Check.that(RotationLockUtil.lastActivity == null, "the query gets no activity");
        Check.equal(List.of(INITIALISED), received(), "the first message of the second module");
        GameModule.destroy();
        GameModule.destroy();

        // Destroyed from inside the first frame's start-up.
        received().clear();
        NotificationMessageCenter.onMessage = m -> {
            if (m.equals(INITIALISED)) GameModule.destroy();
        };
        Check.that(GameModule.create(content, data.toString(), activity), "a third start");
        for (int i = 0; i < 3; ++i) GameModule.tick(FRAME);
        NotificationMessageCenter.onMessage = m -> {};
        Check.equal(List.of(INITIALISED), received(), "the third module's only message");
        Check.equal(0, queriesDuring(2), "no frames after a destroy during start-up");
        Check.that(GameModule.create(content, data.toString(), activity), "a fourth start");
        GameModule.destroy();
        Check.finish("full host");
    }
}
