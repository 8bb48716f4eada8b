package com.zelvaro.pavolune;

/**
 * The host's callbacks into the game. They may be called from any host thread.
 */
public final class PavoluneBridge {
    private PavoluneBridge() {}

    /** The view scale as decimal text. */
    public static native void ScaleMyView(String scale);

    /** A rewarded video became available. */
    public static native void isAdColonyAdAvailable();

    /** A rewarded video was shown. */
    public static native void AdColonyVideoShown();

    /** A JSON message for the message-bridge kit. */
    public static native void CPPNativeCallHandler(String message);
}
