import com.zelvaro.pavolune.PavoluneBridge;
import com.zelvaro.pavolune.PavoluneNative;
import com.zelvaro.pavolune.pavolune;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * A Java host on the desktop JVM: loads libpavolune, launches the game through the renderer's
 * native init, feeds it frames, a tap and the Back key, and checks what the game asked of the
 * host, in order, from the launch through the splash to the start screen.
 *
 * Arguments: the assets folder and an empty data folder.
 */
public final class JavaHostTest {
    private static final int WIDTH = 640;
    private static final int HEIGHT = 960;
    private static int failures = 0;

    private static void frames(int n) {
        for (int i = 0; i < n; i++) PavoluneNative.nativeRender();
    }

    // A tap at a window point (320 x 480, origin bottom left) on the 640 x 960 surface.
    private static void tap(float x, float y) {
        float px = x * 2, py = (480 - y) * 2;
        PavoluneNative.nativeTouchesBegin(0, px, py);
        frames(1);
        PavoluneNative.nativeTouchesEnd(0, px, py);
        frames(1);
    }

    private static void expect(String what, List<String> expected, List<String> actual) {
        if (!expected.equals(actual)) {
            System.err.println("FAIL " + what + "\n  expected " + expected + "\n  actual   " + actual);
            failures++;
        } else {
            System.out.println("ok   " + what);
        }
    }

    private static List<String> since(int from) {
        List<String> all = pavolune.calls();
        return new ArrayList<>(all.subList(Math.min(from, all.size()), all.size()));
    }

    public static void main(String[] args) {
        if (args.length < 2) {
            System.err.println("usage: JavaHostTest ASSETS DATA");
            System.exit(2);
        }
        PavoluneNative.load();
        if (!PavoluneNative.nativeConfigure(new String[] {"--assets", args[0], "--data", args[1], "--lang", "fr"})) {
            System.err.println("FAIL the options were rejected");
            System.exit(1);
        }

        // Launch: the language goes to the host (French is 19 in the device table), then the
        // splash hides the more-games button.
        PavoluneNative.nativeInit(WIDTH, HEIGHT);
        frames(2);
        expect("launch", Arrays.asList("call_multilang 19", "hideMore"), since(0));

        // The splash's play button: the start screen shows the more-games button and the
        // home-screen popup and reports the game's language index.
        int mark = pavolune.calls().size();
        tap(398f * 320 / 768, 236f * 480 / 1024);
        frames(3);
        expect("start screen", Arrays.asList("showMore", "mainScreenTrue", "call_multilang 1"), since(mark));

        // A lost GL context: a second native init keeps the start screen, with no new launch.
        mark = pavolune.calls().size();
        PavoluneNative.nativeInit(WIDTH, HEIGHT);
        frames(70);
        expect("second native init", new ArrayList<String>(), since(mark));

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

        // The start screen still runs: its language button opens the picker (hiding the
        // more-games button), the picker's close button shows it again.
        mark = pavolune.calls().size();
        tap(200, 76);
        frames(30);
        tap(675f * 320 / 768, 850f * 480 / 1024);
        frames(2);
        expect("language picker", Arrays.asList("hideMore", "showMore"), since(mark));

        // Back first clears the closed picker; the next Back reaches the host's exit page.
        mark = pavolune.calls().size();
        PavoluneNative.nativeKeyBack();
        frames(1);
        expect("back over the closed picker", new ArrayList<String>(), since(mark));
        PavoluneNative.nativeKeyBack();
        frames(1);
        expect("back", Arrays.asList("getInstance"), since(mark));

        // Going to the background and back is quiet for the host.
        mark = pavolune.calls().size();
        PavoluneNative.nativeOnPause();
        frames(2);
        PavoluneNative.nativeOnResume();
        frames(2);
        expect("background and foreground", new ArrayList<String>(), since(mark));

        PavoluneNative.nativeEnd();
        if (failures > 0) {
            System.err.println(failures + " check(s) failed; all calls: " + pavolune.calls());
            System.exit(1);
        }
        System.out.println("all host checks passed");
    }
}
