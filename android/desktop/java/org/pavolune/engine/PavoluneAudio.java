package org.pavolune.engine;

/**
 * The engine's sound output for a desktop JVM host: the same static methods as on Android, with
 * a device that plays only when its caller asks (play), so a test hears exactly what the engine
 * mixed, frame by frame.
 */
public final class PavoluneAudio {
    private static boolean open;
    private static boolean paused;
    private static int sampleRate;
    private static int channels;

    private PavoluneAudio() {}

    /** Mixes the next frames (16-bit, interleaved) into the buffer; returns the frames written. */
    static native int nativeFill(short[] buffer, int frames);

    public static synchronized boolean open(int rate, int channelCount) {
        open = true;
        paused = false;
        sampleRate = rate;
        channels = channelCount;
        return true;
    }

    public static synchronized void setPaused(boolean pause) {
        paused = pause;
    }

    public static synchronized void close() {
        open = false;
        paused = false;
    }

    /**
     * The device plays the next frames now: what the engine mixes, or silence (without asking
     * the engine) while the output is closed or paused.
     */
    public static synchronized short[] play(int frames) {
        short[] out = new short[frames * Math.max(channels, 1)];
        if (open && !paused) {
            int got = nativeFill(out, frames);
            if (got != frames) throw new IllegalStateException("the engine mixed " + got + " of " + frames + " frames");
        }
        return out;
    }

    public static synchronized boolean isOpen() {
        return open;
    }

    public static synchronized boolean isPaused() {
        return paused;
    }

    public static synchronized int sampleRate() {
        return sampleRate;
    }

    public static synchronized int channels() {
        return channels;
    }
}
