package com.vivo.mobilead.unified.nativead;

import com.vivo.mobilead.unified.base.VivoAdError;

public interface UnifiedVivoNativeExpressAdListener {
    void onAdReady(VivoNativeExpressView view);

    void onAdFailed(VivoAdError error);

    void onAdClick(VivoNativeExpressView view);

    void onAdShow(VivoNativeExpressView view);

    void onAdClose(VivoNativeExpressView view);
}
