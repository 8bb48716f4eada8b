package com.zelvaro.pavolune;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.KeyEvent;
import android.view.MotionEvent;

/** The GL view: a GLES2 surface whose touches and Back key go to the game's GL thread. */
final class PavoluneGLView extends GLSurfaceView {
    PavoluneGLView(Context context) {
        super(context);
        setEGLContextClientVersion(2);
        setPreserveEGLContextOnPause(true);
        setRenderer(new PavoluneRenderer());
        setFocusableInTouchMode(true);
    }

    @Override
    public boolean onTouchEvent(final MotionEvent event) {
        final int id = event.getPointerId(event.getActionIndex());
        final float x = event.getX(event.getActionIndex());
        final float y = event.getY(event.getActionIndex());
        final int action = event.getActionMasked();
        queueEvent(() -> {
            switch (action) {
                case MotionEvent.ACTION_DOWN:
                case MotionEvent.ACTION_POINTER_DOWN:
                    PavoluneNative.nativeTouchesBegin(id, x, y);
                    break;
                case MotionEvent.ACTION_MOVE:
                    PavoluneNative.nativeTouchesMove(id, x, y);
                    break;
                case MotionEvent.ACTION_UP:
                case MotionEvent.ACTION_POINTER_UP:
                    PavoluneNative.nativeTouchesEnd(id, x, y);
                    break;
                case MotionEvent.ACTION_CANCEL:
                    PavoluneNative.nativeTouchesCancel(id, x, y);
                    break;
                default:
                    break;
            }
        });
        return true;
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) {
            queueEvent(PavoluneNative::nativeKeyBack);
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }

    void pauseGame() {
        queueEvent(PavoluneNative::nativeOnPause);
        onPause();
    }

    void resumeGame() {
        onResume();
        queueEvent(PavoluneNative::nativeOnResume);
    }
}
