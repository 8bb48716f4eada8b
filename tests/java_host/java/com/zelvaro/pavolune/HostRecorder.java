package com.zelvaro.pavolune;

/** Lets the engine activity's recorder share the host's list of calls. */
public final class HostRecorder {
    private HostRecorder() {}

    public static void record(String call) {
        pavolune.record(call);
    }
}
