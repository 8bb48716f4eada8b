package org.pavolune.engine;

import android.app.Activity;
import android.app.AlertDialog;
import android.os.Bundle;
import android.os.Handler;
import android.os.Looper;

/**
 * The engine's activity: it hands the app's packaged assets to the engine and owns the current
 * activity for the static calls the library makes (full-screen adverts, the platform message box).
 */
public class PavoluneActivity extends Activity {
    // Set on the UI thread, read by the static calls on the game's and the host's threads.
    private static volatile PavoluneActivity current;
    private static final Handler ui = new Handler(Looper.getMainLooper());

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        PavoluneAssets.init(getApplicationContext().getAssets());
        current = this;
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    public static PavoluneActivity currentActivity() {
        return current;
    }

    /** A full-screen advert request; subclasses that carry an ad network override onInterstitialAd. */
    public static void showInterstitialAd() {
        final PavoluneActivity activity = current;
        if (activity == null) return;
        ui.post(new Runnable() {
            @Override
            public void run() {
                activity.onInterstitialAd();
            }
        });
    }

    protected void onInterstitialAd() {}

    /** The platform message box. */
    public static void showMessageBox(final String text, final String title) {
        final PavoluneActivity activity = current;
        if (activity == null) return;
        ui.post(new Runnable() {
            @Override
            public void run() {
                new AlertDialog.Builder(activity).setTitle(title).setMessage(text)
                        .setPositiveButton(android.R.string.ok, null).show();
            }
        });
    }
}
