package android.app;

import android.content.Context;

/** The desktop's stand-in for the running application. */
public class Application extends Context {
}
