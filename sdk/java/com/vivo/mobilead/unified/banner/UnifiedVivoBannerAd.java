package com.vivo.mobilead.unified.banner;

import android.app.Activity;
import android.view.View;
import com.vivo.mobilead.unified.base.AdLoad;
import com.vivo.mobilead.unified.base.AdParams;

/** A banner: its view is handed over when loaded; the host places it. */
public class UnifiedVivoBannerAd {
    private final AdLoad load;
    private final UnifiedVivoBannerAdListener listener;
    private volatile View view;

    public UnifiedVivoBannerAd(Activity activity, AdParams params, UnifiedVivoBannerAdListener listener) {
        if (activity == null || listener == null) throw new IllegalArgumentException("an activity and a listener are needed");
        this.load = new AdLoad(params);
        this.listener = listener;
    }

    public void loadAd() {
        load.load(() -> {
            view = new View("banner", new View.Owner() {
                @Override
                public void onShown(View v) {
                    if (load.isLive()) listener.onAdShow();
                }

                @Override
                public void onClosedByPlayer(View v) {
                    if (!load.isLive()) return;
                    v.destroy();
                    listener.onAdClose();
                }
            });
            listener.onAdReady(view);
        }, listener::onAdFailed);
    }

    public void destroy() {
        load.destroy();
        View v = view;
        if (v != null) v.destroy();
    }
}
