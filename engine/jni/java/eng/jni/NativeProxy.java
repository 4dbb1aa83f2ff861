package eng.jni;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * Implements any Java interface for the game: each call of an interface
 * method is forwarded to native code as (handle, method name, arguments and
 * their texts). The native side drops calls of a released proxy. Interface methods that
 * return a value get that type's zero (the game's listeners return nothing).
 */
public final class NativeProxy implements InvocationHandler {
    private volatile long handle;

    private NativeProxy(long handle) {
        this.handle = handle;
    }

    public static Object create(Class<?> iface, long handle) {
        return Proxy.newProxyInstance(iface.getClassLoader(), new Class<?>[] {iface}, new NativeProxy(handle));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals": return proxy == args[0];
                case "hashCode": return System.identityHashCode(proxy);
                default: return "NativeProxy@" + Integer.toHexString(System.identityHashCode(proxy));
            }
        }
        long h = handle;
        if (h != 0) {
            Object[] values = args == null ? new Object[0] : args;
            String[] texts = new String[values.length];
            for (int i = 0; i < values.length; i++) texts[i] = values[i] == null ? "" : String.valueOf(values[i]);
            forward(h, method.getName(), values, texts);
        }
        return zeroOf(method.getReturnType());
    }

    private static Object zeroOf(Class<?> type) {
        if (type == boolean.class) return Boolean.FALSE;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == float.class) return 0f;
        if (type == double.class) return 0d;
        if (type == short.class) return (short) 0;
        if (type == byte.class) return (byte) 0;
        if (type == char.class) return (char) 0;
        return null;
    }

    private static native void forward(long handle, String method, Object[] args, String[] texts);
}
