package com.oxbel.bridge;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

/** The test host's receiver of the module's messages. */
public final class NotificationMessageCenter {
    public static final List<String> received = new ArrayList<>();
    /** Runs on each message after it is recorded; may throw or call back into the module. */
    public static Consumer<String> onMessage = m -> {};

    private NotificationMessageCenter() {}

    public static String messageFromPlexa(String message) {
        received.add(message);
        onMessage.accept(message);
        return "ok";
    }
}
