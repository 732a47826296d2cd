package casino.hosttest;

import java.util.Objects;

/** Failed expectations are printed and counted; the process exits non-zero when any failed. */
final class Check {
    private static int failures = 0;

    private Check() {}

    static void that(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.out.println("FAILED: " + what);
        }
    }

    static void equal(Object expected, Object actual, String what) {
        that(Objects.equals(expected, actual), what + "\n  expected: " + expected + "\n  actual:   " + actual);
    }

    static void finish(String name) {
        System.out.println(name + (failures == 0 ? ": all checks passed" : ": " + failures + " checks failed"));
        System.out.flush();
        System.exit(failures == 0 ? 0 : 1);
    }
}
