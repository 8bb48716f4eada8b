// Keeping the character alive: breathing, random looks, the neutral face, the moods and the eyes
// and face that follow the finger. Everything moves a rig part relative to its rest position.
#include <cstdio>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "phases/PhaseScene.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivImage.h"

using namespace engine;

namespace {
// Scales a height given for a 1024-unit screen: 10 becomes 20 on a window 2048 high.
float designHeight(float h) { return metrics::win().height * h / 1024.0f; }

// These helpers accept null because a phase's rig may lack some parts.
void stop(Node* n) {
    if (n) n->stopAllActions();
}
void run(Node* n, Action* a) {
    if (n) n->runAction(a);
}
void setNatural(Node* n) {
    if (n) metrics::applyNaturalScale(n);
}
}  // namespace

std::vector<Layer*> PhaseScene::rigLayers() const {
    std::vector<Layer*> layers;
    for (Layer* l : {bodyLayer, featureLayer, headLayer, frontLayer, handLayer}) {
        if (l) layers.push_back(l);
    }
    return layers;
}

// Moods move a single ear: the one-piece ear if there is one, otherwise the left. Lists returned
// here hold no nulls, which earsTo relies on.
std::vector<Sprite*> PhaseScene::moodEars() const {
    if (ear) return {ear};
    if (earL) return {earL};
    return {};
}

std::vector<Sprite*> PhaseScene::lookEars() const {
    if (expr_.bothEarsInLooksAndHappy) return allEars();
    return moodEars();
}

std::vector<Sprite*> PhaseScene::allEars() const {
    std::vector<Sprite*> ears;
    for (Sprite* e : {ear, earL, earR}) {
        if (e) ears.push_back(e);
    }
    return ears;
}

Sprite* PhaseScene::followEar() const { return ear ? ear : earL; }

void PhaseScene::whitesToNatural(Vec2 offset) {
    for (Sprite* white : {whitePartL, whitePartR}) {
        if (!white) continue;
        white->stopAllActions();
        white->runAction(ScaleTo::create(0.1f, metrics::naturalX(), metrics::naturalY()));
        // The position jumps at once while the scale eases over 0.1 seconds. Counting from the
        // rest position keeps offsets of successive moods from adding up.
        white->setPosition(restOf(white) + offset);
    }
}

void PhaseScene::lidsAtRest() {
    for (Sprite* lid : {eyeLidL, eyeLidR}) {
        if (!lid) continue;
        // This also ends the endless blink loop that startBlinking put on the lid.
        lid->stopAllActions();
        lid->setPosition(restOf(lid));
    }
}

void PhaseScene::eyeballsAt(Vec2 offset, float scale, bool stopFirst) {
    for (Sprite* eye : {eyeballL, eyeballR}) {
        if (!eye) continue;
        // Without the stop, a move still running on the eye goes on and can override the position
        // set below.
        if (stopFirst) eye->stopAllActions();
        eye->setScale(scale);
        eye->setPosition(restOf(eye) + offset);
    }
}

void PhaseScene::lipsAtRest(Vec2 offset) {
    if (!lips) return;
    lips->stopAllActions();
    // Undoes the flip and the scale an earlier expression may have left, such as the smaller lips
    // of HappyExpression.
    lips->setFlipX(false);
    setNatural(lips);
    lips->setPosition(restOf(lips) + offset);
}

void PhaseScene::earsTo(const std::vector<Sprite*>& ears, Vec2 offset) {
    for (Sprite* e : ears) {
        e->stopAllActions();
        e->runAction(EaseBackInOut::create(MoveTo::create(0.2f, restOf(e) + offset)));
    }
}

void PhaseScene::browsJumpTo(Vec2 offset, float duration, float height, int jumps) {
    for (Sprite* brow : {eyebrowL, eyebrowR}) {
        if (brow) brow->runAction(JumpTo::create(duration, restOf(brow) + offset, designHeight(height), jumps));
    }
}

void PhaseScene::settleNose(Vec2 offset, bool stopFirst) {
    if (!nose) return;
    if (stopFirst) nose->stopAllActions();
    nose->runAction(MoveTo::create(0.1f, restOf(nose) + offset));
}

// Also the way to set a still picture: a list with one image plays as a single frame.
void PhaseScene::showFrames(Sprite* sprite, const std::vector<std::string>& images, float delay) {
    if (!sprite) return;
    Animation* animation = Animation::create({}, delay);
    for (const std::string& image : images) animation->addSpriteFrameWithFileName(image);
    sprite->runAction(Animate::create(animation));
}

void PhaseScene::showLids(const std::vector<int>& frames, float delay) {
    std::vector<std::string> left, right;
    for (int f : frames) {
        left.push_back(partImage("eye_ani_L_" + std::to_string(f) + ".png"));
        right.push_back(partImage("eye_ani_R_" + std::to_string(f) + ".png"));
    }
    showFrames(eyeLidL, left, delay);
    showFrames(eyeLidR, right, delay);
}

void PhaseScene::setEyebrows(const std::string& left, const std::string& right) {
    KivImage::imageChange(eyebrowL, left);
    KivImage::imageChange(eyebrowR, right);
}

void PhaseScene::scheduleNormalExpression(float delay) {
    // A later mood restarts the wait: the neutral face comes `delay` seconds after the latest one.
    unschedule(schedule_selector(PhaseScene::NormalExpression));
    scheduleOnce(schedule_selector(PhaseScene::NormalExpression), delay);
}

void PhaseScene::startExpressions() {
    // An interval of 0 or less means that breathing isn't scheduled here.
    if (expr_.breathingAtCreation > 0) {
        schedule(schedule_selector(PhaseScene::Character_Breathing), expr_.breathingAtCreation);
    }
    if (expr_.randomLooksAtCreation) schedule(schedule_selector(PhaseScene::RandomExpression), 5.0f);
}

void PhaseScene::Character_Breathing(float) {
    for (Layer* layer : rigLayers()) {
        // A breath takes 2 seconds and ends at the absolute point (0, 0), the rest of every layer
        // made by addRigLayer. A layer that isn't stopped midway therefore comes home by itself.
        layer->runAction(Sequence::create({MoveTo::create(1.0f, off(0, 3)), MoveTo::create(1.0f, Vec2(0, 0))}));
    }
}

void PhaseScene::RandomExpression(float) {
    // Breathing and looks both move these layers, so breathing is unscheduled and the layers are
    // put back before a look starts. fun_faceRotateStop schedules breathing again.
    unschedule(schedule_selector(PhaseScene::Character_Breathing));
    stop(whitePartL);
    stop(whitePartR);
    for (Layer* layer : {bodyLayer, featureLayer, headLayer}) {
        if (!layer) continue;
        layer->stopAllActions();
        layer->setPosition(restOf(layer));
    }
    // Drawn before the setting is tested, so the random sequence moves on even when no look
    // follows.
    const uint32_t r = random::next();
    if (!expr_.lookStepActive) return;
    if (r % 2 == 1) {
        LeftEyeExpression();
    } else {
        RightEyeExpression();
    }
}

void PhaseScene::LeftEyeExpression() { look(true); }
void PhaseScene::RightEyeExpression() { look(false); }

// Both looks share one course with different offsets, and the right one also shrinks the eyeballs
// to 0.9. Head and features shift while they tilt, left by 2 and then -2 degrees, right by -3 and
// then 3.
void PhaseScene::look(bool left) {
    const float nx = metrics::naturalX();
    const float ny = metrics::naturalY();
    const float avg = metrics::average();
    const Vec2 layerOffset = left ? off(0, 2) : off(0, 5);
    const float turnOut = left ? 2.0f : -3.0f;
    const float turnIn = left ? -2.0f : 3.0f;

    for (Layer* layer : {featureLayer, headLayer}) {
        if (!layer) continue;
        layer->runAction(EaseBackIn::create(MoveTo::create(0.5f, restOf(layer) + layerOffset)));
        // The tilt isn't undone here: the layers stay at turnIn until NormalExpression sets their
        // rotation to 0.
        layer->runAction(Sequence::create({EaseBackOut::create(RotateTo::create(0.5f, turnOut)),
                                           EaseBackIn::create(RotateTo::create(0.5f, turnIn))}));
    }
    stop(face);
    run(face, ScaleTo::create(0.2f, nx, 1.05f * ny));
    if (bodyLayer) {
        // A hop with no travel, followed by its reverse, leaves the body where it started after 1
        // second.
        JumpBy* jump = JumpBy::create(0.5f, Vec2(0, 0), designHeight(2), 1);
        bodyLayer->runAction(Sequence::create({jump, jump->reverse()}));
    }
    stop(hair);
    if (hair) hair->runAction(MoveTo::create(0.2f, restOf(hair) + (left ? Vec2(0, 0) : off(0, 2))));
    earsTo(lookEars(), off(0, 2));
    whitesToNatural(left ? off(0, 2) : off(0, -2));
    lidsAtRest();
    if (lips) {
        lipsAtRest(left ? Vec2(0, 0) : off(0, -2));
        const uint32_t n = random::next();
        // Two of three remainders choose lips_11: 7 % 3 is 1 and gives lips_11, while 9 % 3 is 0
        // and gives lips_5.
        showFrames(lips, {partImage(n % 3 != 0 ? "lips_11.png" : "lips_5.png")}, 0.1f);
    }
    showLids({1}, 0.1f);
    for (Sprite* eye : {eyeballL, eyeballR}) {
        if (!eye) continue;
        eye->stopAllActions();
        eye->setScale(left ? avg : 0.9f * avg);
    }
    setEyebrows(partImage("eyebrow_L_6.png"), partImage("eyebrow_R_6.png"));
    browsJumpTo(left ? Vec2(0, 0) : off(0, -5), 0.3f, 2, 2);
    if (left) {
        // For a missing eyeball restOf finds no entry and returns the origin, and run then drops
        // the move.
        run(eyeballL, MoveTo::create(0.1f, restOf(eyeballL) + off(-5, 3)));
        run(eyeballR, MoveTo::create(0.1f, restOf(eyeballR) + off(-5, 3)));
    } else {
        run(eyeballL, MoveTo::create(0.1f, restOf(eyeballL) + off(5, 4)));
        run(eyeballR, MoveTo::create(0.1f, restOf(eyeballR) + off(5, 3)));
    }
    // One second matches the two half-second tilts, so the neutral face comes as they end.
    scheduleNormalExpression(1.0f);
}

// Brings every part that looks and moods move back to rest, whichever of them ran before. Actions
// are stopped first, as a leftover move would pull a part away again.
void PhaseScene::NormalExpression(float) {
    const float avg = metrics::average();
    setTouchEnabled(true);
    for (Layer* layer : {bodyLayer, featureLayer, headLayer}) {
        if (!layer) continue;
        layer->stopAllActions();
        layer->setRotation(0);
    }
    lipsAtRest(Vec2(0, 0));
    showFrames(lips, {fillCharacterName(expr_.restLips)}, 0.1f);
    // The casts give the list one element type, since hair is a sprite and the others are layers.
    for (Node* n : {static_cast<Node*>(hair), static_cast<Node*>(headLayer), static_cast<Node*>(featureLayer)}) {
        if (!n) continue;
        n->stopAllActions();
        n->runAction(EaseBounce::create(MoveTo::create(0.1f, restOf(n))));
    }
    setNatural(face);
    // All ears go back, not only the mood ear, because a look may have moved both.
    earsTo(allEars(), Vec2(0, 0));
    settleNose(Vec2(0, 0), true);
    whitesToNatural(Vec2(0, 0));
    lidsAtRest();
    showLids({2, 3, 4, 5}, 0.01f);
    eyeballsAt(Vec2(0, 0), avg, true);
    for (Sprite* brow : {eyebrowL, eyebrowR}) {
        if (brow) brow->setPosition(restOf(brow));
    }
    setEyebrows(partImage("eyebrow_L_5.png"), fillCharacterName(expr_.restRightEyebrow));
}

// The part shared by the sad and the tired mood. Callers then set lips and eyebrows themselves and
// ask for the neutral face; the lips must come after this call, which stops their actions.
void PhaseScene::moodCommon(float faceScaleY, Vec2 hairOffset, Vec2 earOffset, const std::vector<int>& lidFrames,
                            Vec2 eyeOffset, float lidDelay) {
    stop(face);
    run(face, ScaleTo::create(0.1f, metrics::naturalX(), faceScaleY * metrics::naturalY()));
    lipsAtRest(Vec2(0, 0));
    stop(hair);
    if (hair) hair->runAction(MoveTo::create(0.1f, restOf(hair) + hairOffset));
    earsTo(moodEars(), earOffset);
    settleNose(Vec2(0, 0), true);
    whitesToNatural(Vec2(0, 0));
    lidsAtRest();
    showLids(lidFrames, lidDelay);
    eyeballsAt(eyeOffset, metrics::average(), true);
}

// Unlike the moods built on moodCommon, this one doesn't stop the actions of face, hair, ears,
// nose or eyeballs; its moves start beside whatever is running there.
void PhaseScene::HappyExpression() {
    const float avg = metrics::average();
    run(face, ScaleTo::create(0.1f, metrics::naturalX(), 1.02f * metrics::naturalY()));
    if (lips) {
        metrics::applyNaturalScale(lips, 0.9f);
        showFrames(lips, {partImage("lips_15.png"), partImage("lips_16.png"), partImage("lips_17.png")}, 0.05f);
    }
    if (hair) hair->runAction(MoveTo::create(0.1f, restOf(hair) + off(0, 5)));
    for (Sprite* e : lookEars()) e->runAction(EaseBackInOut::create(MoveTo::create(0.2f, restOf(e) + off(0, 5))));
    settleNose(off(0, 3), false);
    whitesToNatural(Vec2(0, 0));
    lidsAtRest();
    // The lid frames run backwards from 5 to 1, 0.05 seconds in all.
    showLids({5, 4, 3, 2, 1}, 0.01f);
    eyeballsAt(off(0, 5), avg, false);
    setEyebrows(partImage("eyebrow_L_5.png"), partImage("eyebrow_R_5.png"));
    browsJumpTo(off(0, 10), 0.05f, 5, 1);
    scheduleNormalExpression(0.8f);
}

void PhaseScene::SadExpression() {
    moodCommon(1.015f, Vec2(0, 0), off(0, -5), {1, 2, 3, 4, 5, 6}, off(0, -5));
    showFrames(lips, {partImage("lips_5.png")}, 0.1f);
    setEyebrows(partImage("eyebrow_L_5.png"), partImage("eyebrow_R_5.png"));
    browsJumpTo(Vec2(0, 0), 0.3f, 2, 2);
    scheduleNormalExpression(1.0f);
}

void PhaseScene::tiredExpression() {
    // Eleven lid frames at 0.03 seconds sink to frame 10 and come back to 5 in about a third of a
    // second.
    moodCommon(0.995f, off(0, -10), off(0, -5), {6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5}, Vec2(0, 0), 0.03f);
    showFrames(lips, {partImage("lips_7.png"), partImage("lips_8.png"), partImage("lips_9.png"),
                      partImage("lips_10.png")}, 0.05f);
    setEyebrows(partImage("eyebrow_L_6.png"), partImage("eyebrow_R_6.png"));
    browsJumpTo(off(0, -5), 0.3f, 5, 2);
    scheduleNormalExpression(1.0f);
}

void PhaseScene::fun_eyeRotateInit() {
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    for (Sprite* eye : {eyeballL, eyeballR}) {
        if (!eye) continue;
        const Vec2 r = restOf(eye);
        // Each eye is drawn toward the finger from its own rest position, so the two shifts
        // differ: a finger 200 points to the right of an eye moves it by 3.
        eye->setPosition(r + (touchPoint - r) * 0.015f);
    }
}

void PhaseScene::fun_eyeRotateStart() {
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    // One centre serves both eyes, so they shift by the same amount. On a window of 768 by 1024 it
    // lies at x 384 and y 682.7 + 50 = 732.7.
    const double cy = static_cast<double>(winSize.height) / 1.5 + 50.0 * static_cast<double>(winSize.height) / 1024.0;
    const Vec2 c(0.5f * winSize.width, static_cast<float>(cy));
    for (Sprite* eye : {eyeballL, eyeballR}) {
        if (eye) eye->setPosition(restOf(eye) + (touchPoint - c) * expr_.eyeFollowFactor);
    }
}

void PhaseScene::fun_eyeRotateStop() {
    for (Sprite* eye : {eyeballL, eyeballR}) {
        if (!eye) continue;
        eye->stopAllActions();
        eye->runAction(MoveTo::create(0.2f, restOf(eye)));
    }
}

void PhaseScene::fun_faceRotateStart() {
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    // Breathing moves the feature layer too and would fight with the position set from the finger.
    unschedule(schedule_selector(PhaseScene::Character_Breathing));
    Sprite* e = followEar();
    stop(featureLayer);
    stop(face);
    stop(e);
    if (featureLayer) {
        const Vec2 r = restOf(featureLayer);
        featureLayer->setPosition(r + (touchPoint - r) * 0.001f);
    }
    for (Node* n : {static_cast<Node*>(face), static_cast<Node*>(e)}) {
        if (!n) continue;
        const Vec2 r = restOf(n);
        // Face and ear shift against the finger while the features shift with it, which gives a
        // slight sense of depth. A finger 500 points away moves them by half a point.
        n->setPosition(r - (touchPoint - r) * 0.001f);
    }
}

void PhaseScene::fun_faceRotateStop() {
    for (Node* n : {static_cast<Node*>(featureLayer), static_cast<Node*>(face), static_cast<Node*>(followEar())}) {
        if (!n) continue;
        n->stopAllActions();
        n->runAction(MoveTo::create(1.0f, restOf(n)));
    }
    // Unscheduled first, so that repeated releases leave one breathing timer. At every 3 seconds,
    // a 2-second breath is followed by 1 second of stillness.
    unschedule(schedule_selector(PhaseScene::Character_Breathing));
    schedule(schedule_selector(PhaseScene::Character_Breathing), 3.0f);
    if (expr_.randomLooks) restartRandomLooks();
}

void PhaseScene::restartRandomLooks() {
    // Removing the timer first makes the next look wait the full 5 seconds from now.
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    schedule(schedule_selector(PhaseScene::RandomExpression), 5.0f);
}

void PhaseScene::showMood(CharacterMood mood, float neutralAfter) {
    // None returns before the timers are touched, so a pending neutral face or random look still
    // comes.
    if (mood == CharacterMood::None) return;
    unschedule(schedule_selector(PhaseScene::NormalExpression));
    // Random looks stay off after a mood until they are scheduled again, as restartRandomLooks
    // does.
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    switch (mood) {
        case CharacterMood::Happy: HappyExpression(); break;
        case CharacterMood::Sad: SadExpression(); break;
        case CharacterMood::Tired: tiredExpression(); break;
        case CharacterMood::None: break;
    }
    // Each mood has already asked for the neutral face with its own delay, and this later request
    // replaces it: Happy with neutralAfter 3 lasts 3 seconds, not 0.8. The call must therefore
    // stay after the switch.
    scheduleNormalExpression(neutralAfter);
}
