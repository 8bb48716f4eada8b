import com.zelvaro.pavolune.PavoluneBridge;
import com.zelvaro.pavolune.PavoluneGame;
import com.zelvaro.pavolune.PavoluneNative;
import com.zelvaro.pavolune.pavolune;

import org.pavolune.engine.PavoluneAssets;
import org.pavolune.engine.PavoluneAudio;

import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * A Java host on the desktop JVM: loads libpavolune and drives it through the host's own game
 * driver (PavoluneGame) as the GL view would, with the desktop implementations of the engine's
 * host classes: the assets come from PavoluneAssets (nothing is read from disk by the library),
 * the sound goes to PavoluneAudio, whose device plays only when this test asks. It checks what
 * the game asked of the host, in order, and what the host's sound output heard, from the launch
 * through the splash to the start screen and its life cycle.
 *
 * Arguments: the assets folder, an empty data folder and an empty folder for the test's sounds.
 */
public final class JavaHostTest {
    private static final int SAMPLE_RATE = 44100;
    // The music stand-in: one period of a rising ramp, the right channel the left one negated.
    private static final int PERIOD = 441;

    private static final PavoluneGame game = new PavoluneGame();
    private static float scale = 2;  // surface pixels per window point
    private static int failures = 0;

    private static short rampLeft(int frame) {
        return (short) (2000 + 40 * (frame % PERIOD));
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) game.drawFrame();
    }

    // A tap at a window point (320 x 480, origin bottom left) on the surface.
    private static void tap(float x, float y) {
        float px = x * scale, py = (480 - y) * scale;
        game.touch(PavoluneGame.TOUCH_BEGAN, 0, px, py);
        frames(1);
        game.touch(PavoluneGame.TOUCH_ENDED, 0, px, py);
        frames(1);
    }

    private static void check(String what, boolean ok, String detail) {
        if (ok) {
            System.out.println("ok   " + what);
        } else {
            System.err.println("FAIL " + what + ": " + detail);
            failures++;
        }
    }

    private static void expect(String what, List<String> expected, List<String> actual) {
        check(what, expected.equals(actual), "\n  expected " + expected + "\n  actual   " + actual);
    }

    private static List<String> since(int from) {
        List<String> all = pavolune.calls();
        return new ArrayList<String>(all.subList(Math.min(from, all.size()), all.size()));
    }

    // A 16-bit PCM WAV file of interleaved stereo frames.
    private static void writeWav(File file, short[] samples) throws IOException {
        ByteBuffer b = ByteBuffer.allocate(44 + samples.length * 2).order(ByteOrder.LITTLE_ENDIAN);
        b.put("RIFF".getBytes("US-ASCII")).putInt(36 + samples.length * 2).put("WAVE".getBytes("US-ASCII"));
        b.put("fmt ".getBytes("US-ASCII")).putInt(16).putShort((short) 1).putShort((short) 2);
        b.putInt(SAMPLE_RATE).putInt(SAMPLE_RATE * 4).putShort((short) 4).putShort((short) 16);
        b.put("data".getBytes("US-ASCII")).putInt(samples.length * 2);
        for (short s : samples) b.putShort(s);
        Files.write(file.toPath(), b.array());
    }

    /**
     * The test's sounds, laid over the game's: the music is the ramp and every other sound is
     * silent, so the music alone reaches the sink. The decoder knows a file by its content, so a
     * WAV stands in under the game's file names.
     */
    private static void writeSounds(File assets, File overlay) throws IOException {
        short[] ramp = new short[PERIOD * 2];
        for (int f = 0; f < PERIOD; f++) {
            ramp[2 * f] = rampLeft(f);
            ramp[2 * f + 1] = (short) -rampLeft(f);
        }
        short[] silence = new short[2 * 441];
        String[] names = assets.list();
        if (names == null) throw new IOException("no assets in " + assets);
        for (String name : names) {
            if (!name.matches(".*\\.(mp3|m4a|wav|ogg)")) continue;
            writeWav(new File(overlay, name), name.equals("BG.mp3") ? ramp : silence);
        }
    }

    /**
     * Checks that `heard` is the ramp from frame `start` of the music on, at one gain on both
     * channels; returns the gain (0 when the first frame is silent).
     */
    private static double checkRamp(String what, short[] heard, int start) {
        double gain = heard[0] / (double) rampLeft(start);
        boolean ok = gain > 0 && gain <= 1;
        String detail = "gain " + gain;
        for (int f = 0; ok && f < heard.length / 2; f++) {
            long want = Math.round(gain * rampLeft(start + f));
            if (Math.abs(heard[2 * f] - want) > 1 || Math.abs(heard[2 * f + 1] + want) > 1) {
                ok = false;
                detail = "frame " + f + " is (" + heard[2 * f] + ", " + heard[2 * f + 1] + "), not (" + want + ", "
                        + -want + ") at gain " + gain;
            }
        }
        check(what, ok, detail);
        return gain;
    }

    private static boolean silent(short[] heard) {
        for (short s : heard) {
            if (s != 0) return false;
        }
        return true;
    }

    // What the desktop's accelerometer events become: the pull of gravity in g, portrait axes.
    private static void checkTilt() {
        final float g = PavoluneGame.STANDARD_GRAVITY;
        final float half = g / 2;
        Object[][] cases = {
            // situation, sensor (m/s², natural axes), quarter turns of the display, game reading
            {"flat on a table", new float[] {0, 0, g}, 0, new float[] {0, 0, -1}},
            {"held upright", new float[] {0, g, 0}, 0, new float[] {0, -1, 0}},
            {"right edge lowered by 30 degrees", new float[] {-half, 0, g * 0.866f}, 0,
                    new float[] {0.5f, 0, -0.866f}},
            {"a wide tablet held upright, turned one way", new float[] {g, 0, 0}, 1, new float[] {0, -1, 0}},
            {"a wide tablet held upright, turned the other way", new float[] {-g, 0, 0}, 3, new float[] {0, -1, 0}},
            {"a wide tablet, right edge lowered", new float[] {0, half, 0}, 1, new float[] {0.5f, 0, 0}},
            {"upside down", new float[] {0, -g, 0}, 2, new float[] {0, -1, 0}},
        };
        for (Object[] c : cases) {
            float[] got = PavoluneGame.tiltOf((float[]) c[1], (Integer) c[2]);
            float[] want = (float[]) c[3];
            boolean ok = true;
            for (int i = 0; i < 3; i++) ok &= Math.abs(got[i] - want[i]) < 1e-3;
            check("tilt: " + c[0], ok, Arrays.toString(got) + " instead of " + Arrays.toString(want));
        }
    }

    public static void main(String[] args) throws IOException {
        if (args.length < 3) {
            System.err.println("usage: JavaHostTest ASSETS DATA SOUNDS");
            System.exit(2);
        }
        File assets = new File(args[0]);
        File sounds = new File(args[2]);
        writeSounds(assets, sounds);
        PavoluneAssets.useFolders(sounds, assets);
        checkTilt();

        PavoluneNative.load();
        if (!PavoluneNative.nativeConfigure(new String[] {"--data", args[1], "--lang", "fr"})) {
            System.err.println("FAIL the options were rejected");
            System.exit(1);
        }

        // Launch: the language goes to the host (French is 19 in the device table), then the
        // splash hides the more-games button. Its pictures come from the host's assets.
        game.surfaceCreated();
        game.surfaceChanged(640, 960);
        frames(2);
        expect("launch", Arrays.asList("call_multilang 19", "hideMore"), since(0));
        List<String> read = PavoluneAssets.reads();
        check("the splash's pictures are read through the host",
                read.contains("splash_zelvaro_portarit.png") && read.contains("play_portrait.png"), "read " + read);
        check("the splash is quiet", silent(PavoluneAudio.play(4410)), "the host heard sound");

        // The splash's play button: the start screen shows the more-games button and the
        // home-screen popup and reports the game's language index; the music starts.
        int mark = pavolune.calls().size();
        tap(398f * 320 / 768, 236f * 480 / 1024);
        frames(3);
        expect("start screen", Arrays.asList("showMore", "mainScreenTrue", "call_multilang 1"), since(mark));
        check("the host's sound output is open at 44100 Hz, stereo",
                PavoluneAudio.isOpen() && PavoluneAudio.sampleRate() == SAMPLE_RATE && PavoluneAudio.channels() == 2,
                "open " + PavoluneAudio.isOpen() + ", " + PavoluneAudio.sampleRate() + " Hz, "
                        + PavoluneAudio.channels() + " channels");
        // The music sounds from the first frame the device plays, loops without a gap and is
        // read from the host's assets.
        int played = 3 * PERIOD + 100;
        double gain = checkRamp("the music reaches the host's sound output", PavoluneAudio.play(played), 0);
        check("the music is read through the host", PavoluneAssets.reads().contains("BG.mp3"), "not read");

        // A lost GL context: a new surface keeps the start screen, with no new launch, and the
        // music goes on.
        mark = pavolune.calls().size();
        game.surfaceCreated();
        game.surfaceChanged(640, 960);
        frames(70);
        expect("second native init", new ArrayList<String>(), since(mark));
        checkRamp("the music goes on after the new context", PavoluneAudio.play(PERIOD), played);
        played += PERIOD;

        // An activity made again configures again: the running game keeps its services, so even
        // options it would refuse change nothing.
        check("a second configuration leaves the running game alone",
                PavoluneNative.nativeConfigure(new String[] {"--no-such-option"}), "the options were parsed");

        // The host's callbacks: garbage is harmless, the rewarded-video ones show a message box.
        mark = pavolune.calls().size();
        PavoluneBridge.ScaleMyView("not a number");
        PavoluneBridge.ScaleMyView(null);
        PavoluneBridge.CPPNativeCallHandler("{\"unterminated\": [");
        PavoluneBridge.CPPNativeCallHandler(null);
        PavoluneBridge.isAdColonyAdAvailable();
        PavoluneBridge.AdColonyVideoShown();
        expect("host callbacks",
                Arrays.asList("messageBox AdColony ad Available / AdColony ad Available",
                        "messageBox AdColony Video Compelte / AdColony Video Compelte"),
                since(mark));

        // The surface takes another size (a resized window): the start screen still runs at the
        // new scale. Its language button opens the picker (hiding the more-games button), the
        // picker's close button shows it again.
        game.surfaceChanged(480, 720);
        scale = 1.5f;
        mark = pavolune.calls().size();
        tap(200, 76);
        frames(30);
        tap(675f * 320 / 768, 850f * 480 / 1024);
        frames(2);
        expect("language picker on the resized surface", Arrays.asList("hideMore", "showMore"), since(mark));

        // Back first clears the closed picker; the next Back reaches the host's exit page.
        mark = pavolune.calls().size();
        game.back();
        frames(1);
        expect("back over the closed picker", new ArrayList<String>(), since(mark));
        game.back();
        frames(1);
        expect("back", Arrays.asList("getInstance"), since(mark));

        // Going to the background pauses the host's sound output and silences the mix; coming
        // back resumes the music where it stopped. Both are quiet for the host's static calls.
        mark = pavolune.calls().size();
        game.pause();
        frames(2);
        check("the background pauses the host's sound output", PavoluneAudio.isPaused(), "still playing");
        check("the background is quiet", silent(PavoluneAudio.play(2000)), "the host heard sound");
        game.resume();
        frames(2);
        check("the foreground resumes the host's sound output", !PavoluneAudio.isPaused(), "still paused");
        double resumed = checkRamp("the music resumes where it stopped", PavoluneAudio.play(PERIOD), played);
        check("the music keeps its volume", Math.abs(resumed - gain) < 1e-9, resumed + " instead of " + gain);
        expect("background and foreground", new ArrayList<String>(), since(mark));

        PavoluneNative.nativeEnd();
        check("the end closes the host's sound output", !PavoluneAudio.isOpen(), "still open");
        if (failures > 0) {
            System.err.println(failures + " check(s) failed; all calls: " + pavolune.calls());
            System.exit(1);
        }
        System.out.println("all host checks passed");
    }
}
