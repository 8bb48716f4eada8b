package com.zelvaro.pavolune;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/** Hands the GL thread's surface events and frames to the game. */
final class PavoluneRenderer implements GLSurfaceView.Renderer {
    private final PavoluneGame game;

    PavoluneRenderer(PavoluneGame game) {
        this.game = game;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        game.surfaceCreated();
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        game.surfaceChanged(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        game.drawFrame();
    }
}
