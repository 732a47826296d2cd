package casino.hosttest;

/** Host messages of the sessions and the module's answers to them. */
final class Messages {
    static final String GREETING = "Bună ziua 🎰";
    static final double FRAME = 1.0 / 60;

    private Messages() {}

    static String gameAvailable(String game) {
        return "{\"type\":\"gameAvailable\",\"args\":{\"gameName\":\"" + game
            + "\",\"cloudFrontBaseUrl\":\"\",\"brandID\":\"KTZA\"}}";
    }

    static String notAvailable(String game) {
        return "{\"type\":\"gameAvailable\",\"args\":{\"gameName\":\"" + game + "\",\"status\":false}}";
    }
}
