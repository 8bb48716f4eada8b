/*
 * Runs a breathing exercise and a series of treatments in turn, each unlocking the next through
 * small state numbers. breathStep drives the exercise: Breathing_Indication and the two menu
 * buttons hand over to each other by timers, and Breathing_Complete picks what follows from the
 * done flags. The first pass offers the cotton, which must be sprayed and rubbed before the
 * injection unlocks; the injection restarts the exercise, the second pass offers the oxygen mask
 * and the third ends the phase. Touch moves are routed by tool state, and the backInBag callbacks
 * open the next step. The treatments share one touch marker and one probe, so the create methods
 * must run in the order init uses.
 */
#include "phases/Phase2.h"

#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/services/AudioEngine.h"
#include "phases/Phase3.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivImage.h"

using namespace engine;

namespace {
// Designated initializers must follow the order in which the fields are declared, and a field not
// named here keeps its default.
const PhaseFrameTable kFrame = {
    .phase = 2,
    .background = "phase2_i-pad.png",
    .minigameMenu = {530, 970},
    .soundMenu = {120, 950},
    .settingMenu = {120, 950},
    .nextMenu = {650, 970},
    .particleZ = 500,
    .analyticsHit = "Phase_2",
    .nextScene = &Phase3::scene,
    .adBeforeNext = true,
    // The settings button sits on the left; the sound button slides out to its right and the
    // Next button takes no part.
    .soundMenuOpen = {240, 950},
    .nextInFlyOut = false,
    .picker = &miniGame2,
    .emptyToolButton = "phase2_blank_button.png",
};
const ExpressionTable kExpressions = {
    .prefix = "phase2_char%d_",
    .restLips = "phase2_char%d_lips_14.png",
    .restRightEyebrow = "phase2_char%d_eyebrow_R_5.png",
    .breathingAtCreation = 3.0f,
    .randomLooks = true,
    .randomLooksAtCreation = false,
    .lookStepActive = true,
    .followFinger = false,
    .eyeFollowFactor = 0.0f,
    .bothEarsInLooksAndHappy = false,
};

const char* const kEcgSound = "Pressing ecg machine's button.mp3";

// Every sound of the delivery room plays straight on the audio engine.
AudioEngine& sfx() { return AudioEngine::instance(); }

// Starts dimmed at opacity 150, because no tool is on offer yet. A missing picture gives null,
// which init checks for all three buttons together.
Sprite* averageButton(const char* file, float x, float y) {
    Sprite* s = Sprite::create(file);
    if (!s) return nullptr;
    s->setPosition(PhaseScene::dp(x, y));
    s->setScale(metrics::average());
    s->setOpacity(150);
    return s;
}
}  // namespace

PAVOLUNE_REGISTER_SCENE(Phase2);

Phase2::Phase2() : PhaseScene(kFrame, kExpressions) {}

Scene* Phase2::scene() { return makePhaseScene<Phase2>(); }

Phase2* Phase2::create() { return createInit<Phase2>(); }

bool Phase2::init() {
    if (!initFrame()) return false;
    bed = naturalSprite("phase2_bed.png", 405, 328);
    if (!bed) return false;
    addChild(bed);
    // The character is added between the bed and bedFront. Children with the same z draw in the
    // order they were added, so the front of the bed covers her.
    if (!Character_Create()) return false;
    bedFront = naturalSprite("phase2_bed_1.png", 409, 206);
    sprayButton = averageButton("phase2_spray_button.png", 127, 700);
    cottonButton = averageButton("phase2_cotton_button.png", 127, 500);
    injectionButton = averageButton("phase2_injection_button.png", 127, 300);
    gas = naturalSprite("phase2_gas.png", 687, 476);
    mask = naturalSprite("mask.png", 629, 599);
    if (!bedFront || !sprayButton || !cottonButton || !injectionButton || !gas || !mask) return false;
    mask->setRotation(-25);
    for (Node* n : {static_cast<Node*>(bedFront), static_cast<Node*>(sprayButton), static_cast<Node*>(cottonButton),
                    static_cast<Node*>(injectionButton), static_cast<Node*>(gas), static_cast<Node*>(mask)}) {
        addChild(n);
    }

    oxygenFlow = ParticleSystem::create("oxygen_particle.plist");
    if (!oxygenFlow) return false;
    oxygenFlow->setPosition(dp(436, 592));
    metrics::applyNaturalScale(oxygenFlow);
    // The oxygen stays off until touchBegan puts the mask on her face and resets the system.
    oxygenFlow->stopSystem();
    addChild(oxygenFlow);

    maskOnFace = naturalSprite("oxygen_mask_move.png", 549, 564);
    if (!maskOnFace) return false;
    maskOnFace->setAnchorPoint(Vec2(0.2f, 0.6f));
    maskOnFace->setVisible(false);
    addChild(maskOnFace);

    monitor = naturalSprite("phase2_machine.png", 626, 820);
    Sprite* graphPicture = Sprite::create("phase2_graph_mask.png");
    Sprite* sweepPicture = Sprite::create("phase2_machine_line_reverse.png");
    if (!monitor || !graphPicture || !sweepPicture) return false;
    addChild(monitor);
    graph = ProgressTimer::create(graphPicture);
    if (!graph) return false;
    // A bar with its midpoint at the left and a change rate of (1, 0) is uncovered from left to
    // right, so the percentage is the share of the width that shows.
    graph->setType(ProgressTimer::Type::Bar);
    graph->setMidpoint(Vec2(0, 0));
    graph->setBarChangeRate(Vec2(1, 0));
    graph->setPercentage(0);
    // The graph is a child of the monitor, so its place is worked out from the monitor's own
    // content size and it scales with it. The sweep lies on the phase layer instead and needs dp
    // and its own scale.
    graph->setPosition(monitor->getContentSize().width / 2.45f, monitor->getContentSize().height / 2);
    monitor->addChild(graph);
    // The trace grows in three stretches over one exercise: 0 to 40 here, 40 to 75 in Push_Action
    // and 75 to 100 in Breathing_Indication. Each start value must equal the previous end, or the
    // line jumps.
    graph->runAction(ProgressFromTo::create(2.0f, 0, 40));

    sweep = ProgressTimer::create(sweepPicture);
    if (!sweep) return false;
    sweep->setType(ProgressTimer::Type::Bar);
    sweep->setMidpoint(Vec2(0, 0));
    sweep->setBarChangeRate(Vec2(1, 0));
    sweep->setPercentage(100);
    sweep->setPosition(dp(600, 813));
    metrics::applyNaturalScale(sweep);
    sweep->setVisible(false);
    addChild(sweep);

    pushItem = MenuItemImage::create("phase2_push_button.png", "phase2_push_button.png",
                                     [this](Ref* s) { Push_Action(s); });
    breathItem = MenuItemImage::create("phase2_breath_button.png", "phase2_breath_button.png",
                                       [this](Ref* s) { Breath_Action(s); });
    if (!pushItem || !breathItem) return false;
    pushItem->setScale(metrics::average());
    breathItem->setScale(metrics::average());
    pushMenu = Menu::createWithItem(pushItem);
    breathMenu = Menu::createWithItem(breathItem);
    if (!pushMenu || !breathMenu) return false;
    pushMenu->setPosition(dp(540, 741));
    addChild(pushMenu, 18);
    breathMenu->setPosition(dp(660, 741));
    addChild(breathMenu, 18);

    // The order matters: Injection_Create copies the touchMarker pointer that Cotton_Create makes,
    // so swapping them would leave the injection without a marker.
    if (!Spray_Create() || !Cotton_Create() || !Injection_Create()) return false;

    startEcg();
    // The delay equals the 2 s the graph takes to reach 40, so the hand points at the push button
    // once the trace has stopped growing.
    scheduleOnce(schedule_selector(Phase2::Breathing_Indication), 2.0f);
    startExpressions();
    setTouchEnabled(true);
    return true;
}

bool Phase2::Character_Create() {
    // The layers are added from back to front, so a part's layer, not its place in the list below,
    // decides what it covers across layers. Within one layer the later part lies on top, which is
    // why the eyelids follow the eyeballs.
    addRigLayer(bodyLayer);
    // The blanket lies straight on the phase layer: over the body, under the head and the hand.
    blanket = naturalSprite("phase2_blankcat.png", 405, 283);
    if (!blanket) return false;
    addChild(blanket);
    addRigLayer(headLayer);
    addRigLayer(featureLayer);
    addRigLayer(frontLayer);
    const bool ok = addRigPart(body, "phase2_char%d_body.png", 420, 462, bodyLayer) &&
                    addRigPart(hand, "phase2_char1_hand.png", 419, 460, frontLayer) &&
                    addRigPart(injuryOverlay, "Phase2_injuryon_Body.png", 279, 434, frontLayer) &&
                    addRigPart(ear, "phase2_char%d_ear.png", 361, 618, headLayer) &&
                    addRigPart(face, "phase2_char1_face.png", 434, 635, headLayer) &&
                    addRigPart(lips, "phase2_char%d_lips_14.png", 440, 582, featureLayer) &&
                    addRigPart(whitePartL, "phase2_char%d_white_part_L.png", 409, 637, featureLayer) &&
                    addRigPart(whitePartR, "phase2_char%d_white_part_R.png", 474, 637, featureLayer) &&
                    addRigPart(eyeballL, "phase2_char%d_eyeball_L.png", 411, 633, featureLayer) &&
                    addRigPart(eyeballR, "phase2_char%d_eyeball_R.png", 478, 632, featureLayer) &&
                    addRigPart(eyeLidL, "phase2_char%d_eye_ani_L_1.png", 409, 637, featureLayer) &&
                    addRigPart(eyeLidR, "phase2_char%d_eye_ani_R_1.png", 474, 637, featureLayer) &&
                    addRigPart(nose, "phase2_char%d_nose.png", 448, 606, featureLayer) &&
                    addRigPart(eyebrowL, "phase2_char%d_eyebrow_L_5.png", 411, 656, featureLayer) &&
                    addRigPart(eyebrowR, "phase2_char%d_eyebrow_R_5.png", 485, 659, featureLayer) &&
                    addRigPart(hair, "phase2_char%d_hair.png", 422, 654, featureLayer);
    if (!ok) return false;
    // Starts invisible; rubAt raises the opacity step by step, so it also serves as the measure of
    // rubbing progress.
    injuryOverlay->setOpacity(0);
    startBlinking("phase2_char1_eye_ani_");
    Character_Position();
    return true;
}

bool Phase2::Spray_Create() {
    sprayMist = addWidthScaledParticle("spray_particle.plist", 500);
    sprayBottle = addToolSprite("Spray_Bottel_move.png");
    if (!sprayMist || !sprayBottle) return false;
    sprayBottle->setFlipX(true);
    sprayProbe = addNaturalProbe(0.4f);
    if (!sprayProbe) return false;
    // The struct is assigned into the existing member, so the references sprayState and
    // isSprayDone from the header stay bound to it. It copies the button pointer, so the button
    // must exist by now.
    sprayTool = {.button = sprayButton,
                 .buttonImage = "phase2_spray_button.png",
                 .sprite = sprayBottle,
                 .start = {90, 711},
                 .home = {90, 711},
                 .probeOffset = {50, 50},
                 .mood = CharacterMood::Sad,
                 .backInBag = [this] { Spray_MenuHide(); }};
    return true;
}

bool Phase2::Cotton_Create() {
    cotton = addToolSprite("cottan_move.png");
    touchMarker = addTouchMarker(278, 446, 19, true);
    if (!cotton || !touchMarker) return false;

    const Size c = cotton->getContentSize();
    // Places are fractions of the cotton's own size, so the drops move and scale with it. On a
    // picture 120 wide, the first drop would sit at x = 100.
    const Vec2 at[5] = {{c.width / 1.2f, c.height / 1.5f}, {c.width / 3.4f, c.height / 2.2f},
                        {c.width / 2.0f, c.height / 3.5f}, {c.width / 2.0f, c.height / 1.3f},
                        {c.width / 1.5f, c.height / 3.0f}};
    for (int i = 0; i < 5; ++i) {
        drops[i] = Sprite::create("cotton_drop.png");
        if (!drops[i]) return false;
        drops[i]->setPosition(at[i]);
        drops[i]->setVisible(false);
        cotton->addChild(drops[i]);
    }
    // The cotton is the rubbing tool: the spray probe follows the finger with it.
    cottonTool = {.button = cottonButton,
                  .buttonImage = "phase2_cotton_button.png",
                  .sprite = cotton,
                  .start = {187, 597},
                  .home = {86, 508},
                  .mood = CharacterMood::Tired,
                  .backInBag = [this] { Cotton_Hide(); },
                  .state = 100};
    return true;
}

bool Phase2::Injection_Create() {
    syringe = addToolSprite("injection_1.png");
    if (!syringe) return false;
    needleProbe = addNaturalProbe(0.4f, 20);
    plungerProbe = addNaturalProbe(0.7f, 20);
    if (!needleProbe || !plungerProbe) return false;
    injectionTool = {.button = injectionButton,
                     .buttonImage = "phase2_injection_button.png",
                     .sprite = syringe,
                     .start = {89, 304},
                     .home = {89, 304},
                     .probeOffset = {0, 80},
                     .marker = touchMarker,
                     .mood = CharacterMood::Sad,
                     .backInBag = [this] { Injection_MenuHide(); }};
    return true;
}

// Stops a running loop first, so two ECG loops never overlap and the id of the older one is not
// lost.
void Phase2::startEcg() {
    stopEcg();
    ecgSoundId = sfx().playEffect(kEcgSound, true);
}

// An id of 0 means that no loop is playing, so this may be called at any time, even twice in a
// row.
void Phase2::stopEcg() {
    if (ecgSoundId) sfx().stopEffect(ecgSoundId);
    ecgSoundId = 0;
}

void Phase2::sprayHint() { toolHint(sprayButton->getPosition() + off(80, 50), cotton->getPosition() + off(80, 50)); }

void Phase2::rubHint() { toolHint(cotton->getPosition() + off(20, 50), injuryOverlay->getPosition() + off(30, 0)); }

void Phase2::injectionHint() { toolHint(injectionButton->getPosition() + off(80, 50), dp(331, 460)); }

// Sets the rotation back to 0 because Breathing_Indication leaves the shared hand turned by 110
// degrees for the menu buttons.
void Phase2::toolHint(Vec2 from, Vec2 to) {
    indicationHand->setRotation(0);
    demonstrateIndicationHand(from, to, 0);
}

// The timer side of the exercise. Steps 100, 1 and 3 are acted on here; steps 0 and 2 wait for the
// push and breath buttons, and step 4 waits for Breathing_Complete. One pass runs 100, 0, 1, 2, 3,
// 4 and back to 100.
void Phase2::Breathing_Indication(float) {
    switch (breathStep) {
        case 100:
            stopEcg();
            indicationHand->setRotation(110);
            pointIndicationHand(pushMenu->getPosition() + off(0, -80), Vec2(0, -10));
            breathStep = 0;
            break;
        case 1:
            // Push_Action repeats the pushing face every second, and it would go on over the
            // breathing if it were not ended here.
            unschedule(schedule_selector(Phase2::Push_Expression));
            stopEcg();
            indicationHand->setRotation(110);
            pointIndicationHand(breathMenu->getPosition() + off(0, -80), Vec2(0, -10));
            breathStep = 2;
            break;
        case 3:
            schedule(schedule_selector(PhaseScene::Character_Breathing), 3.0f);
            // Breath_Action gives the lips 8 rounds of 1 s, but this step comes after 3 s. The
            // rest is cut off first, or it would replace the resting lips again.
            lips->stopAllActions();
            KivImage::imageChange(lips, "phase2_char1_lips_14.png");
            graph->runAction(ProgressFromTo::create(1.5f, 75, 100));
            // Stopping everything also ends the looping breathing sound, whose id is not kept. The
            // ECG loop stops with it, so its id is cleared before startEcg, which would otherwise
            // stop an id that is no longer playing.
            sfx().stopAllEffects();
            ecgSoundId = 0;
            startEcg();
            // The sweep waits 1.5 s for the graph to reach 100 and then runs for 2 s. Both end at
            // 3.5 s, the moment the graph hides and Breathing_Complete is due; these times must be
            // changed together.
            sweep->runAction(Sequence::create({DelayTime::create(1.5f), Show::create(),
                                               ProgressFromTo::create(2.0f, 0, 100), Hide::create()}));
            graph->runAction(Sequence::create({DelayTime::create(3.5f), Hide::create()}));
            breathStep = 4;
            scheduleOnce(schedule_selector(Phase2::Breathing_Complete), 3.5f);
            break;
        default:
            break;
    }
}

void Phase2::Push_Action(Ref*) {
    // The menu item can be tapped at any time, so a tap counts only while the exercise waits for
    // it. Moving to step 1 below makes further taps do nothing.
    if (breathStep != 0) return;
    // The neutral and random looks are stopped so that they do not replace the pushing face.
    // Breathing_Complete starts the random ones again.
    unschedule(schedule_selector(PhaseScene::NormalExpression));
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    // Called directly so that the first push shows at once, as the schedule below fires only after
    // its first second.
    Push_Expression(0);
    schedule(schedule_selector(Phase2::Push_Expression), 1.0f);
    Indication_Hide();
    graph->runAction(ProgressFromTo::create(1.5f, 40, 75));
    startEcg();
    breathStep = 1;
    scheduleOnce(schedule_selector(Phase2::Breathing_Indication), 2.0f);
}

void Phase2::Push_Expression(float) {
    sfx().playEffect("push.mp3");
    KivImage::imageChange(lips, "phase2_char1_lips_6.png");
    // The lid frames close from 6 to 10 and open again to 5, eleven frames in all, while the lips
    // and eyebrows change at once.
    showLids({6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5}, 0.2f);
    setEyebrows(partImage("eyebrow_L_6.png"), partImage("eyebrow_R_6.png"));
    scheduleNormalExpression(0.5f);
}

void Phase2::Breath_Action(Ref*) {
    if (breathStep != 2) return;
    Indication_Hide();
    sfx().playEffect("Breathing.mp3", true);
    sfx().playEffect("Need to breathe harder.mp3");
    Animation* breathe = Animation::create({}, 0.5f);
    breathe->addSpriteFrameWithFileName("phase2_char1_lips_12.png");
    breathe->addSpriteFrameWithFileName("phase2_char1_lips_14.png");
    // Two frames of 0.5 s make one breath of 1 s.
    lips->runAction(Repeat::create(Animate::create(breathe), 8));
    // The ordinary breathing is paused while the layers move below, and step 3 schedules it again.
    unschedule(schedule_selector(PhaseScene::Character_Breathing));
    for (Layer* layer : {bodyLayer, featureLayer, headLayer, frontLayer}) {
        // MoveTo uses absolute places, so each 1 s round ends exactly at the origin and the layers
        // cannot drift apart over the four rounds.
        layer->runAction(Repeat::create(
            Sequence::create({MoveTo::create(0.5f, off(0, 3)), MoveTo::create(0.5f, Vec2(0, 0))}), 4));
    }
    breathStep = 3;
    scheduleOnce(schedule_selector(Phase2::Breathing_Indication), 3.0f);
}

// Ends a pass and chooses what comes next. On the first pass the cotton is not done; the injection
// can restart the exercise only after the cotton, so the second pass finds the oxygen missing; the
// third finds both done and completes the phase.
void Phase2::Breathing_Complete(float) {
    breathStep = 100;
    restartRandomLooks();
    stopEcg();
    if (!isCottonDone) {
        makeToolCurrent(cottonTool, "take a cotton swape.mp3");
        cottonStep = 0;
        indicationHand->setRotation(0);
        pointIndicationHand(cottonButton->getPosition() + off(80, 50), Vec2(10, 0));
    } else if (!isOxygenDone) {
        sfx().playEffect("i think i need oxygen.mp3");
        maskState = 0;
        indicationHand->setRotation(0);
        pointIndicationHand(mask->getPosition() + off(30, 100), Vec2(10, 10));
    } else {
        completePhaseAfter(2.0f);
    }
}

void Phase2::Cotton_Action() {
    Indication_Hide();
    takeTool(cottonTool);  // it lies on the arm from now on, waiting for the spray
    // The spray is lit by hand, since it does not go through makeToolCurrent as the cotton and the
    // injection do.
    sprayButton->setOpacity(255);
    sprayHint();
}

void Phase2::Spray_Action() {
    takeTool(sprayTool);
    spraySoundId = sfx().playEffect("spray.mp3", true);
    sprayMist->setPosition(sprayBottle->getPosition() + off(4, 50));
    sprayMist->resetSystem();
    sprayHint();
}

// Runs as the spray's backInBag callback, after a finished or an unfinished try. Unfinished,
// cottonStep stays 1, the value touchBegan needs to hand out the spray again; finished, it becomes
// 2 and touch moves start to rub.
void Phase2::Spray_MenuHide() {
    if (isSprayDone) {
        rubHint();
        touchMarker->setVisible(true);
        cottonStep = 2;
    }
    toolBackInBag(sprayTool);
}

// The injection is offered only once the cotton is done, so the order of the treatments hangs on
// this callback.
void Phase2::Cotton_Hide() {
    if (isCottonDone) {
        makeToolCurrent(injectionTool, "Oh injection time i hate that.mp3");
        injectionHint();
    }
    if (isRubbing) sfx().stopEffect(rubSoundId);
    isRubbing = false;
    toolBackInBag(cottonTool);
}

void Phase2::Injection_Action() {
    // Counts from 1 because it is also the number of the syringe picture shown, injection_1.png.
    plungerCount = 1;
    // The marker is shared with the cotton, which had it at (278, 446), so it is moved to the
    // injection's place before the tool is taken.
    touchMarker->setPosition(dp(300, 459));
    takeTool(injectionTool);
    KivImage::imageChange(syringe, "injection_1.png");
}

void Phase2::Injection_MenuHide() { toolBackInBag(injectionTool); }

// Brings the exercise back to the state init left it in. The graph must be shown again because the
// end of the last pass hid it.
void Phase2::restartExercise() {
    breathStep = 100;
    sweep->setPercentage(0);
    graph->setPercentage(0);
    graph->setVisible(true);
    startEcg();
    graph->runAction(ProgressFromTo::create(2.0f, 0, 40));
    scheduleOnce(schedule_selector(Phase2::Breathing_Indication), 2.0f);
}

void Phase2::Oxygen_Hide(float) {
    // Set before the exercise restarts, so the pass that follows ends the phase instead of
    // offering the mask again.
    isOxygenDone = true;
    sfx().stopAllEffects();
    ecgSoundId = 0;
    playCompleteBurst();
    oxygenFlow->stopSystem();
    maskOnFace->setVisible(false);
    mask->setVisible(true);
    restartExercise();
}

void Phase2::touchBegan(Touch* touch) {
    recordTouch(touch);
    // All four tests run for every touch, in this order.
    if (touchesButton(sprayTool) && sprayState == 0 && !isSprayDone && cottonStep == 1) {
        sfx().playEffect("other button.mp3");
        Spray_Action();
    }
    if (touchesButton(cottonTool) && !isCottonDone && cottonStep == 0) {
        sfx().playEffect("other button.mp3");
        Cotton_Action();
    }
    // Unlike the other two tools, no state is asked for: a tap while the syringe is out starts the
    // injection afresh, with plungerCount back at 1.
    if (touchesButton(injectionTool) && isCottonDone && !isInjectionDone) {
        sfx().playEffect("other button.mp3");
        Injection_Action();
    }
    // maskState is 0 only after Breathing_Complete has offered the mask. It becomes 1 on the first
    // touch, so a second touch within the 3 s cannot schedule Oxygen_Hide twice.
    if (mask->boundingBox().containsPoint(touchPoint) && maskState == 0 && !isOxygenDone) {
        maskState = 1;
        if (mask->isVisible()) {
            sfx().playEffect("other button.mp3");
            Indication_Hide();
            sfx().playEffect("Oxygen Mask.mp3");
            mask->setVisible(false);
            maskOnFace->setVisible(true);
            oxygenFlow->resetSystem();
            scheduleOnce(schedule_selector(Phase2::Oxygen_Hide), 3.0f);
        }
    }
    followFingerBegan();
}

// Soaks the cotton drop by drop. Drops already shown are counted again on each move, so progress
// survives letting go of the bottle, and the fifth visible drop finishes the spraying.
void Phase2::sprayAt() {
    Indication_Hide();
    dragTool(sprayTool, sprayProbe);
    sprayMist->setPosition(touchPoint + off(4, 50));
    int shown = 0;
    for (Sprite* drop : drops) {
        if (!drop->isVisible()) {
            // The drops are children of the cotton, while the probe lies on the phase layer. Their
            // places go through world space into layer space first; comparing them directly would
            // test the wrong spot.
            const Vec2 at = convertToNodeSpace(cotton->convertToWorldSpace(drop->getPosition()));
            if (sprayProbe->boundingBox().containsPoint(at)) drop->setVisible(true);
        }
        if (drop->isVisible()) ++shown;
    }
    if (shown == 5) finishSpray();
}

void Phase2::finishSpray() {
    // State 2 means that the tool is no longer in the finger, so later moves of the same touch do
    // not spray.
    sprayState = 2;
    sprayBottle->stopAllActions();
    sprayMist->stopSystem();
    if (spraySoundId) sfx().stopEffect(spraySoundId);
    finishTool(sprayTool, 150, ToolBurst::Silent);
}

// Runs on each move while cottonStep is 2, wherever the touch began. The loop sound starts when
// the probe enters the wound and stops when it leaves; isRubbing keeps it from being started anew
// on each move.
void Phase2::rubAt() {
    Indication_Hide();
    dragTool(cottonTool, sprayProbe);
    if (probeMeets(sprayProbe, injuryOverlay)) {
        if (!isRubbing) {
            rubSoundId = sfx().playEffect("cotton rub.mp3", true);
            isRubbing = true;
        }
        // Opacity rises by 2 per move from 0. At 250 it becomes 252, and the next move sets 255
        // and finishes, so the 8-bit value cannot wrap and the wound takes 127 moves.
        if (injuryOverlay->getOpacity() < 251) {
            touchMarker->setVisible(false);
            injuryOverlay->setOpacity(static_cast<uint8_t>(injuryOverlay->getOpacity() + 2));
        } else {
            injuryOverlay->setOpacity(255);
            finishRubbing();
        }
    } else if (isRubbing) {
        sfx().stopEffect(rubSoundId);
        isRubbing = false;
    }
}

void Phase2::finishRubbing() {
    cottonStep = 3;
    if (isRubbing) sfx().stopEffect(rubSoundId);
    isRubbing = false;
    finishTool(cottonTool, 150);
}

void Phase2::needleAt() {
    Indication_Hide();
    // Scaling back to the 768 by 1024 design makes the box below independent of the screen. In a
    // window 1536 wide, a touch at x = 604 gives 302, which lies between 295 and 310.
    dragTool(injectionTool, needleProbe);
    // The needle's place is tested on the touch point, in design units.
    const float dx = touchPoint.x * 768.0f / winSize.width;
    const float dy = touchPoint.y * 1024.0f / winSize.height;
    if (dx > 295 && dx < 310 && dy > 373 && dy < 393) {
        touchMarker->setVisible(false);
        // State 2 hands the following moves to pushPlunger. The syringe snaps to its exact place,
        // since the touch may be off by several units.
        injectionState = 2;
        syringe->setPosition(dp(300, 383));
        plungerProbe->setPosition(dp(299, 306));
    }
}

// Counts only upward moves that start on the plunger. The count goes from 1 to 7, so six such
// moves empty the syringe, each showing the next picture and lifting the probe by 6 units to keep
// it under the finger.
void Phase2::pushPlunger(Touch* touch) {
    const bool movedUp = touch->getLocation().y > touch->getPreviousLocation().y;
    if (!plungerProbe->boundingBox().containsPoint(touchPoint) || !movedUp) return;
    ++plungerCount;
    if (plungerCount <= 7) KivImage::imageChange(syringe, "injection_" + std::to_string(plungerCount) + ".png");
    plungerProbe->setPosition(plungerProbe->getPosition() + off(0, 6));
    if (plungerCount > 6) finishInjection();
}

void Phase2::finishInjection() {
    injectionState = 3;
    // The second pass of the exercise starts here, while the syringe is still being put away; it
    // leads to the oxygen mask.
    restartExercise();
    finishTool(injectionTool, 150);
}

void Phase2::touchMoved(Touch* touch) {
    recordTouch(touch);
    if (toolInHand(sprayTool)) {
        sprayAt();
    } else if (cottonStep == 2) {
        rubAt();
    }
    if (toolInHand(injectionTool)) {
        // With else-if, the move that sets the needle does not also count as a push on the
        // plunger.
        needleAt();
    } else if (injectionState == 2) {
        pushPlunger(touch);
    }
    followFingerMoved();
}

void Phase2::touchEnded(Touch* touch) {
    recordTouch(touch);
    // Covers a spray let go before it was finished; finishSpray stops the sound and the mist
    // itself.
    if (releaseTool(sprayTool)) {
        if (spraySoundId) sfx().stopEffect(spraySoundId);
        sprayMist->stopSystem();
    }
    if (releaseTool(injectionTool)) touchMarker->setVisible(false);
    // The cotton stays where the finger left it, and its rubbing sound plays on until the
    // cotton leaves the wound.
    followFingerEnded();
}
