package eng.player;

import android.app.Activity;
import android.view.View;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.atomic.AtomicLong;
import java.util.function.Consumer;

/**
 * The game's player on the phone's side: the current activity, the host
 * that draws for the SDK, and the simulation's settings (load latency, fill
 * rate, video length). Answers from the game come back here, each at most
 * once.
 */
public final class GamePlayer {
    public static volatile Activity currentActivity = new Activity();

    private static volatile GameHost host;
    private static volatile long latencyMillis = 600;
    private static volatile double fillRate = 1.0;
    private static volatile int videoSeconds = 15;
    private static volatile int interstitialSeconds = 5;

    private static final AtomicLong NEXT = new AtomicLong(1);
    private static final Map<Long, Consumer<Boolean>> ANSWERS = new ConcurrentHashMap<>();
    private static final Map<Long, View> VIEWS = new ConcurrentHashMap<>();
    private static final ExecutorService SDK_THREADS = Executors.newCachedThreadPool(r -> {
        Thread t = new Thread(r, "ad-sdk");
        t.setDaemon(true);
        return t;
    });

    private GamePlayer() {}

    public static void setHost(GameHost next) {
        host = next;
    }

    public static void configure(long latency, double fill, int video, int interstitial) {
        latencyMillis = Math.max(0, Math.min(latency, 60_000));
        fillRate = Double.isNaN(fill) ? 1.0 : Math.max(0, Math.min(fill, 1));
        videoSeconds = Math.max(1, Math.min(video, 120));
        interstitialSeconds = Math.max(1, Math.min(interstitial, 120));
    }

    public static int videoSeconds() {
        return videoSeconds;
    }

    public static int interstitialSeconds() {
        return interstitialSeconds;
    }

    /** Runs SDK work on one of its own threads after the load latency; fill says whether an ad was found. */
    public static void afterLatency(Consumer<Boolean> work) {
        SDK_THREADS.execute(() -> {
            try {
                Thread.sleep(latencyMillis);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
            work.accept(Math.random() < fillRate);
        });
    }

    public static void onSdkThread(Runnable work) {
        SDK_THREADS.execute(work);
    }

    /** Asks the game to show a full-screen ad; done hears true when it was watched to the end. */
    public static void showFullScreenAd(String kind, int seconds, Consumer<Boolean> done) {
        GameHost h = host;
        if (h == null) {
            System.err.println("no game host: the " + kind + " ad is closed at once");
            onSdkThread(() -> done.accept(false));
            return;
        }
        long token = NEXT.getAndIncrement();
        ANSWERS.put(token, done);
        h.showFullScreenAd(token, kind, seconds);
    }

    public static void showExitDialog(Consumer<Boolean> done) {
        GameHost h = host;
        if (h == null) {
            onSdkThread(() -> done.accept(true));
            return;
        }
        long token = NEXT.getAndIncrement();
        ANSWERS.put(token, done);
        h.showExitDialog(token);
    }

    /**
     * The game's answer to a full-screen ad or the exit dialog, handled on the
     * answering thread (the listeners hear it at once); a repeated or unknown
     * token is ignored.
     */
    public static void answer(long token, boolean yes) {
        Consumer<Boolean> done = ANSWERS.remove(token);
        if (done != null) done.accept(yes);
    }

    public static void placeView(View view, String placement) {
        VIEWS.put(view.id(), view);
        GameHost h = host;
        if (h != null) h.placeView(view.id(), view.kind(), placement);
    }

    public static void removeView(View view) {
        if (VIEWS.remove(view.id()) == null) return;
        GameHost h = host;
        if (h != null) h.removeView(view.id());
    }

    /** The player closed a view on screen. */
    public static void closeView(long viewId) {
        View view = VIEWS.get(viewId);
        if (view != null) view.closedByPlayer();
    }
}
