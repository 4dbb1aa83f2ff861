package com.vivo.mobilead.manager;

import com.vivo.mobilead.unified.base.VivoAdError;

public interface VInitCallback {
    void suceess();

    void failed(VivoAdError error);
}
