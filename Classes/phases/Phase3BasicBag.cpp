// Phase 3's basic bag: cotton swab, nose dropper, cord clip, scissors, bandage and stethoscope.
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/InputDispatcher.h"
#include "phases/Phase3.h"
#include "phases/Phase3Tables.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivSound.h"

using namespace engine;
using phase3::kToolRows;

namespace {
// The opacity, out of 255, left on the button of a tool whose job is done.
constexpr uint8_t kDimmed = 180;
// Seconds per image. The drip shows three images, so touch stays off for about 1.5 seconds.
constexpr float kDropFrame = 0.5f;
constexpr float kCutFrame = 0.2f;
// Sets both how long the sad mood lasts and when the heartbeat is stopped, so the two end
// together.
constexpr float kHeartbeatSeconds = 3.0f;
// The chest piece cannot be dragged into the top band of the screen.
constexpr float kChestPieceCeiling = 800;
// The cotton cleans until the dirt is this faint.
constexpr uint8_t kDirtGone = 50;
}  // namespace

// --- cotton swab ---

bool Phase3::Cotton_Create() {
    // Sprites are created first and tested together, because the lines below dereference them. A
    // false return reports that an image or the marker could not be made.
    cottonPaper = addToolSprite("phase3_cotton_paper.png");
    cottonRed = Sprite::create("phase3_paper_on_red.png");
    cottonMarker = addTouchMarker(415, 438, 20);
    if (!cottonPaper || !cottonRed || !cottonMarker) return false;
    // A child's position is measured from its parent's lower left corner, so half the paper's size
    // centres the red layer. As a child it then moves with the paper without being dragged itself.
    cottonRed->setPosition(cottonPaper->getContentSize().width / 2, cottonPaper->getContentSize().height / 2);
    cottonRed->setOpacity(0);
    cottonPaper->addChild(cottonRed);
    // The whole PhaseTool is replaced, so fields not named here fall back to their defaults. The
    // callback ties the tool to Cotton_Hide, which decides what follows once the cotton is back.
    tools[Cotton] = {.sprite = cottonPaper,
                     .start = {78, 804},
                     .home = {78, 804},
                     .marker = cottonMarker,
                     .mood = CharacterMood::Tired,
                     .backInBag = [this] { Cotton_Hide(); }};
    return true;
}

void Phase3::Cotton_Action() {
    Indication_Hide();
    takeTool(tools[Cotton]);
}

// Cleaning progress is kept in the opacities of the dirt and the red layer, not in a counter. The
// sound needs contact with the body or face, while the dirt fades on the smaller area tested after
// it.
void Phase3::cottonDragged() {
    dragTool(tools[Cotton], probe);
    if (probeMeets(probe, body) || probeMeets(probe, face)) {
        // This runs on each move over the skin, so start() is called again and again while the
        // loop is already playing.
        tissueSound.start("tissue.mp3");
    } else {
        tissueSound.stop();
    }
    // The dirt comes off only over the cleaning area: the arms and the brow.
    if (!probeMeets(probe, handL) && !probeMeets(probe, eyebrowR)) return;
    // The test comes before the fading, so the cotton finishes on the move after the dirt drops
    // below the limit. From a full 255, 103 moves of 2 leave 49, with the red layer raised from 0
    // to 206. The limit also keeps both 8-bit values from wrapping round.
    if (dirtOverlay->getOpacity() < kDirtGone) {
        finishCotton();
        return;
    }
    cottonRed->setOpacity(static_cast<uint8_t>(cottonRed->getOpacity() + 2));
    cottonMarker->setVisible(false);
    dirtOverlay->setOpacity(static_cast<uint8_t>(dirtOverlay->getOpacity() - 2));
}

void Phase3::finishCotton() {
    // Both layers jump to their end values, removing the remaining trace of dirt that the gradual
    // fading leaves.
    cottonRed->setOpacity(255);
    dirtOverlay->setOpacity(0);
    tools[Cotton].state = kFinished;
    tissueSound.stop();
    finishTool(tools[Cotton], kDimmed);
}

void Phase3::Cotton_Hide() {
    // A cotton put back before the dirt is gone skips this block, so the dropper does not become
    // the current tool yet.
    if (tools[Cotton].done) {
        makeToolCurrent(tools[Dropper], kToolRows[Dropper].voice);
        demonstrateFromButton(toolButton[Dropper], dp(448, 621));
    }
    // The finger may lift while still over the skin. No further move would then stop the loop, so
    // it is stopped here too.
    tissueSound.stop();
    toolBackInBag(tools[Cotton]);
}

// --- nose dropper ---

bool Phase3::Dropper_Create() {
    dropper = addToolSprite("phase3_dropper_1.png");
    dropperMarker = addTouchMarker(421, 597, 20);
    if (!dropper || !dropperMarker) return false;
    // The point placed by setPosition is one fifth of the way up the image, on its centre line.
    // The drop positions in dropperDragged are given for that point, so changing the anchor shifts
    // them as well.
    dropper->setAnchorPoint(Vec2(0.5f, 0.2f));
    tools[Dropper] = {.sprite = dropper,
                      .start = {74, 668},
                      .home = {74, 668},
                      .probeOffset = {0, 120},
                      .marker = dropperMarker,
                      .mood = CharacterMood::Tired,
                      .backInBag = [this] { Dropper_Hide(); }};
    return true;
}

void Phase3::Dropper_Action() { takeTool(tools[Dropper]); }

// The order of contact picks the nostril, not the side the probe touches: the first touch on the
// nose snaps the dropper to x 413, the second to x 425. Further contacts do nothing.
void Phase3::dropperDragged() {
    Indication_Hide();
    dragTool(tools[Dropper], probe);
    if (!probeMeets(probe, nose)) return;
    // One drop in each nostril, each from its own side.
    if (!dropGiven[0]) {
        giveDrop(0, 413, 474);
    } else if (!dropGiven[1]) {
        giveDrop(1, 425, 474);
    }
}

// Starts one drip and returns at once. The state leaves "in hand" and touch goes off until the
// last image has been shown, when setTouchOn restores both. Without that callback the scene would
// stay deaf to touch.
void Phase3::giveDrop(int which, float x, float y) {
    KivSound::playEffect("Air Spray.mp3");
    dropperMarker->setVisible(false);
    dropGiven[which] = true;
    tools[Dropper].state = kApplied;
    dropper->setPosition(dp(x, y));
    playFrames(dropper, {"phase3_dropper_1.png", "phase3_dropper_2.png", "phase3_dropper_1.png"}, kDropFrame,
               [this] { setTouchOn(); });
    setTouchEnabled(false);
}

// Ends a drip in one of three ways. After the second drop the dropper goes home as done. After the
// first, with the finger still down, it stays in hand and the next contact gives the second drop.
// With the finger already up, it is released.
void Phase3::setTouchOn() {
    KivSound::stopAllEffects();
    PhaseTool& it = tools[Dropper];
    it.state = PhaseTool::kInHand;
    setTouchEnabled(true);
    const bool bothGiven = dropGiven[0] && dropGiven[1];
    if (!bothGiven) dropperMarker->setVisible(true);
    if (bothGiven && !it.done) {
        // Set before the trip home, since Dropper_Hide reads it to decide whether the clip's turn
        // has come.
        it.done = true;
        sendToolHome(it);
    } else if (!InputDispatcher::instance().isTouchActive()) {
        // The finger lifted while touch was off: that lift never reached the scene, so the
        // dropper goes home now, as a lifted finger sends it, instead of hanging at the nose.
        releaseTool(it);
    }
}

void Phase3::Dropper_Hide() {
    // With one drop given, or none, the dropper just returns to the bag. The drops already given
    // stay recorded in dropGiven, so a later take carries on from there.
    if (tools[Dropper].done) {
        makeToolCurrent(tools[Clip], kToolRows[Clip].voice);
        toolButton[Dropper]->setOpacity(kDimmed);
        playCompleteBurst();
        demonstrateFromButton(toolButton[Clip], dp(444, 420));
    }
    toolBackInBag(tools[Dropper]);
}

// --- cord clip ---

bool Phase3::Clip_Create() {
    clip = addToolSprite("phase3_clip_move.png");
    // The scissors and the bandage store this same marker in their own tool records, so
    // Clip_Create has to run before Scissor_Create and Bandage_Create. Otherwise they would copy a
    // null pointer.
    cordMarker = addTouchMarker(421, 368, 20);
    if (!clip || !cordMarker) return false;
    // The chain stops at the first part that fails, and the loop that hides the parts runs only
    // when all three exist. They belong to the body's layer, so their positions are not directly
    // those of this scene.
    const bool ok = addRigPart(bandageWound, "phase3_bandage_injury.png", 412, 369, bodyLayer) &&
                    addRigPart(placedClip[0], "phase3_clip_on-_body.png", 407, 367, bodyLayer) &&
                    addRigPart(placedClip[1], "phase3_clip_on-_body.png", 472, 367, bodyLayer);
    if (!ok) return false;
    for (Sprite* s : {bandageWound, placedClip[0], placedClip[1]}) s->setVisible(false);
    tools[Clip] = {.sprite = clip,
                   .start = {74, 565},
                   .home = {74, 565},
                   .marker = cordMarker,
                   .mood = CharacterMood::Sad,
                   .backInBag = [this] { Clip_Hide(); }};
    return true;
}

void Phase3::Clip_Action() {
    // The last clip went on at half size.
    metrics::applyNaturalScale(clip);
    takeTool(tools[Clip]);
}

// Both clips aim at the same target, clipInjury2, and clipPlaced decides which one is next. That
// target must therefore stay in place until the cord is cut.
void Phase3::clipDragged() {
    Indication_Hide();
    dragTool(tools[Clip], probe);
    if (!probeMeets(probe, clipInjury2)) return;
    if (!clipPlaced[0]) {
        placeClip(0);
    } else if (!clipPlaced[1]) {
        placeClip(1);
    }
}

// Puts on one clip and ends the take. The record in clipPlaced is made at once, before the actions
// run, so Clip_Hide can tell the first trip from the second.
void Phase3::placeClip(int which) {
    KivSound::playEffect("Umbilical_cord Clip.mp3");
    cordMarker->setVisible(false);
    clipPlaced[which] = true;
    tools[Clip].state = kApplied;
    // The clip goes on the cord and the placed clip takes its place; each clip is one take.
    clip->runAction(Sequence::create({MoveTo::create(0.2f, positionInLayer(placedClip[which])),
                                      ScaleTo::create(0.5f, 0.5f * metrics::average()), Hide::create()}));
    // The 0.7 second delay equals the moving clip's 0.2 second move plus 0.5 second shrink, so the
    // fixed clip appears just as the moving one hides. Change these times together.
    placedClip[which]->runAction(Sequence::create(
        {DelayTime::create(0.7f), Show::create(), CallFunc::create([this] { runBackInBag(tools[Clip]); })}));
}

// Runs after each clip as well as after an early return. With a clip still to place, the hint hand
// points at the clip's button again. Once both are on, the done flag is set here, and testing it
// first keeps the handover to the scissors from happening twice.
void Phase3::Clip_Hide() {
    if (!clipPlaced[0] || !clipPlaced[1]) {
        demonstrateFromButton(toolButton[Clip], dp(444, 420));
    } else if (!tools[Clip].done) {
        tools[Clip].done = true;
        makeToolCurrent(tools[Scissors], kToolRows[Scissors].voice);
        toolButton[Clip]->setOpacity(kDimmed);
        playCompleteBurst();
        demonstrateFromButton(toolButton[Scissors], dp(444, 420));
    }
    toolBackInBag(tools[Clip]);
}

// --- scissors ---

bool Phase3::Scissor_Create() {
    scissors = addToolSprite("phase3_scissor_2.png");
    if (!scissors) return false;
    tools[Scissors] = {.sprite = scissors,
                       .start = {78, 442},
                       .home = {78, 442},
                       .probeOffset = {-10, 20},
                       .marker = cordMarker,
                       .mood = CharacterMood::Sad,
                       .backInBag = [this] { Scissor_Hide(); }};
    return true;
}

void Phase3::Scissor_Action() { takeTool(tools[Scissors]); }

void Phase3::scissorsDragged() {
    Indication_Hide();
    dragTool(tools[Scissors], probe);
    // The done flag, set at the start of the cut, keeps one cord from being cut twice.
    if (probeMeets(probe, clipInjury2) && !tools[Scissors].done) cutCord();
}

// Locks touch and fixes the scissors at the cord while two images play for 0.2 seconds each. Being
// marked done already, they lead to the bandage when they reach the bag.
void Phase3::cutCord() {
    KivSound::playEffect("Scissor.mp3");
    scissors->setPosition(dp(442, 336));
    tools[Scissors].state = kApplied;
    tools[Scissors].done = true;
    cordMarker->setVisible(false);
    setTouchEnabled(false);
    playFrames(scissors, {"phase3_scissor_1.png", "phase3_scissor_2.png"}, kCutFrame,
               [this] { Scissor_Animation_Complete(); });
}

// Swaps the scenery once the cut has been shown: the clips and clipInjury2, the target of the two
// earlier tools, give way to the wound that the bandage aims at. Touch comes back first.
void Phase3::Scissor_Animation_Complete() {
    setTouchEnabled(true);
    clipInjury2->setVisible(false);
    bandageWound->setVisible(true);
    // The cut piece slides away to the right.
    clipInjury1->setPosition(dp(562, 365));
    // The piece travels 1000 design units in one second.
    clipInjury1->runAction(MoveTo::create(1.0f, dp(1562, 365)));
    for (Sprite* s : {placedClip[0], placedClip[1]}) {
        s->setVisible(false);
        park(s);
    }
    park(clipInjury2);
    sendToolHome(tools[Scissors]);
}

// The bandage's turn comes only if the cord has been cut; scissors put back unused leave the order
// of tools as it was.
void Phase3::Scissor_Hide() {
    if (tools[Scissors].done) {
        toolButton[Scissors]->setOpacity(kDimmed);
        makeToolCurrent(tools[Bandage], kToolRows[Bandage].voice);
        playCompleteBurst();
        demonstrateFromButton(toolButton[Bandage], dp(444, 420));
    }
    toolBackInBag(tools[Scissors]);
}

// --- bandage ---

bool Phase3::Bandage_Create() {
    bandage = addToolSprite("phase3_bandage_move.png");
    if (!bandage) return false;
    bandage->setRotation(45);
    tools[Bandage] = {.sprite = bandage,
                      .start = {120, 323},
                      .home = {120, 323},
                      .marker = cordMarker,
                      .mood = CharacterMood::Happy,
                      .backInBag = [this] { Bandage_Hide(); }};
    return true;
}

void Phase3::Bandage_Action() {
    metrics::applyNaturalScale(bandage);
    takeTool(tools[Bandage]);
}

void Phase3::bandageDragged() {
    Indication_Hide();
    dragTool(tools[Bandage], probe);
    // The wound is the target here, not the shared marker, which is just the hint shown to the
    // child.
    if (!probeMeets(probe, bandageWound)) return;
    cordMarker->setVisible(false);
    KivSound::playEffect("band aid.mp3");
    // Both fields are set before the sequence starts, because its callback leads to Bandage_Hide.
    // That callback comes at 0.7 seconds, after the move and the shrinking, so the stethoscope's
    // turn need not wait for the two second rest and two second fade behind it.
    tools[Bandage].done = true;
    tools[Bandage].state = kApplied;
    // The bandage goes on the wound, stays a while and fades.
    bandage->runAction(Sequence::create({MoveTo::create(0.2f, dp(418, 371)),
                                         ScaleTo::create(0.5f, 0.5f * metrics::average()),
                                         CallFunc::create([this] { runBackInBag(tools[Bandage]); }),
                                         DelayTime::create(2.0f), FadeOut::create(2.0f)}));
}

void Phase3::Bandage_Hide() {
    if (tools[Bandage].done) {
        bandageWound->setVisible(false);
        park(bandageWound);
        toolButton[Bandage]->setOpacity(kDimmed);
        // No voice is passed here; it is started by hand below, after the completion burst.
        makeToolCurrent(tools[Stethoscope], nullptr);
        playCompleteBurst();
        KivSound::playEffect(kToolRows[Stethoscope].voice);
        demonstrateFromButton(toolButton[Stethoscope], dp(464, 466));
    }
    toolBackInBag(tools[Bandage]);
}

// --- stethoscope ---

bool Phase3::Sthethoscope_Create() {
    chestPiece = addToolSprite("phase3_stethscope_move.png");
    monitor = naturalSprite("phase3_stethscope_macxhine.png", 1500, 703);
    heart = naturalSprite("phase3_stethscope_heart.png", 0, 0);
    // An invisible-purpose target for the drag test: created at natural scale and moved to the
    // chest further down, once the null checks have passed.
    heartSpot = addProbe(metrics::naturalX(), metrics::naturalY(), 500);
    stethoscopeMarker = addTouchMarker(418, 420, 20);
    if (!chestPiece || !monitor || !heart || !heartSpot || !stethoscopeMarker) return false;
    chestPiece->setAnchorPoint(Vec2(0.35f, 0.9f));
    addChild(monitor, 20);
    heart->setPosition(monitor->getContentSize().width / 2.5f, monitor->getContentSize().height / 2);
    monitor->addChild(heart);
    // One beat cycle lasts 1.3 seconds: four scalings of 0.2 seconds and a pause of 0.5. It
    // repeats from creation on, so the heart is already beating when the monitor slides in.
    heart->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.0f),
                                                             ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.0f),
                                                             DelayTime::create(0.5f)})));
    heartSpot->setPosition(dp(416, 337));
    tools[Stethoscope] = {.sprite = chestPiece,
                          .start = {75, 193},
                          .home = {75, 193},
                          .marker = stethoscopeMarker,
                          .mood = CharacterMood::Tired,
                          .backInBag = [this] { Sthethoscope_MenuHide(); }};
    return true;
}

void Phase3::Sthethoscope_Action() { takeTool(tools[Stethoscope]); }

// Moves the chest piece itself instead of using dragTool, because its height is limited. With the
// finger at design height 850 it still follows sideways but keeps its last height, while the probe
// goes to the finger.
void Phase3::stethoscopeDragged() {
    Indication_Hide();
    const float ceiling = dp(0, kChestPieceCeiling).y;
    chestPiece->setPositionX(touchPoint.x);
    if (touchPoint.y < ceiling) chestPiece->setPositionY(touchPoint.y);
    probe->setPosition(touchPoint);
    if (!probeMeets(probe, heartSpot)) return;
    tools[Stethoscope].state = kApplied;
    chestPiece->stopAllActions();
    // Snaps the chest piece onto the heart so that it rests there while touch is off and the
    // heartbeat plays.
    chestPiece->setPosition(heartSpot->getPosition());
    tools[Stethoscope].done = true;
    stethoscopeMarker->setVisible(false);
    setTouchEnabled(false);
    Sthethoscope_Animation();
}

// Slides the monitor in from x 1500 and starts the looping sound. The scheduled stop is what ends
// the loop and sends the chest piece home.
void Phase3::Sthethoscope_Animation() {
    KivSound::playEffect("Stetoscope.mp3", true);
    showMood(CharacterMood::Sad, kHeartbeatSeconds);
    monitor->stopAllActions();
    monitor->runAction(MoveTo::create(0.2f, dp(647, 703)));
    scheduleOnce(schedule_selector(Phase3::Sthethoscope_Animation_stop), kHeartbeatSeconds);
}

void Phase3::Sthethoscope_Animation_stop(float) {
    fun_eyeRotateStop();
    fun_faceRotateStop();
    // The heartbeat loops until here.
    KivSound::stopAllEffects();
    monitor->runAction(MoveTo::create(0.2f, dp(1500, 703)));
    sendToolHome(tools[Stethoscope]);
}

// This tool has no successor in the basic bag, so no next tool is made current. Instead the bag
// shrinks to nothing in one second, and Hide_Panel is called after that, so the change of bags
// happens while the bag cannot be seen.
void Phase3::Sthethoscope_MenuHide() {
    toolBackInBag(tools[Stethoscope]);
    if (tools[Stethoscope].done) {
        setTouchEnabled(false);
        toolButton[Stethoscope]->setOpacity(kDimmed);
        playCompleteBurst();
        // The bag closes and opens again as the expert bag.
        bag->runAction(Sequence::create({EaseBounceOut::create(ScaleTo::create(1.0f, 0)),
                                         CallFunc::create([this] { Hide_Panel(); })}));
    }
    // The game's own order: touch comes back at once, while the bags change.
    setTouchEnabled(true);
}
