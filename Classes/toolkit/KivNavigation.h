#pragma once
// Scene switches through the director.

namespace engine {
class Scene;
}

class KivNavigation {
public:
    // The transition kinds a switch may ask for. The engine draws each of them as its fade
    // through black, over the given duration.
    enum class Transition {
        Fade, FadeWhite, CrossFade, FadeTR, FadeBL, FadeUp, FadeDown,
        FlipX, FlipY, FlipAngular, ZoomFlipX, ZoomFlipY, ZoomFlipAngular,
        JumpZoom, RotoZoom, ShrinkGrow,
        MoveInL, MoveInR, MoveInT, MoveInB,
        SlideInL, SlideInR, SlideInT, SlideInB,
        SplitCols, SplitRows, TurnOffTiles, PageTurn,
        ProgressRadialCCW, ProgressRadialCW, ProgressHorizontal, ProgressVertical,
        ProgressInOut, ProgressOutIn,
    };
    static constexpr int kTransitionCount = 34;

    // Replaces the running scene at the next switch step, with no transition.
    static void presentView(engine::Scene* scene);
    // Replaces it through a transition of `duration` seconds.
    static void presentView(engine::Scene* scene, Transition kind, float duration);

    static void pushView(engine::Scene* scene);
    static void popView();
    static void popToRootView();
    static void endDirector();
    static void pauseDirector();
    static void resumeDirector();
};
