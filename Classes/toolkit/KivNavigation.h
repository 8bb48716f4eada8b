#pragma once
// Scene switches through the director.

namespace engine {
class Scene;
}

class KivNavigation {
public:
    // The transition kinds a switch may ask for, by number.
    enum class Transition {
        Fade = 0,  // through black
        FadeWhite = 1,
        CrossFade = 2,
        FadeTR = 3,  // tiles shrinking away towards the top-right
        FadeBL = 4,
        FadeUp = 5,
        FadeDown = 6,
        FlipX = 7,
        FlipY = 8,
        FlipAngular = 9,
        ZoomFlipX = 10,
        ZoomFlipY = 11,
        ZoomFlipAngular = 12,
        JumpZoom = 13,
        RotoZoom = 14,
        ShrinkGrow = 15,
        MoveInL = 16,
        MoveInR = 17,
        MoveInT = 18,
        MoveInB = 19,
        SlideInL = 20,
        SlideInR = 21,
        SlideInT = 22,
        SlideInB = 23,
        SplitCols = 24,
        SplitRows = 25,
        TurnOffTiles = 26,
        PageTurn = 27,
        ProgressRadialCCW = 28,
        ProgressRadialCW = 29,
        ProgressHorizontal = 30,
        ProgressVertical = 31,
        ProgressInOut = 32,
        ProgressOutIn = 33,
    };
    static constexpr int kTransitionCount = 34;

    // Replaces the running scene at the next switch step, with no transition.
    static void presentView(engine::Scene* scene);
    // Replaces it through a transition of `duration` seconds. A kind outside the list logs and
    // replaces the scene with no transition.
    static void presentView(engine::Scene* scene, Transition kind, float duration);

    static void pushView(engine::Scene* scene);
    static void popView();
    static void popToRootView();
    static void endDirector();
    static void pauseDirector();
    static void resumeDirector();
};
