package org.pavolune.engine;

import android.media.AudioAttributes;
import android.media.AudioFormat;
import android.media.AudioTrack;
import android.os.Process;

/**
 * The engine's sound output: an AudioTrack in streaming mode, fed block by block by a thread of
 * its own that asks the engine's mixer for each block. The engine opens, pauses and closes it on
 * the game thread.
 */
public final class PavoluneAudio {
    private static final int BLOCK_FRAMES = 1024;
    private static Feeder feeder;  // guarded by the class

    private PavoluneAudio() {}

    /** Mixes the next frames (16-bit, interleaved) into the buffer; returns the frames written. */
    static native int nativeFill(short[] buffer, int frames);

    /** Starts playing the engine's mix; false when the device has no such output. */
    public static synchronized boolean open(int sampleRate, int channels) {
        close();
        int mask = channels == 1 ? AudioFormat.CHANNEL_OUT_MONO : AudioFormat.CHANNEL_OUT_STEREO;
        int minimum = AudioTrack.getMinBufferSize(sampleRate, mask, AudioFormat.ENCODING_PCM_16BIT);
        if (minimum <= 0) return false;
        AudioTrack track;
        try {
            track = new AudioTrack.Builder()
                    .setAudioAttributes(new AudioAttributes.Builder()
                            .setUsage(AudioAttributes.USAGE_GAME)
                            .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                            .build())
                    .setAudioFormat(new AudioFormat.Builder()
                            .setSampleRate(sampleRate)
                            .setChannelMask(mask)
                            .setEncoding(AudioFormat.ENCODING_PCM_16BIT)
                            .build())
                    // Two blocks at least, so one plays while the next is mixed.
                    .setBufferSizeInBytes(Math.max(minimum, 2 * BLOCK_FRAMES * channels * 2))
                    .setTransferMode(AudioTrack.MODE_STREAM)
                    .build();
        } catch (UnsupportedOperationException e) {
            return false;
        }
        if (track.getState() != AudioTrack.STATE_INITIALIZED) {
            track.release();
            return false;
        }
        track.play();
        feeder = new Feeder(track, sampleRate, channels);
        feeder.start();
        return true;
    }

    /** The app leaves (true) or returns (false): the track stops and resumes where it was. */
    public static synchronized void setPaused(boolean paused) {
        if (feeder != null) feeder.setPaused(paused);
    }

    /** Stops the sound; once this returns the mixer is not asked again. */
    public static synchronized void close() {
        if (feeder == null) return;
        feeder.finish();
        feeder = null;
    }

    private static final class Feeder extends Thread {
        private final AudioTrack track;
        private final short[] block;
        private final int channels;
        private final long blockMillis;
        private boolean paused;    // guarded by this
        private boolean finished;  // guarded by this

        Feeder(AudioTrack track, int sampleRate, int channels) {
            super("PavoluneAudio");
            this.track = track;
            this.channels = channels;
            this.blockMillis = Math.max(1, BLOCK_FRAMES * 1000L / sampleRate);
            this.block = new short[BLOCK_FRAMES * channels];
        }

        /** Waits while paused; false once finished. */
        private synchronized boolean awaitPlaying() {
            while (paused && !finished) {
                try {
                    wait();
                } catch (InterruptedException e) {
                    return false;
                }
            }
            return !finished;
        }

        @Override
        public void run() {
            Process.setThreadPriority(Process.THREAD_PRIORITY_AUDIO);
            while (awaitPlaying()) {
                int samples = nativeFill(block, BLOCK_FRAMES) * channels;
                // A blocking write returns early when the track is paused or stopped; the rest of
                // the block is dropped (the mixer is silent then).
                int written = 0;
                while (written < samples) {
                    int n = track.write(block, written, samples - written);
                    if (n < 0) {
                        // The output is gone (its audio server died): the mix keeps its time
                        // without being heard, so sounds still end when they should.
                        pauseFor(blockMillis);
                        break;
                    }
                    if (n == 0) break;
                    written += n;
                }
            }
        }

        private synchronized void pauseFor(long millis) {
            if (finished) return;
            try {
                wait(millis);
            } catch (InterruptedException e) {
                finished = true;
            }
        }

        void setPaused(boolean pause) {
            synchronized (this) {
                paused = pause;
                notifyAll();
            }
            if (pause) {
                track.pause();
            } else {
                track.play();
            }
        }

        void finish() {
            synchronized (this) {
                finished = true;
                notifyAll();
            }
            track.pause();  // ends a write that waits for room
            boolean interrupted = false;
            while (isAlive()) {
                try {
                    join();
                } catch (InterruptedException e) {
                    interrupted = true;
                }
            }
            track.flush();
            track.release();
            if (interrupted) Thread.currentThread().interrupt();
        }
    }
}
