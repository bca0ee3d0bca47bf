package org.zelzorv;

/**
 * A stand-in for the phone's host activity: the static methods the native core calls, and
 * the host's side of the conversation. It answers on its own thread, as a phone host may.
 */
public final class ZelZorvActivity {
    private ZelZorvActivity() {}

    /** The id this host reports. */
    public static volatile String deviceId = "desktop-host";
    /** How often the core asked the host to quit. */
    public static volatile int quitCalls = 0;
    public static volatile int musicRequests = 0;
    public static volatile String lastRemoteLog = "";

    /** Loads the native core; its JNI_OnLoad finds this class. */
    public static void loadCore(String path) {
        System.load(path);
    }

    /** Called by the core after it has saved. */
    public static void quitGame() {
        quitCalls++;
    }

    public static void logRemote(String text, int level) {
        lastRemoteLog = level + ":" + text;
    }

    /** The answer comes through ReturnInfo. */
    public static void getDeviceId() {
        runOnHostThread(() -> Ostrevalin.ReturnInfo(deviceId));
    }

    /** The answer comes through SoundInfo. */
    public static void getMusicEnabled() {
        musicRequests++;
        runOnHostThread(() -> Ostrevalin.SoundInfo("1"));
    }

    /** Sends a report from a thread of the host's own, then waits for it. */
    public static void report(final String which, final String text) throws InterruptedException {
        runOnHostThread(() -> {
            switch (which) {
                case "ReturnInfo": Ostrevalin.ReturnInfo(text); break;
                case "QuitInfo": Ostrevalin.QuitInfo(text); break;
                case "SoundInfo": Ostrevalin.SoundInfo(text); break;
                default: throw new IllegalArgumentException(which);
            }
        });
    }

    private static void runOnHostThread(Runnable r) {
        Thread t = new Thread(r, "host");
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
