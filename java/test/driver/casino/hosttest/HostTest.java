package casino.hosttest;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;

/**
 * Runs each host session in a JVM of its own (the host classes differ, and the module's log goes
 * to the process's standard error) and checks its result and its log.
 */
public final class HostTest {
    private HostTest() {}

    record Run(int exit, String out, String log) {
        int count(String text) {
            int n = 0;
            for (int i = log.indexOf(text); i >= 0; i = log.indexOf(text, i + text.length())) ++n;
            return n;
        }
    }

    public static void main(String[] args) throws Exception {
        Path work = Path.of(System.getProperty("casino.work"));
        deleteTree(work);
        Files.createDirectories(work);

        Run full = run(work, "full", System.getProperty("casino.fullClasspath"), FullSession.class.getName());
        Check.equal(0, full.exit(), "the full host's session");
        String missing = work.resolve("full").resolve("nope " + Messages.GREETING).toString();
        Check.equal(1, full.count("no content folder at '" + missing + "'"), "the missing folder's name in the log");
        Check.equal(1, full.count("PlexaDebug: messageFromNative: " + Messages.gameAvailable(Messages.GREETING)),
            "the module's log of the message in");
        Check.equal(1, full.count("PlexaDebug: messageToNative: " + Messages.notAvailable(Messages.GREETING)),
            "the module's log of its answer");
        Check.equal(1, full.count("host method com.oxbel.bridge.NotificationMessageCenter.messageFromPlexa threw "
            + "java.lang.IllegalStateException: host is busy"), "the host's exception in the log");
        Check.equal(2, full.count("host method com.rududizuzi.RotationLockUtil.GetAutorotateSetting threw "
            + "java.lang.IllegalStateException: no settings"), "the rotation query's exceptions in the log");
        Check.equal(1, full.count("the message holds a NUL character; refused"), "a message cut short is refused");
        Check.equal(1, full.count("GameModule.messageFromNative: no text"), "a null message");
        Check.equal(1, full.count("a module is already running"), "the second module's log line");
        Check.equal(0, full.count("host class ") + full.count(") -> "), "the full host's classes and methods are found");
        noJniMisuse(full);

        Run bare = run(work, "bare", System.getProperty("casino.bareClasspath"), BareSession.class.getName());
        Check.equal(0, bare.exit(), "the bare host's session");
        Check.equal(1, bare.count("host class com.oxbel.bridge.NotificationMessageCenter not found"),
            "the missing message class is reported once");
        Check.equal(1, bare.count("host method com.rududizuzi.RotationLockUtil.GetAutorotateSetting(activity) -> int "
            + "not found"), "the unusable rotation helper is reported once");
        noJniMisuse(bare);

        Check.finish("host test");
    }

    static void noJniMisuse(Run r) {
        for (String text : new String[] {r.log(), r.out()}) {
            Check.that(!text.contains("in native method") && !text.contains("WARNING: JNI"), "-Xcheck:jni found no misuse");
        }
    }

    static Run run(Path work, String name, String classpath, String mainClass) throws IOException, InterruptedException {
        Path dir = work.resolve(name);
        Files.createDirectories(dir);
        Path out = dir.resolve("stdout.txt"), err = dir.resolve("stderr.txt");
        List<String> cmd = new ArrayList<>();
        cmd.add(Path.of(System.getProperty("java.home"), "bin", "java").toString());
        cmd.add("-Xcheck:jni");
        cmd.add("-Djava.library.path=" + System.getProperty("java.library.path"));
        cmd.add("-Dcasino.content=" + System.getProperty("casino.content"));
        cmd.add("-Dcasino.work=" + dir);
        cmd.add("-cp");
        cmd.add(classpath);
        cmd.add(mainClass);
        Process p = new ProcessBuilder(cmd).redirectOutput(out.toFile()).redirectError(err.toFile()).start();
        int exit;
        if (p.waitFor(300, TimeUnit.SECONDS)) {
            exit = p.exitValue();
        } else {
            p.destroyForcibly().waitFor();
            exit = -1;
        }
        Run r = new Run(exit, Files.readString(out, StandardCharsets.UTF_8), Files.readString(err, StandardCharsets.UTF_8));
        System.out.println("---- " + name + " (exit " + exit + ")\n" + r.out() + "---- " + name + " log\n" + r.log());
        return r;
    }

    static void deleteTree(Path p) throws IOException {
        if (!Files.exists(p)) return;
        try (Stream<Path> s = Files.walk(p)) {
            for (Path q : s.sorted(Comparator.reverseOrder()).toList()) Files.delete(q);
        }
    }
}
