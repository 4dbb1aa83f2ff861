package com.vivo.mobilead.unified.nativead;

import android.app.Activity;
import android.view.View;
import com.vivo.mobilead.unified.base.AdLoad;
import com.vivo.mobilead.unified.base.AdParams;

/** A native advertisement: a card view the host places; the player closes it. */
public class UnifiedVivoNativeExpressAd {
    private final AdLoad load;
    private final UnifiedVivoNativeExpressAdListener listener;

    public UnifiedVivoNativeExpressAd(Activity activity, AdParams params, UnifiedVivoNativeExpressAdListener listener) {
        if (activity == null || listener == null) throw new IllegalArgumentException("an activity and a listener are needed");
        this.load = new AdLoad(params);
        this.listener = listener;
    }

    public void loadAd() {
        load.load(() -> listener.onAdReady(new VivoNativeExpressView(new View.Owner() {
            @Override
            public void onShown(View v) {
                listener.onAdShow((VivoNativeExpressView) v);
            }

            @Override
            public void onClosedByPlayer(View v) {
                listener.onAdClose((VivoNativeExpressView) v);
            }
        })), listener::onAdFailed);
    }

    public void destroy() {
        load.destroy();
    }
}
