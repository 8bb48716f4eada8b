package com.zelvaro.pavolune;

import java.util.ArrayList;
import java.util.List;

/** The host activity's static methods, recording every call the game makes. */
public class pavolune {
    private static final pavolune instance = new pavolune();
    private static final List<String> calls = new ArrayList<>();

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    static synchronized void record(String call) {
        calls.add(call);
    }

    public static pavolune getInstance() {
        record("getInstance");
        return instance;
    }

    public static pavolune showMore() {
        record("showMore");
        return instance;
    }

    public static pavolune hideMore() {
        record("hideMore");
        return instance;
    }

    public static pavolune mainScreenTrue() {
        record("mainScreenTrue");
        return instance;
    }

    public static pavolune mainScreenFalse() {
        record("mainScreenFalse");
        return instance;
    }

    public static void call_multilang(String language) {
        record("call_multilang " + language);
    }
}
