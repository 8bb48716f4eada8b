package org.pavolune.engine;

import com.zelvaro.pavolune.HostRecorder;

/** The engine activity's static methods, recording the calls. */
public class PavoluneActivity {
    public static void showInterstitialAd() {
        HostRecorder.record("showInterstitialAd");
    }

    public static void showMessageBox(String text, String title) {
        HostRecorder.record("messageBox " + text + " / " + title);
    }
}
