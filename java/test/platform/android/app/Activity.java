package android.app;

/** Stands in for the platform's activity class, which the host's rotation helper takes. */
public class Activity {}
