package com.vivo.mobilead.manager;

import android.app.Application;
import com.vivo.mobilead.model.VAdConfig;
import com.vivo.mobilead.unified.base.VivoAdError;
import eng.player.GamePlayer;

public final class VivoAdManager {
    private static final VivoAdManager INSTANCE = new VivoAdManager();

    private volatile boolean initialised;

    private VivoAdManager() {}

    public static VivoAdManager getInstance() {
        return INSTANCE;
    }

    public boolean isInitialised() {
        return initialised;
    }

    public void init(Application application, VAdConfig config, VInitCallback callback) {
        if (application == null || config == null) throw new IllegalArgumentException("init needs an application and a config");
        GamePlayer.afterLatency(found -> {
            if (config.getMediaId().isEmpty()) {
                if (callback != null) callback.failed(new VivoAdError(402110, "媒体ID为空"));
                return;
            }
            initialised = true;
            if (callback != null) callback.suceess();
        });
    }
}
