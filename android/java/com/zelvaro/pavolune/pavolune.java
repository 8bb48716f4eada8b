package com.zelvaro.pavolune;

import android.os.Bundle;

import org.pavolune.engine.PavoluneActivity;

import java.util.Locale;

/**
 * The host activity. The game calls its static methods for the cross-promotion button, the
 * home-screen popup, the exit page and the report of its language.
 */
public class pavolune extends PavoluneActivity {
    static {
        PavoluneNative.load();
    }

    private static pavolune instance;
    private PavoluneGLView view;
    private boolean moreShown;
    private boolean onMainScreen;
    private String gameLanguage = "";

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        instance = this;
        PavoluneNative.nativeConfigure(new String[] {"--data", getFilesDir().getAbsolutePath()});
        PavoluneNative.nativeSetDeviceLanguage(Locale.getDefault().getLanguage());
        view = new PavoluneGLView(this);
        setContentView(view);
    }

    @Override
    protected void onPause() {
        view.pauseGame();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.resumeGame();
    }

    @Override
    protected void onDestroy() {
        if (instance == this) instance = null;
        super.onDestroy();
    }

    /** The exit page: this host simply leaves the game. */
    public static pavolune getInstance() {
        final pavolune activity = instance;
        if (activity != null) {
            activity.runOnUiThread(new Runnable() {
                @Override
                public void run() {
                    activity.finish();
                }
            });
        }
        return activity;
    }

    public static pavolune showMore() {
        if (instance != null) instance.moreShown = true;
        return instance;
    }

    public static pavolune hideMore() {
        if (instance != null) instance.moreShown = false;
        return instance;
    }

    public static pavolune mainScreenTrue() {
        if (instance != null) instance.onMainScreen = true;
        return instance;
    }

    public static pavolune mainScreenFalse() {
        if (instance != null) instance.onMainScreen = false;
        return instance;
    }

    public static void call_multilang(String language) {
        if (instance != null) instance.gameLanguage = language;
    }
}
