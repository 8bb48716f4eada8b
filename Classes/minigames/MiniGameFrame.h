#pragma once
// The frame all six minigames share around their own play: the heads-up display (pause button,
// 60-tick clock, score), the pause panel (Close, Restart, Quit), the game-over panel with the
// stored high score, the hint picture, the 3-2-1-go countdown and the Back key. It is written
// once here and driven by the game's row of the frame table (MiniGameTable.h); a game class
// derives from it and adds only its play.
//
// Writing a game on this frame
// ----------------------------
// 1. Fill the game's row in MiniGameTables.cpp (it is already there for all six games; check it
//    against the game's own rules) and derive:
//        class Bubblel_Shooter : public MiniGameFrame {
//        public:
//            Bubblel_Shooter() : MiniGameFrame(kBubbleShooterFrame) {}
//            static engine::Scene* scene() { return makeMiniGameScene<Bubblel_Shooter>(); }
//            static Bubblel_Shooter* create() { return engine::createInit<Bubblel_Shooter>(); }
//            bool init() override;
//        protected:
//            void startPlay() override;
//        };
//        PAVOLUNE_REGISTER_SCENE(Bubblel_Shooter);   // in the .cpp: the picker finds it by name
// 2. init(): call initFrame() first (layer set-up, touches on, Back key off and on again after
//    1 s, the host calls, W/H/sx/sy, the table's score reset), build the play's nodes, call
//    Create_Gameover_PauseScreen() where the game's steps say (it builds the heads-up display,
//    the pause layer and the hint, and starts the hint or the countdown), and sendScreenHit()
//    where the game sends its analytics hit. Return false when an asset fails.
// 3. startPlay(): the game's own start, run by startGame() 4.0 s after the countdown began, once
//    the countdown has been moved out of the window. Schedule the play there, and the clock with
//    startClock() (at the table's interval) where the game starts it.
// 4. Score and clock: score() and ticks() are references to wherever the table keeps them (a
//    member or a shared global); addScore(n) adds and shows, showScore() / showTicks() refresh
//    the labels ("%d"). The clock (TimerMethod) counts ticks down and ends the game at 0 by the
//    table's rule; a game that ends by its own rule calls Open_Game_Complete() (it runs once).
// 5. Touch: the default handlers record touchPoint and test the pause button on the table's
//    touch phase. A game with more to do on a touch overrides the handler and calls
//    testPauseButton(touch) at the point its rules say (it pauses when the button was hit and
//    answers whether it was).
// 6. Hooks: onClockEnd() runs when the clock has ended the game, just before the game-over
//    panel (ShootTheJelly hides its jellies there). Hint_Method() is virtual for SumOn's board
//    change branch; an override calls MiniGameFrame::Hint_Method() for the common path.
// 7. state() names where the game is (hint, countdown, playing, paused, over, leaving).
// 8. The frame's tests (tests/game_minigames/FrameTest.cpp) run over every row whose scene is
//    registered, so a new game is checked against its row as soon as it is built.
// Physics games also use MiniGameWorld (Box2D at 32 points per metre, stepped at a fixed 1/60 s)
// and PhysicsSprite (a sprite bound to a body).
//
// The trace records every game over as {"ev":"game","op":"over","name":CLASS,"score":N,
// "high":N,"ticks":N}: the class name, the final score, the stored high score after the game
// and the ticks left on the clock.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "minigames/MiniGameTable.h"

class StartMini;

class MiniGameFrame : public engine::Layer {
public:
    enum class State {
        Hint,       // the hint picture waits for a tap
        Countdown,  // 3-2-1-go; play starts 4.0 s after it began
        Playing,
        Paused,     // the pause panel is open
        Over,       // the game-over panel is open
        Leaving,    // Restart, Quit or Back was chosen; the scene is on its way out
    };

    // Item tags of the pause panel.
    static constexpr int kTagClose = 2222;
    static constexpr int kTagRestart = 2223;
    static constexpr int kTagQuit = 2224;
    // The z-order of the heads-up display, the pause layer and the hint, and of the countdown.
    static constexpr int kFrameZ = 50;
    static constexpr int kCountdownZ = 10000000;
    static constexpr float kCountdownSeconds = 4.0f;
    static constexpr int kClockTicks = 60;

    // --- the frame's methods ---
    // Builds the heads-up display, the pause layer and the hint menu, then shows the hint when
    // the game's help key is true, or runs Hint_Method at once. False when an asset fails.
    bool Create_Gameover_PauseScreen();
    // The hint's callback: the countdown at z 10000000, startGame 4.0 s later, the help key
    // stored false, the hint menu hidden and disabled.
    virtual void Hint_Method();
    // Moves the countdown out of the window, then runs the game's startPlay().
    void startGame(float dt);
    // One clock tick.
    void TimerMethod(float dt);
    void Open_Pause_Screen();
    void Close_Pause_Screen();
    // The pause panel's items, by tag (2222 Close, 2223 Restart, 2224 Quit; the backdrop none).
    void PauseGameMethods(engine::Ref* sender);
    // The game-over panel; runs once, later calls do nothing.
    void Open_Game_Complete();
    void set_key_pad_enable(float dt);
    void keyBackClicked() override;

    // --- default touch handling: record the point, test the pause button on the table's phase ---
    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    // --- for the games ---
    // While playing: when the pause button's bounding box holds the touch point (in this layer's
    // space), plays the button sound (per table), pauses the game as the table says and opens
    // the pause panel; returns whether it did.
    bool testPauseButton(engine::Touch* touch);
    bool pauseButtonContains(const engine::Vec2& layerPoint) const;
    // Schedules TimerMethod at the table's interval (again: restarts its phase); stops it.
    void startClock();
    void stopClock();
    int& score();
    int& ticks();
    void addScore(int points);
    void showScore();
    void showTicks();
    // The game's screen hit (the table's analytics name).
    void sendScreenHit();

    const MiniGameTable& frameTable() const { return table_; }
    State state() const { return state_; }

    // Window size and natural scales, read when the scene is created.
    engine::Size winSize;
    float sx = 0, sy = 0;
    engine::Vec2 touchPoint;

    // The countdown, once Hint_Method made it.
    StartMini* countdown = nullptr;
    // Heads-up display.
    engine::Sprite* topPanel = nullptr;
    engine::Sprite* pauseButton = nullptr;
    engine::Sprite* clockPanel = nullptr;
    engine::LabelBMFont* ticksLabel = nullptr;
    engine::Sprite* scorePanel = nullptr;
    engine::LabelTTF* scoreHeading = nullptr;
    engine::LabelBMFont* scoreLabel = nullptr;
    // Pause layer.
    engine::Layer* pauseLayer = nullptr;
    engine::MenuItemImage* pauseBackdrop = nullptr;
    engine::Sprite* pauseBox = nullptr;
    engine::MenuItemImage* closeItem = nullptr;
    engine::MenuItemImage* restartItem = nullptr;
    engine::MenuItemImage* quitItem = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::Menu* restartMenu = nullptr;
    engine::Menu* quitMenu = nullptr;
    engine::Sprite* highScoreBox = nullptr;
    engine::Sprite* yourScoreBox = nullptr;
    engine::LabelBMFont* highScoreLabel = nullptr;
    engine::LabelBMFont* yourScoreLabel = nullptr;
    // Hint.
    engine::Menu* hintMenu = nullptr;
    engine::MenuItemImage* hintItem = nullptr;
    engine::Sprite* hintPicture = nullptr;

protected:
    explicit MiniGameFrame(const MiniGameTable& table) : table_(table) {}

    // The creation duties every game does first. False when the layer cannot be set up.
    bool initFrame();
    // The game's own start (see the contract above).
    virtual void startPlay() = 0;
    // Runs when the clock has ended the game, before the game-over panel.
    virtual void onClockEnd() {}
    void setState(State state) { state_ = state; }

private:
    bool createHud();
    bool createPauseLayer();
    bool createHintMenu();
    engine::MenuItemImage* addPauseItem(const char* image, int tag, engine::Vec2 designPos, engine::Menu*& menu);
    engine::Sprite* addScoreBox(engine::Vec2 designPos, engine::LabelBMFont*& label);
    void pauseGame();
    void resumeGame();
    void pauseChildren();
    void resumeChildren();
    void endByClock();
    void addGameOverLabel(const char* key, engine::Vec2 designPos);
    void restart();
    void quit();
    void resetSharedGlobals();
    void storeHelpKey(bool value);
    void traceGameOver(int highScore);

    const MiniGameTable& table_;
    State state_ = State::Hint;
    int score_ = 0;
    int ticks_ = kClockTicks;
    int ticksAtEnd_ = -1;  // the ticks left when the clock ended the game (before any reset)
};

// scene() of a minigame class: a scene holding the game layer as its only child, or null when
// the layer cannot be made.
template <class GameT>
engine::Scene* makeMiniGameScene() {
    GameT* layer = GameT::create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}
