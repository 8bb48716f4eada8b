package org.pavolune.engine;

import android.content.res.AssetManager;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;

/**
 * The engine's assets: the files under assets/ in the APK, by plain name, read through the
 * app's AssetManager. The engine calls these from any of its threads.
 */
public final class PavoluneAssets {
    private static volatile AssetManager assets;

    private PavoluneAssets() {}

    /** Called when the activity is made, before the game starts. */
    public static void init(AssetManager manager) {
        assets = manager;
    }

    public static boolean exists(String name) {
        AssetManager manager = assets;
        if (manager == null) return false;
        try {
            manager.open(name, AssetManager.ACCESS_STREAMING).close();
            return true;
        } catch (IOException e) {
            return false;
        }
    }

    /** The whole file, or null when it is not in the package. */
    public static byte[] read(String name) {
        AssetManager manager = assets;
        if (manager == null) return null;
        try {
            InputStream in = manager.open(name, AssetManager.ACCESS_BUFFER);
            try {
                // An asset's stream knows what is left of it.
                ByteArrayOutputStream out = new ByteArrayOutputStream(Math.max(in.available(), 256));
                byte[] chunk = new byte[65536];
                int n;
                while ((n = in.read(chunk)) > 0) out.write(chunk, 0, n);
                return out.toByteArray();
            } finally {
                in.close();
            }
        } catch (IOException e) {
            return null;
        }
    }
}
