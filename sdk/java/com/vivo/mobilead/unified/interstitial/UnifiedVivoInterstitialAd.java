package com.vivo.mobilead.unified.interstitial;

import android.app.Activity;
import com.vivo.mobilead.unified.base.AdLoad;
import com.vivo.mobilead.unified.base.AdParams;
import eng.player.GamePlayer;

/** A full-screen video between scenes; closing it at any time ends it. */
public class UnifiedVivoInterstitialAd {
    private final AdLoad load;
    private final UnifiedVivoInterstitialAdListener listener;

    public UnifiedVivoInterstitialAd(Activity activity, AdParams params, UnifiedVivoInterstitialAdListener listener) {
        if (activity == null || listener == null) throw new IllegalArgumentException("an activity and a listener are needed");
        this.load = new AdLoad(params);
        this.listener = listener;
    }

    public void loadVideoAd() {
        load.load(listener::onAdReady, listener::onAdFailed);
    }

    public void showVideoAd(Activity activity) {
        if (activity == null) throw new IllegalArgumentException("showVideoAd needs an activity");
        if (!load.beginShow()) return;
        listener.onAdShow();
        GamePlayer.showFullScreenAd("interstitial", GamePlayer.interstitialSeconds(), watched -> {
            if (load.endShow()) listener.onAdClose();
        });
    }

    public void destroy() {
        load.destroy();
    }
}
