package com.zelvaro.pavolune;

import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.view.Gravity;
import android.view.View;
import android.widget.Button;
import android.widget.FrameLayout;

import org.pavolune.engine.PavoluneActivity;

import java.util.Locale;

/**
 * The host activity. The game calls its static methods, on its GL thread, for the
 * cross-promotion ("more games") button, the home-screen popup, the exit page and the report of
 * its language; each one hands its work to the UI thread.
 */
public class pavolune extends PavoluneActivity {
    static {
        PavoluneNative.load();
    }

    private static final String MORE_GAMES = "market://search?q=pub:Zelvaro";

    private static pavolune instance;
    private PavoluneGLView view;
    private Button more;
    private boolean popupShown;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        instance = this;
        PavoluneNative.nativeConfigure(new String[] {"--data", getFilesDir().getAbsolutePath()});
        PavoluneNative.nativeSetDeviceLanguage(Locale.getDefault().getLanguage());

        FrameLayout root = new FrameLayout(this);
        view = new PavoluneGLView(this);
        root.addView(view);
        more = new Button(this);
        more.setText("More games");
        more.setVisibility(View.GONE);
        more.setOnClickListener(new View.OnClickListener() {
            @Override
            public void onClick(View v) {
                openMoreGames();
            }
        });
        root.addView(more, new FrameLayout.LayoutParams(FrameLayout.LayoutParams.WRAP_CONTENT,
                FrameLayout.LayoutParams.WRAP_CONTENT, Gravity.TOP | Gravity.END));
        setContentView(root);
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

    private void openMoreGames() {
        try {
            startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(MORE_GAMES)));
        } catch (ActivityNotFoundException e) {
            // No store on this device: the button simply does nothing.
        }
    }

    private static void onUi(final Runnable work) {
        final pavolune activity = instance;
        if (activity != null) activity.runOnUiThread(work);
    }

    /** The exit page: this host leaves the game. */
    public static pavolune getInstance() {
        onUi(new Runnable() {
            @Override
            public void run() {
                if (instance != null) instance.finish();
            }
        });
        return instance;
    }

    public static pavolune showMore() {
        onUi(new Runnable() {
            @Override
            public void run() {
                if (instance != null) instance.more.setVisibility(View.VISIBLE);
            }
        });
        return instance;
    }

    public static pavolune hideMore() {
        onUi(new Runnable() {
            @Override
            public void run() {
                if (instance != null) instance.more.setVisibility(View.GONE);
            }
        });
        return instance;
    }

    /** The start screen is showing: the home-screen popup, once per launch. */
    public static pavolune mainScreenTrue() {
        onUi(new Runnable() {
            @Override
            public void run() {
                final pavolune activity = instance;
                if (activity == null || activity.popupShown) return;
                activity.popupShown = true;
                new AlertDialog.Builder(activity).setMessage("More games for little ones?")
                        .setPositiveButton("Show me", (dialog, which) -> activity.openMoreGames())
                        .setNegativeButton("Later", null).show();
            }
        });
        return instance;
    }

    /** Another screen is showing: the popup is not offered there. */
    public static pavolune mainScreenFalse() {
        return instance;
    }

    /** The game's language index as text; the more-games button reads it out for accessibility. */
    public static void call_multilang(final String language) {
        onUi(new Runnable() {
            @Override
            public void run() {
                if (instance != null) instance.more.setContentDescription("More games (" + language + ")");
            }
        });
    }
}
