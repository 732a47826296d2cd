package casino.hosttest;

import casino.module.GameModule;
import com.rududizuzi.RotationLockUtil;

/** A host without a message class and with a rotation helper the module can't call. */
public final class BareSession {
    private BareSession() {}

    public static void main(String[] args) {
        System.loadLibrary("casino");
        String content = System.getProperty("casino.content");
        String data = System.getProperty("casino.work") + "/data";
        for (int session = 0; session < 2; ++session) {
            Check.that(GameModule.create(content, data, new TestActivity()), "the module starts");
            for (int i = 0; i < 3; ++i) GameModule.tick(Messages.FRAME);
            GameModule.messageFromNative(Messages.gameAvailable("zudnone"));
            GameModule.tick(Messages.FRAME);
            GameModule.destroy();
        }
        Check.equal(0, RotationLockUtil.calls, "the helper that takes no activity is never called");
        Check.finish("bare host");
    }
}
