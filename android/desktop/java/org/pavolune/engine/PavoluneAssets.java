package org.pavolune.engine;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;

/**
 * The engine's assets for a desktop JVM host: the same static methods as on Android, reading
 * plain files from folders instead of the app package. The first folder that has a file wins,
 * so a host can lay files of its own over the game's.
 */
public final class PavoluneAssets {
    private static volatile File[] folders = new File[0];
    private static final List<String> reads = new ArrayList<String>();

    private PavoluneAssets() {}

    public static void useFolders(File... searched) {
        folders = searched.clone();
    }

    private static File find(String name) {
        for (File folder : folders) {
            File file = new File(folder, name);
            if (file.isFile()) return file;
        }
        return null;
    }

    public static boolean exists(String name) {
        return find(name) != null;
    }

    /** The whole file, or null when no folder has it. */
    public static byte[] read(String name) {
        File file = find(name);
        if (file == null) return null;
        try {
            byte[] data = Files.readAllBytes(file.toPath());
            synchronized (reads) {
                reads.add(name);
            }
            return data;
        } catch (IOException e) {
            return null;
        }
    }

    /** The names read so far, in order. */
    public static List<String> reads() {
        synchronized (reads) {
            return new ArrayList<String>(reads);
        }
    }
}
