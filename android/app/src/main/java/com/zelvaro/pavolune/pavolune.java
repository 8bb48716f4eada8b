package com.zelvaro.pavolune;

import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.DialogInterface;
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

    // Set on the UI thread, read by the static calls on the game's thread.
    private static volatile pavolune instance;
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

    /** What a static call does with the activity, on the UI thread. */
    private interface Work {
        void run(pavolune activity);
    }

    /**
     * Hands the work to the UI thread of the current activity; it runs only if that activity is
     * still the current one then. Returns the activity the call found (null when there is none).
     */
    private static pavolune onUi(final Work work) {
        final pavolune activity = instance;
        if (activity != null) {
            activity.runOnUiThread(new Runnable() {
                @Override
                public void run() {
                    if (instance == activity) work.run(activity);
                }
            });
        }
        return activity;
    }

    /** The exit page: this host leaves the game. */
    public static pavolune getInstance() {
        return onUi(new Work() {
            @Override
            public void run(pavolune activity) {
                activity.finish();
            }
        });
    }

    public static pavolune showMore() {
        return onUi(new Work() {
            @Override
            public void run(pavolune activity) {
                activity.more.setVisibility(View.VISIBLE);
            }
        });
    }

    public static pavolune hideMore() {
        return onUi(new Work() {
            @Override
            public void run(pavolune activity) {
                activity.more.setVisibility(View.GONE);
            }
        });
    }

    /** The start screen is showing: the home-screen popup, once per launch. */
    public static pavolune mainScreenTrue() {
        return onUi(new Work() {
            @Override
            public void run(final pavolune activity) {
                if (activity.popupShown) return;
                activity.popupShown = true;
                new AlertDialog.Builder(activity).setMessage("More games for little ones?")
                        .setPositiveButton("Show me", new DialogInterface.OnClickListener() {
                            @Override
                            public void onClick(DialogInterface dialog, int which) {
                                activity.openMoreGames();
                            }
                        })
                        .setNegativeButton("Later", null).show();
            }
        });
    }

    /** Another screen is showing: the popup is not offered there. */
    public static pavolune mainScreenFalse() {
        return instance;
    }

    /** The game's language index as text; the more-games button reads it out for accessibility. */
    public static void call_multilang(final String language) {
        onUi(new Work() {
            @Override
            public void run(pavolune activity) {
                activity.more.setContentDescription("More games (" + language + ")");
            }
        });
    }
}
