// The minigame frame's flow: hint, countdown, clock, pause panel, game over and the Back key.
#include "minigames/MiniGameFrame.h"

#include "bridges/demoClass.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/services/UserDefault.h"
#include "minigames/StartMini.h"
#include "shell/Globals.h"
#include "shell/KivMultiLanguageString.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivSound.h"

using namespace engine;

namespace {

constexpr char kButtonSound[] = "Button_Sound_5.mp3";
constexpr char kPanelSound[] = "pop up_2.mp3";
constexpr float kParked = 100000;
constexpr float kRestartFade = 0.5f;
constexpr float kPanelPop = 0.5f;

}  // namespace

// --- score and clock ---

int& MiniGameFrame::score() {
    // Returns a reference, so callers write straight to the store the table names; Member leaves
    // the switch and uses score_.
    switch (table_.score) {
    case MiniGameScoreStore::CurrentLevelScore: return Current_Level_Score;
    case MiniGameScoreStore::VarScore: return var_score;
    case MiniGameScoreStore::Member: break;
    }
    return score_;
}

int& MiniGameFrame::ticks() { return table_.ticks == MiniGameTicksStore::VarTimer ? var_timer : ticks_; }

void MiniGameFrame::addScore(int points) {
    score() += points;
    showScore();
}

void MiniGameFrame::showScore() {
    // The label is null until the heads-up display is built; a score changed earlier is kept but
    // not drawn.
    if (scoreLabel) scoreLabel->setString(std::to_string(score()));
}

void MiniGameFrame::showTicks() {
    if (ticksLabel) ticksLabel->setString(std::to_string(ticks()));
}

void MiniGameFrame::startClock() { schedule(schedule_selector(MiniGameFrame::TimerMethod), table_.clockInterval); }

void MiniGameFrame::stopClock() { unschedule(schedule_selector(MiniGameFrame::TimerMethod)); }

void MiniGameFrame::TimerMethod(float) {
    // Counting down comes before the test, so a clock starting at 60 ends the game on its 60th
    // tick, with 0 already shown.
    ticks() -= 1;
    showTicks();
    if (ticks() <= 0) endByClock();
}

void MiniGameFrame::endByClock() {
    // Saved before the optional reset to 60, so the trace can still report the ticks really left.
    ticksAtEnd_ = ticks();
    if (table_.clockEndResetsTicks) ticks() = kClockTicks;
    pauseSchedulerAndActions();
    if (table_.clockEnd == MiniGameClockEnd::StopEverything) {
        // The children are paused as well, and dropping the layer's selectors means that a later
        // resume would not bring the clock or the update back.
        pauseChildren();
        unscheduleAllSelectors();  // the per-frame update included
    }
    // Runs while the state is not yet Over, so a game can still tidy its play before the panel
    // appears.
    onClockEnd();
    Open_Game_Complete();
}

// --- hint and countdown ---

void MiniGameFrame::Hint_Method() {
    // A second tap finds the state already changed and cannot start another countdown.
    if (state_ != State::Hint) return;
    countdown = StartMini::create();
    if (countdown) addChild(countdown, kCountdownZ);
    // Scheduled even if the countdown could not be made, so play still begins after the same wait.
    scheduleOnce(schedule_selector(MiniGameFrame::startGame), kCountdownSeconds);
    KivSound::playEffect(kButtonSound);
    // With the key false, a restarted game skips the hint and goes straight to the countdown;
    // leaving by Quit or Back stores true again.
    storeHelpKey(false);
    hintMenu->setEnabled(false);
    hintMenu->setVisible(false);
    state_ = State::Countdown;
}

void MiniGameFrame::startGame(float) {
    // The countdown is moved away but stays a child of the layer, so the pointer remains usable.
    if (countdown) countdown->setPosition(kParked, kParked);
    state_ = State::Playing;
    startPlay();
}

// --- touches and pause ---

void MiniGameFrame::touchBegan(Touch* touch) {
    touchPoint = touch->getLocation();
    if (table_.pauseTouch == MiniGamePauseTouch::Began) testPauseButton(touch);
}

void MiniGameFrame::touchMoved(Touch* touch) { touchPoint = touch->getLocation(); }

void MiniGameFrame::touchEnded(Touch* touch) {
    touchPoint = touch->getLocation();
    if (table_.pauseTouch == MiniGamePauseTouch::Ended) testPauseButton(touch);
}

void MiniGameFrame::touchCancelled(Touch* touch) { touchPoint = touch->getLocation(); }

bool MiniGameFrame::pauseButtonContains(const Vec2& layerPoint) const {
    return pauseButton && pauseButton->boundingBox().containsPoint(layerPoint);
}

bool MiniGameFrame::testPauseButton(Touch* touch) {
    // Only a running game can be paused, so taps during the hint, the countdown or an open panel
    // fall through. The touch is converted because the button's box is in layer space.
    if (state_ != State::Playing || !pauseButtonContains(convertToNodeSpace(touch->getLocation()))) return false;
    if (table_.pauseSound) KivSound::playEffect(kButtonSound);
    pauseGame();
    Open_Pause_Screen();
    return true;
}

void MiniGameFrame::pauseChildren() {
    // Loops over a copy of the child list, so a change to the list during the calls cannot break
    // the iteration. Only direct children are visited.
    for (Node* child : std::vector<Node*>(getChildren())) child->pauseSchedulerAndActions();
}

void MiniGameFrame::resumeChildren() {
    for (Node* child : std::vector<Node*>(getChildren())) child->resumeSchedulerAndActions();
}

void MiniGameFrame::pauseGame() {
    // The scope widens in steps: Nothing leaves the play running, the middle choice stops this
    // layer, and LayerAndChildren stops its children too. resumeGame must mirror each choice made
    // here.
    if (table_.pauseScope != MiniGamePauseScope::Nothing) pauseSchedulerAndActions();
    if (table_.pauseScope == MiniGamePauseScope::LayerAndChildren) pauseChildren();
    if (table_.pauseTurnsTiltOff) setAccelerometerEnabled(false);
}

void MiniGameFrame::resumeGame() {
    if (table_.pauseTurnsTiltOff) setAccelerometerEnabled(true);
    if (table_.pauseScope != MiniGamePauseScope::Nothing) resumeSchedulerAndActions();
    if (table_.pauseScope == MiniGamePauseScope::LayerAndChildren) resumeChildren();
    // Pairs with the stopClock in Open_Pause_Screen. The clock is scheduled afresh, so the first
    // tick after a pause takes a whole interval.
    if (table_.pauseUnschedulesClock) startClock();
}

void MiniGameFrame::Open_Pause_Screen() {
    pauseLayer->setVisible(true);
    pauseLayer->setTouchEnabled(true);
    for (Node* node : {static_cast<Node*>(pauseBox), static_cast<Node*>(closeItem), static_cast<Node*>(restartItem),
                       static_cast<Node*>(quitItem)}) {
        // Each item springs from 80 % to its natural size: with sx = 0.5 it grows from 0.4 to 0.5.
        // Setting the start scale here lets the panel pop again at every opening.
        node->setScaleX(sx * 0.8f);
        node->setScaleY(sy * 0.8f);
        node->runAction(EaseBounceOut::create(ScaleTo::create(kPanelPop, sx, sy)));
    }
    KivSound::playEffect(kPanelSound);
    if (table_.pauseUnschedulesClock) stopClock();
    state_ = State::Paused;
}

void MiniGameFrame::Close_Pause_Screen() {
    pauseLayer->setTouchEnabled(false);
    pauseLayer->setVisible(false);
    resumeGame();
    // Back to Playing, without which the pause button would ignore the next touch.
    state_ = State::Playing;
}

void MiniGameFrame::PauseGameMethods(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    // Once a way out is chosen, further taps during the transition are ignored, so the scene is
    // not replaced or popped twice.
    if (!item || state_ == State::Leaving) return;
    switch (item->getTag()) {
    case kTagClose:
        KivSound::playEffect(kButtonSound);
        Close_Pause_Screen();
        break;
    case kTagRestart: restart(); break;
    case kTagQuit: quit(); break;
    default: break;  // the backdrop only keeps taps from the game
    }
}

// --- leaving ---

void MiniGameFrame::storeHelpKey(bool value) {
    UserDefault& store = UserDefault::instance();
    store.setBoolForKey(table_.helpKey, value);
    // Flushed at once, so the choice does not wait for some later write.
    store.flush();
}

void MiniGameFrame::resetSharedGlobals() {
    // Covers only these two globals; a game scoring in Current_Level_Score gets no reset from
    // here.
    var_timer = kClockTicks;
    var_score = 0;
}

void MiniGameFrame::restart() {
    if (table_.restartTurnsTiltOn) setAccelerometerEnabled(true);
    if (table_.restartClearsKey) {
        UserDefault::instance().setBoolForKey(table_.restartClearsKey, false);
        UserDefault::instance().flush();
    }
    // Done before the new scene is made, since the new game may read these globals while it is
    // being built.
    if (table_.leaveResetsSharedGlobals) resetSharedGlobals();
    KivSound::playEffect(kButtonSound);
    Scene* fresh = platform::createScene(table_.sceneName);
    if (!fresh) {
        log("minigame: %s cannot be made again; Restart does nothing", table_.sceneName);
        return;
    }
    // Set only once the new scene exists; after a failed creation the state is unchanged and the
    // panel still answers taps.
    state_ = State::Leaving;
    Director::instance().replaceScene(TransitionFade::create(kRestartFade, fresh));
}

void MiniGameFrame::quit() {
    if (table_.quitAdvert) demoClass::ShowFullScreenAd();
    // The next visit shows the hint again, unlike a restart.
    storeHelpKey(true);
    KivSound::playEffect(kButtonSound);
    if (table_.leaveResetsSharedGlobals) resetSharedGlobals();
    state_ = State::Leaving;
    Director::instance().popScene();
}

void MiniGameFrame::set_key_pad_enable(float) { setKeypadEnabled(true); }

void MiniGameFrame::keyBackClicked() {
    // A second Back before the pop has taken effect would pop the scene under the game as well.
    if (state_ == State::Leaving) return;
    state_ = State::Leaving;
    // The table picks whether sounds stop before or after the pop; a value matching neither test
    // leaves them alone.
    if (table_.backEffects == MiniGameBackEffects::BeforePop) KivSound::stopAllEffects();
    storeHelpKey(true);
    if (table_.backAdvert) demoClass::ShowFullScreenAd();
    if (table_.leaveResetsSharedGlobals) resetSharedGlobals();
    Director::instance().popScene();
    if (table_.backEffects == MiniGameBackEffects::AfterPop) KivSound::stopAllEffects();
    demoClass::callGetInstanceOnly();
}

// --- game over ---

void MiniGameFrame::addGameOverLabel(const char* key, Vec2 designPos) {
    LabelTTF* label = LabelTTF::create(KivMultiLanguageString(key), "Cars", 50);
    // A label that cannot be made is skipped, and the panel opens without it.
    if (!label) return;
    label->setColor(colors::Black);
    label->setPosition(metrics::designPoint(designPos.x, designPos.y));
    metrics::applyNaturalScale(label);
    pauseLayer->addChild(label);
}

void MiniGameFrame::Open_Game_Complete() {
    // Two endings can meet (a fall whose panel is due while the clock runs out): one panel.
    if (state_ == State::Over || state_ == State::Leaving) return;
    // Claimed before any other work, so a second ending that arrives later returns at the guard
    // above.
    state_ = State::Over;
    if (table_.gameOverSound) KivSound::playEffect(table_.gameOverSound);
    if (table_.gameOverTurnsTiltOff) setAccelerometerEnabled(false);
    if (table_.gameOverPausesChildren) pauseChildren();
    // The game-over panel reuses the pause layer: the score boxes are shown, Restart and Close are
    // hidden and disabled, and Quit is left as the way out.
    pauseLayer->setVisible(true);
    pauseLayer->setTouchEnabled(true);

    UserDefault& store = UserDefault::instance();
    // Only a strictly better score is written. With 40 stored, a 46 replaces it and both labels
    // show 46; a 30 leaves the high score at 40.
    if (store.getIntegerForKey(table_.highScoreKey) < score()) {
        store.setIntegerForKey(table_.highScoreKey, score());
        store.flush();
    }
    const int high = store.getIntegerForKey(table_.highScoreKey);
    highScoreLabel->setString(std::to_string(high));
    yourScoreLabel->setString(std::to_string(score()));

    highScoreBox->setVisible(true);
    yourScoreBox->setVisible(true);
    for (Menu* menu : {restartMenu, closeMenu}) {
        menu->setVisible(false);
        menu->setEnabled(false);
    }
    quitMenu->setPositionY(metrics::designPoint(0, 350).y);
    addGameOverLabel("High Score", {384, 560});
    addGameOverLabel("your score", {384, 715});
    KivSound::playEffect(kPanelSound);
    traceGameOver(high);
}

void MiniGameFrame::traceGameOver(int highScore) {
    // ticksAtEnd_ stays -1 unless the clock ended the game. A fall with 12 ticks left records 12,
    // while running out of time records 0 even if the counter has been reset to 60.
    trace::emit({{"ev", "game"}, {"op", "over"}, {"name", table_.sceneName}, {"score", score()},
                 {"high", highScore}, {"ticks", ticksAtEnd_ >= 0 ? ticksAtEnd_ : ticks()}});
}
