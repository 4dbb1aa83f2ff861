package com.vivo.unionsdk.open;

import android.app.Activity;
import android.content.Context;
import eng.player.GamePlayer;

public final class VivoUnionSDK {
    private static volatile boolean privacyAgreed;

    private VivoUnionSDK() {}

    public static void onPrivacyAgreed(Context context) {
        if (context == null) throw new IllegalArgumentException("onPrivacyAgreed needs a context");
        privacyAgreed = true;
    }

    public static boolean isPrivacyAgreed() {
        return privacyAgreed;
    }

    /** Asks the player to confirm leaving; the answer arrives on the UI thread. */
    public static void exit(Activity activity, VivoExitCallback callback) {
        if (activity == null || callback == null) throw new IllegalArgumentException("exit needs an activity and a callback");
        GamePlayer.showExitDialog(confirmed -> activity.runOnUiThread(() -> {
            if (confirmed) callback.onExitConfirm();
            else callback.onExitCancel();
        }));
    }
}
