package com.vivo.mobilead.unified.base;

import eng.player.GamePlayer;
import java.util.function.Consumer;

/**
 * One advertisement's load and show, shared by every kind: a request made
 * once, answered on an SDK thread after the latency, ready or failed; shown
 * at most once; silent after destroy.
 */
public final class AdLoad {
    public static final int NO_FILL = 40218;

    private enum State { NEW, LOADING, READY, SHOWING, DONE, FAILED, DESTROYED }

    private final AdParams params;
    private State state = State.NEW;

    public AdLoad(AdParams params) {
        if (params == null) throw new IllegalArgumentException("ad params are missing");
        this.params = params;
    }

    /** Loads once; ready or failed is called on an SDK thread, never both, never after destroy. */
    public void load(Runnable ready, Consumer<VivoAdError> failed) {
        synchronized (this) {
            if (state != State.NEW) return;
            state = State.LOADING;
        }
        VivoAdError bad = params.check();
        if (bad != null) {
            GamePlayer.onSdkThread(() -> {
                if (settle(State.FAILED)) failed.accept(bad);
            });
            return;
        }
        GamePlayer.afterLatency(found -> {
            if (found) {
                if (settle(State.READY)) ready.run();
            } else if (settle(State.FAILED)) {
                failed.accept(new VivoAdError(NO_FILL, "暂无广告，请稍后再试"));
            }
        });
    }

    private synchronized boolean settle(State next) {
        if (state != State.LOADING) return false;
        state = next;
        return true;
    }

    /** True once, for the first show of a ready advertisement. */
    public synchronized boolean beginShow() {
        if (state != State.READY) return false;
        state = State.SHOWING;
        return true;
    }

    /** True once, when a shown advertisement ends (not after destroy). */
    public synchronized boolean endShow() {
        if (state != State.SHOWING) return false;
        state = State.DONE;
        return true;
    }

    public synchronized boolean isLive() {
        return state != State.DESTROYED;
    }

    public synchronized void destroy() {
        state = State.DESTROYED;
    }

    public AdParams params() {
        return params;
    }
}
