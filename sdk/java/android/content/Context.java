package android.content;

/** The desktop's stand-in for the phone's context: what the ad SDK is handed. */
public class Context {
    public Context getApplicationContext() {
        return this;
    }
}
