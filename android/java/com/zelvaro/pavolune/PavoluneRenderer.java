package com.zelvaro.pavolune;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/** Drives the game on the GL thread: native init when the surface is made, one frame per draw. */
final class PavoluneRenderer implements GLSurfaceView.Renderer {
    private int width;
    private int height;
    private boolean created;

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        created = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int w, int h) {
        width = w;
        height = h;
        if (created) {
            // The first surface launches the game; a later one follows a lost GL context.
            PavoluneNative.nativeInit(width, height);
            created = false;
        }
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        PavoluneNative.nativeRender();
    }
}
