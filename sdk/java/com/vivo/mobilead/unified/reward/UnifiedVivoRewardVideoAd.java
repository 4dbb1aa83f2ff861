package com.vivo.mobilead.unified.reward;

import android.app.Activity;
import android.content.Context;
import com.vivo.mobilead.unified.base.AdLoad;
import com.vivo.mobilead.unified.base.AdParams;
import eng.player.GamePlayer;

/**
 * A rewarded video: loaded ahead, shown full screen with a countdown. The
 * reward is verified only when the player watched to the end; the close
 * comes after it, as on the phone.
 */
public class UnifiedVivoRewardVideoAd {
    private final AdLoad load;
    private final UnifiedVivoRewardVideoAdListener listener;

    public UnifiedVivoRewardVideoAd(Context context, AdParams params, UnifiedVivoRewardVideoAdListener listener) {
        if (context == null || listener == null) throw new IllegalArgumentException("a context and a listener are needed");
        this.load = new AdLoad(params);
        this.listener = listener;
    }

    public void loadAd() {
        load.load(listener::onAdReady, listener::onAdFailed);
    }

    public void showAd(Activity activity) {
        if (activity == null) throw new IllegalArgumentException("showAd needs an activity");
        if (!load.beginShow()) return;
        listener.onAdShow();
        GamePlayer.showFullScreenAd("reward", GamePlayer.videoSeconds(), watched -> {
            if (!load.endShow()) return;
            if (watched) listener.onRewardVerify();
            listener.onAdClose();
        });
    }

    public void destroy() {
        load.destroy();
    }
}
