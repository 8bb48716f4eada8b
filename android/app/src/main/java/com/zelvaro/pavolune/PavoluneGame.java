package com.zelvaro.pavolune;

/**
 * The game as its GL view drives it, on the GL thread: the surface made and sized, one frame per
 * draw, touches, the Back key, tilt readings and the app going to the background and back. It
 * uses nothing of Android, so a desktop JVM drives the library through the very same steps.
 */
public final class PavoluneGame {
    /** Touch phases, as the view reports them. */
    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    /** m/s² in one g: the game reads tilt in g. */
    public static final float STANDARD_GRAVITY = 9.80665f;

    private boolean newSurface;
    private int width;
    private int height;

    /** A GL surface and context were made: the next size launches the game or restores it. */
    public void surfaceCreated() {
        newSurface = true;
    }

    /**
     * The surface has its size. The first one after a new surface is the renderer's native init
     * (a launch, or a lost GL context made again); a later one only resizes the frame.
     */
    public void surfaceChanged(int w, int h) {
        if (newSurface) {
            newSurface = false;
            PavoluneNative.nativeInit(w, h);
        } else if (w != width || h != height) {
            PavoluneNative.nativeResize(w, h);
        }
        width = w;
        height = h;
    }

    public void drawFrame() {
        PavoluneNative.nativeRender();
    }

    /** A touch in surface pixels, origin top left. */
    public void touch(int phase, int id, float x, float y) {
        switch (phase) {
            case TOUCH_BEGAN:
                PavoluneNative.nativeTouchesBegin(id, x, y);
                break;
            case TOUCH_MOVED:
                PavoluneNative.nativeTouchesMove(id, x, y);
                break;
            case TOUCH_ENDED:
                PavoluneNative.nativeTouchesEnd(id, x, y);
                break;
            case TOUCH_CANCELLED:
                PavoluneNative.nativeTouchesCancel(id, x, y);
                break;
            default:
                break;
        }
    }

    public void back() {
        PavoluneNative.nativeKeyBack();
    }

    /** A tilt reading in the game's terms (see {@link #tiltOf}). */
    public void tilt(float[] reading) {
        PavoluneNative.nativeAccelerometer(reading[0], reading[1], reading[2]);
    }

    public void pause() {
        PavoluneNative.nativeOnPause();
    }

    public void resume() {
        PavoluneNative.nativeOnResume();
    }

    /**
     * An accelerometer event in the game's terms. The sensor gives the force that holds the
     * device up, in m/s², along the axes of the device's natural orientation; the game wants the
     * pull of gravity, in g, along the axes of the portrait screen (x to the right, y to the top).
     * quarterTurns is the display's rotation from its natural orientation (a tablet that is wide
     * by nature shows the portrait game turned by one quarter).
     */
    public static float[] tiltOf(float[] sensor, int quarterTurns) {
        float x = sensor[0];
        float y = sensor[1];
        float screenX;
        float screenY;
        switch (quarterTurns & 3) {
            case 1:
                screenX = -y;
                screenY = x;
                break;
            case 2:
                screenX = -x;
                screenY = -y;
                break;
            case 3:
                screenX = y;
                screenY = -x;
                break;
            default:
                screenX = x;
                screenY = y;
                break;
        }
        return new float[] {-screenX / STANDARD_GRAVITY, -screenY / STANDARD_GRAVITY,
                -sensor[2] / STANDARD_GRAVITY};
    }
}
