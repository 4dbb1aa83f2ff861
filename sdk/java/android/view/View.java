package android.view;

import eng.player.GamePlayer;
import java.util.concurrent.atomic.AtomicLong;

/**
 * An advertisement's view. The game draws it where its layout parameters
 * place it; the SDK that made it hears when it goes on screen and when the
 * player closes it.
 */
public class View {
    public interface Owner {
        void onShown(View view);
        void onClosedByPlayer(View view);
    }

    private static final AtomicLong NEXT = new AtomicLong(1);

    private final long id = NEXT.getAndIncrement();
    private final String kind;
    private final Owner owner;
    private volatile boolean placed;
    private volatile boolean destroyed;

    public View(String kind, Owner owner) {
        this.kind = kind;
        this.owner = owner;
    }

    public long id() {
        return id;
    }

    public String kind() {
        return kind;
    }

    public boolean isDestroyed() {
        return destroyed;
    }

    /** Called by the activity once the view is on screen. */
    public void attached() {
        if (destroyed || placed) return;
        placed = true;
        if (owner != null) owner.onShown(this);
    }

    /** The player pressed the view's close button (the host tells us). */
    public void closedByPlayer() {
        if (destroyed) return;
        if (owner != null) owner.onClosedByPlayer(this);
    }

    public void destroy() {
        if (destroyed) return;
        destroyed = true;
        if (placed) GamePlayer.removeView(this);
    }

    @Override
    public String toString() {
        return "View{" + kind + "#" + id + "}";
    }
}
