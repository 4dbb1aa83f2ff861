package com.vivo.mobilead.unified.nativead;

import android.view.View;

public class VivoNativeExpressView extends View {
    public VivoNativeExpressView(Owner owner) {
        super("native", owner);
    }
}
