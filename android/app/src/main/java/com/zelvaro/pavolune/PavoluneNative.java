package com.zelvaro.pavolune;

/**
 * The native methods of the game library that the host calls: options and the device language
 * when the activity is made, then (through {@link PavoluneGame}) the renderer's native init, one
 * frame, input and the app's lifecycle, on the GL thread.
 * This class uses nothing of Android, so a desktop JVM can drive the library through it too.
 */
public final class PavoluneNative {
    private PavoluneNative() {}

    /** Loads libpavolune (JNI_OnLoad registers the VM with the engine). */
    public static void load() {
        System.loadLibrary("pavolune");
    }

    /** Options in the command line's words, e.g. {"--data", dir, "--lang", "fr"}. */
    public static native boolean nativeConfigure(String[] args);

    /** The device language, two letters. */
    public static native void nativeSetDeviceLanguage(String code);

    /** Each time the GL surface is created, with its size in pixels. */
    public static native void nativeInit(int width, int height);

    /** The surface took another size without being made again (a resized window). */
    public static native void nativeResize(int width, int height);

    /** Runs one frame (1/60 s of game time). */
    public static native void nativeRender();

    /** Touches in surface pixels, origin top left. */
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);

    /** The device Back key. */
    public static native void nativeKeyBack();

    /** Accelerometer reading in g (x to the right, y to the top of the device). */
    public static native void nativeAccelerometer(float x, float y, float z);

    /** The app goes to the background / returns. */
    public static native void nativeOnPause();
    public static native void nativeOnResume();

    /** The host is closing: the scenes end and the settings are saved. */
    public static native void nativeEnd();
}
