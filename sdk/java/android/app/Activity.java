package android.app;

import android.content.Context;
import android.view.View;
import android.view.ViewGroup;
import android.widget.RelativeLayout;
import eng.player.GamePlayer;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The desktop's stand-in for the game's activity: one UI thread for view
 * work, and views handed to the game to draw.
 */
public class Activity extends Context {
    private final Application application = new Application();
    private final ExecutorService uiThread = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "ui");
        t.setDaemon(true);
        return t;
    });

    @Override
    public Context getApplicationContext() {
        return application;
    }

    public Application getApplication() {
        return application;
    }

    public void runOnUiThread(Runnable work) {
        uiThread.execute(() -> {
            try {
                work.run();
            } catch (RuntimeException e) {
                System.err.println("ui thread: " + e);
            }
        });
    }

    public void addContentView(View view, ViewGroup.LayoutParams params) {
        if (view == null || view.isDestroyed()) return;
        String placement = params instanceof RelativeLayout.LayoutParams
                ? ((RelativeLayout.LayoutParams) params).placement() : "top";
        GamePlayer.placeView(view, placement);
        view.attached();
    }
}
