package testhost;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

// A stand-in for the host activity: static methods that record how the library called them.
public class Host {
    static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    public static Host showMore() {
        calls.add("showMore@" + Thread.currentThread().getName());
        return new Host();
    }

    public static void hideMore() {
        calls.add("hideMore");
    }

    public static void call_multilang(String language) {
        calls.add("call_multilang:" + language);
    }

    public static void showMessageBox(String text, String title) {
        calls.add("box:" + text + "|" + title);
    }

    public static void fails() {
        calls.add("fails");
        throw new IllegalStateException("the host failed");
    }

    // Makes the library's host calls; returns "" or what went wrong on the native side.
    static native String run(String mode);

    static boolean check(String what, List<String> expected) {
        List<String> got;
        synchronized (calls) {
            got = new ArrayList<>(calls);
            calls.clear();
        }
        if (got.equals(expected)) return true;
        System.out.println(what + ": expected " + expected + " but the host saw " + got);
        return false;
    }

    public static void main(String[] args) {
        System.load(args[0]);
        boolean ok = true;

        String problem = run("main");
        if (!problem.isEmpty()) {
            System.out.println("main thread: " + problem);
            ok = false;
        }
        ok &= check("main thread", List.of("showMore@main", "hideMore", "call_multilang:3",
                "call_multilang:h\u00e9llo \u2713", "box:AdColony ad Available|AdColony ad Available", "fails",
                "hideMore"));

        problem = run("thread");
        if (!problem.isEmpty()) {
            System.out.println("native thread: " + problem);
            ok = false;
        }
        List<String> fromThread;
        synchronized (calls) {
            fromThread = new ArrayList<>(calls);
        }
        if (fromThread.size() != 2 || fromThread.get(0).equals("showMore@main")
                || !fromThread.get(0).startsWith("showMore@")) {
            System.out.println("native thread: the call did not come from the native thread: " + fromThread);
            ok = false;
        }
        calls.clear();

        System.out.println(ok ? "host bridge: all calls arrived" : "host bridge: FAILED");
        System.exit(ok ? 0 : 1);
    }
}
