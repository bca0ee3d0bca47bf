package org.zelzorv;

/** The game's bridge class: the host reports to the native core through these. */
public final class Ostrevalin {
    private Ostrevalin() {}

    /** The device id. */
    public static native void ReturnInfo(String text);

    /** The answer to a quit request: non-zero saves and ends the game. */
    public static native void QuitInfo(String text);

    /** The sound switch: non-zero turns music and effects on. */
    public static native void SoundInfo(String text);
}
