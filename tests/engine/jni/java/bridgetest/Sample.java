package bridgetest;

/** What the bridge's tests call: a constructor, methods, fields, a throw, a listener. */
public class Sample {
    public interface Listener {
        void onEvent(String text, int count);
        void onDone();
    }

    public static final String NAME = "sample";
    public static int created = 0;

    private final String prefix;
    private final int times;

    public Sample(String prefix, int times) {
        this.prefix = prefix;
        this.times = times;
        created++;
    }

    public String greet(String who) {
        return prefix + " " + who + " x" + times;
    }

    public long sum(int a, long b) {
        return a + b;
    }

    public boolean isPositive(double v) {
        return v > 0;
    }

    public static int twice(int v) {
        return 2 * v;
    }

    public void explode() {
        throw new IllegalStateException("boom");
    }

    // Calls the listener on this thread, then twice more from a thread of
    // its own (the second call after the first, like a repeating SDK).
    public static void fire(Listener l, String text) throws InterruptedException {
        l.onEvent(text, 1);
        Thread t = new Thread(() -> {
            l.onEvent(text, 2);
            l.onDone();
        });
        t.setDaemon(true);
        t.start();
        t.join();
    }
}
