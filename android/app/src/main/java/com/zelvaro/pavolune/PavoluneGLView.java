package com.zelvaro.pavolune;

import android.content.Context;
import android.hardware.Sensor;
import android.hardware.SensorEvent;
import android.hardware.SensorEventListener;
import android.hardware.SensorManager;
import android.opengl.GLSurfaceView;
import android.view.Display;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.WindowManager;

/**
 * The GL view: a GLES2 surface whose touches, Back key and tilt go to the game on the GL thread.
 * The accelerometer is read only while the app is in the foreground.
 */
final class PavoluneGLView extends GLSurfaceView implements SensorEventListener {
    private final PavoluneGame game = new PavoluneGame();
    private final SensorManager sensors;
    private final Sensor accelerometer;
    private final Display display;

    PavoluneGLView(Context context) {
        super(context);
        setEGLContextClientVersion(2);
        setPreserveEGLContextOnPause(true);
        setRenderer(new PavoluneRenderer(game));
        setFocusableInTouchMode(true);
        sensors = (SensorManager) context.getSystemService(Context.SENSOR_SERVICE);
        accelerometer = sensors == null ? null : sensors.getDefaultSensor(Sensor.TYPE_ACCELEROMETER);
        display = ((WindowManager) context.getSystemService(Context.WINDOW_SERVICE)).getDefaultDisplay();
    }

    private static int phaseOf(int action) {
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                return PavoluneGame.TOUCH_BEGAN;
            case MotionEvent.ACTION_MOVE:
                return PavoluneGame.TOUCH_MOVED;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                return PavoluneGame.TOUCH_ENDED;
            case MotionEvent.ACTION_CANCEL:
                return PavoluneGame.TOUCH_CANCELLED;
            default:
                return -1;
        }
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int phase = phaseOf(event.getActionMasked());
        if (phase < 0) return true;
        final int index = event.getActionIndex();
        final int id = event.getPointerId(index);
        final float x = event.getX(index);
        final float y = event.getY(index);
        queueEvent(new Runnable() {
            @Override
            public void run() {
                game.touch(phase, id, x, y);
            }
        });
        return true;
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
        queueEvent(new Runnable() {
            @Override
            public void run() {
                game.back();
            }
        });
        return true;
    }

    @Override
    public void onSensorChanged(SensorEvent event) {
        final float[] reading = PavoluneGame.tiltOf(event.values, display.getRotation());
        queueEvent(new Runnable() {
            @Override
            public void run() {
                game.tilt(reading);
            }
        });
    }

    @Override
    public void onAccuracyChanged(Sensor sensor, int accuracy) {}

    void pauseGame() {
        if (accelerometer != null) sensors.unregisterListener(this);
        queueEvent(new Runnable() {
            @Override
            public void run() {
                game.pause();
            }
        });
        onPause();
    }

    void resumeGame() {
        onResume();
        queueEvent(new Runnable() {
            @Override
            public void run() {
                game.resume();
            }
        });
        if (accelerometer != null) sensors.registerListener(this, accelerometer, SensorManager.SENSOR_DELAY_GAME);
    }
}
