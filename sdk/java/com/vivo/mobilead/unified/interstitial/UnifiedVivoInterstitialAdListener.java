package com.vivo.mobilead.unified.interstitial;

import com.vivo.mobilead.unified.base.VivoAdError;

public interface UnifiedVivoInterstitialAdListener {
    void onAdReady();

    void onAdFailed(VivoAdError error);

    void onAdClick();

    void onAdShow();

    void onAdClose();
}
