#include "phases/Phase2.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/render/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "phases/Phase3.h"
#include "shell/ScreenMetrics.h"

using namespace engine;

namespace {
const PhaseFrameTable kFrame = {2, "phase2_i-pad.png", {530, 970}, {120, 950}, {120, 950}, {650, 970}, 500, "Phase_2",
                                &Phase3::scene, true};
const ExpressionTable kExpressions = {"phase2_char%d_", "phase2_char%d_lips_14.png", "phase2_char%d_eyebrow_R_5.png",
                                      3.0f, true, false, true, false, 0.0f, false};

constexpr float kParked = 100000.0f;
const char* const kBlankButton = "phase2_blank_button.png";
const char* const kEcgSound = "Pressing ecg machine's button.mp3";

AudioEngine& sfx() { return AudioEngine::instance(); }
Vec2 dp(float x, float y) { return metrics::designPointNoOffset(x, y); }
Vec2 off(float x, float y) { return metrics::designOffset(x, y); }


Sprite* averageButton(const char* file, float x, float y) {
    Sprite* s = Sprite::create(file);
    if (!s) return nullptr;
    s->setPosition(dp(x, y));
    s->setScale(metrics::average());
    s->setOpacity(150);
    return s;
}

// A button shows another picture; its texture rectangle stays.
void swapPicture(Sprite* sprite, const char* file) {
    if (Texture2D* texture = TextureCache::instance().addImage(file)) sprite->setTexture(texture);
}

Sprite* probe(float naturalFactor) {
    Sprite* s = Sprite::create("hidden.png");
    if (!s) return nullptr;
    metrics::applyNaturalScale(s, naturalFactor);
    s->setPosition(kParked, kParked);
    s->setVisible(false);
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
    graph->setType(ProgressTimer::Type::Bar);
    graph->setMidpoint(Vec2(0, 0));
    graph->setBarChangeRate(Vec2(1, 0));
    graph->setPercentage(0);
    graph->setPosition(monitor->getContentSize().width / 2.45f, monitor->getContentSize().height / 2);
    monitor->addChild(graph);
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

    if (!Spray_Create() || !Cotton_Create() || !Injection_Create()) return false;

    startEcg();
    scheduleOnce(schedule_selector(Phase2::Breathing_Indication), 2.0f);
    startExpressions();
    setTouchEnabled(true);
    return true;
}

bool Phase2::Character_Create() {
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
    injuryOverlay->setOpacity(0);
    startBlinking("phase2_char1_eye_ani_");
    Character_Position();
    return true;
}

bool Phase2::Spray_Create() {
    sprayMist = ParticleSystem::create("spray_particle.plist");
    if (!sprayMist) return false;
    const float k = winSize.width / 768.0f;
    sprayMist->setStartSize(sprayMist->getStartSize() * k);
    sprayMist->setStartSizeVar(sprayMist->getStartSizeVar() * k);
    sprayMist->setEndSize(sprayMist->getEndSize() * k);
    sprayMist->setEndSizeVar(sprayMist->getEndSizeVar() * k);
    sprayMist->setPosition(kParked, kParked);
    sprayMist->stopSystem();
    addChild(sprayMist, 500);

    sprayBottle = Sprite::create("Spray_Bottel_move.png");
    sprayProbe = probe(0.4f);
    if (!sprayBottle || !sprayProbe) return false;
    metrics::applyNaturalScale(sprayBottle);
    sprayBottle->setFlipX(true);
    sprayBottle->setPosition(kParked, kParked);
    addChild(sprayBottle, 20);
    addChild(sprayProbe);
    return true;
}

bool Phase2::Cotton_Create() {
    cotton = Sprite::create("cottan_move.png");
    touchMarker = Sprite::create("Touch_3.png");
    if (!cotton || !touchMarker) return false;
    metrics::applyNaturalScale(cotton);
    cotton->setPosition(kParked, kParked);
    addChild(cotton, 20);

    const float avg = metrics::average();
    touchMarker->setPosition(dp(278, 446));
    touchMarker->setScale(avg);
    touchMarker->setVisible(false);
    addChild(touchMarker, 19);
    touchMarker->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(1.0f, 1.1f * avg), ScaleTo::create(1.0f, avg)})));

    const Size c = cotton->getContentSize();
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
    return true;
}

bool Phase2::Injection_Create() {
    syringe = Sprite::create("injection_1.png");
    needleProbe = probe(0.4f);
    plungerProbe = probe(0.7f);
    if (!syringe || !needleProbe || !plungerProbe) return false;
    metrics::applyNaturalScale(syringe);
    syringe->setPosition(kParked, kParked);
    addChild(syringe, 20);
    addChild(needleProbe, 20);
    addChild(plungerProbe, 20);
    return true;
}

void Phase2::startEcg() {
    stopEcg();
    ecgSoundId = sfx().playEffect(kEcgSound, true);
}

void Phase2::stopEcg() {
    if (ecgSoundId) sfx().stopEffect(ecgSoundId);
    ecgSoundId = 0;
}

void Phase2::sprayHint() { toolHint(sprayButton->getPosition() + off(80, 50), cotton->getPosition() + off(80, 50)); }

void Phase2::rubHint() { toolHint(cotton->getPosition() + off(20, 50), injuryOverlay->getPosition() + off(30, 0)); }

void Phase2::injectionHint() { toolHint(injectionButton->getPosition() + off(80, 50), dp(331, 460)); }

void Phase2::toolHint(Vec2 from, Vec2 to) {
    indicationHand->stopAllActions();
    indicationHand->setRotation(0);
    indicationHand->setPosition(from);
    indicationHand->runAction(RepeatForever::create(
        Sequence::create({Show::create(), MoveTo::create(1.0f, to), Hide::create(), Place::create(from)})));
}

void Phase2::Breathing_Indication(float) {
    switch (breathStep) {
        case 100:
            stopEcg();
            indicationHand->stopAllActions();
            indicationHand->setRotation(110);
            indicationHand->setPosition(pushMenu->getPosition() + off(0, -80));
            bobIndicationHand(Vec2(0, -10));
            breathStep = 0;
            break;
        case 1:
            unschedule(schedule_selector(Phase2::Push_Expression));
            stopEcg();
            indicationHand->stopAllActions();
            indicationHand->setRotation(110);
            indicationHand->setPosition(breathMenu->getPosition() + off(0, -80));
            bobIndicationHand(Vec2(0, -10));
            breathStep = 2;
            break;
        case 3:
            schedule(schedule_selector(PhaseScene::Character_Breathing), 3.0f);
            lips->stopAllActions();
            showImage(lips, "phase2_char1_lips_14.png");
            graph->runAction(ProgressFromTo::create(1.5f, 75, 100));
            sfx().stopAllEffects();
            ecgSoundId = 0;
            startEcg();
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
    if (breathStep != 0) return;
    unschedule(schedule_selector(PhaseScene::NormalExpression));
    unschedule(schedule_selector(PhaseScene::RandomExpression));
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
    showImage(lips, "phase2_char1_lips_6.png");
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
    lips->runAction(Repeat::create(Animate::create(breathe), 8));
    unschedule(schedule_selector(PhaseScene::Character_Breathing));
    for (Layer* layer : {bodyLayer, featureLayer, headLayer, frontLayer}) {
        layer->runAction(Repeat::create(
            Sequence::create({MoveTo::create(0.5f, off(0, 3)), MoveTo::create(0.5f, Vec2(0, 0))}), 4));
    }
    breathStep = 3;
    scheduleOnce(schedule_selector(Phase2::Breathing_Indication), 3.0f);
}

void Phase2::Breathing_Complete(float) {
    breathStep = 100;
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    schedule(schedule_selector(PhaseScene::RandomExpression), 5.0f);
    stopEcg();
    if (!isCottonDone) {
        sfx().playEffect("take a cotton swape.mp3");
        cottonButton->setOpacity(255);
        cottonStep = 0;
        indicationHand->stopAllActions();
        indicationHand->setRotation(0);
        indicationHand->setPosition(cottonButton->getPosition() + off(80, 50));
        bobIndicationHand(Vec2(10, 0));
    } else if (!isOxygenDone) {
        sfx().playEffect("i think i need oxygen.mp3");
        maskState = 0;
        indicationHand->stopAllActions();
        indicationHand->setRotation(0);
        indicationHand->setPosition(mask->getPosition() + off(30, 100));
        bobIndicationHand(Vec2(10, 10));
    } else {
        playCompleteBurst();
        pulseNextItem();
        scheduleOnce(schedule_selector(Phase2::Next_Phase), 2.0f);
    }
}

void Phase2::Next_Phase(float) { returnToPhasePicker(2); }

void Phase2::Cotton_Action() {
    Indication_Hide();
    SettingHide();
    cottonStep = 1;
    sprayButton->setOpacity(255);
    swapPicture(cottonButton, kBlankButton);
    cotton->setPosition(dp(187, 597));
    cotton->setVisible(true);
    sprayHint();
    unschedule(schedule_selector(PhaseScene::NormalExpression));
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    tiredExpression();
    scheduleNormalExpression(1.0f);
}

void Phase2::Spray_Action() {
    SettingHide();
    sprayState = 1;
    spraySoundId = sfx().playEffect("spray.mp3", true);
    swapPicture(sprayButton, kBlankButton);
    sprayBottle->setPosition(dp(90, 711));
    sprayBottle->setVisible(true);
    sprayMist->setPosition(sprayBottle->getPosition() + off(4, 50));
    sprayMist->resetSystem();
    sprayHint();
    unschedule(schedule_selector(PhaseScene::NormalExpression));
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    SadExpression();
    scheduleNormalExpression(1.0f);
}

void Phase2::returnTool(Sprite* tool, Vec2 home, void (Phase2::*then)()) {
    tool->runAction(Sequence::create({MoveTo::create(0.2f, dp(home.x, home.y)), Hide::create(),
                                      CallFunc::create([this, then] { (this->*then)(); }),
                                      Place::create(Vec2(kParked, kParked))}));
}

void Phase2::Spray_MenuHide() {
    if (isSprayDone) {
        rubHint();
        touchMarker->setVisible(true);
        cottonStep = 2;
    } else if (cottonStep == 1) {
        sprayHint();  // not yet: the hand shows the way again
    }
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    schedule(schedule_selector(PhaseScene::RandomExpression), 5.0f);
    SettingShow();
    sprayState = 0;
    swapPicture(sprayButton, "phase2_spray_button.png");
}

void Phase2::Cotton_Hide() {
    if (isCottonDone) {
        sfx().playEffect("Oh injection time i hate that.mp3");
        injectionButton->setOpacity(255);
        injectionHint();
    }
    if (isRubbing) sfx().stopEffect(rubSoundId);
    isRubbing = false;
    SettingShow();
    cottonStep = 0;
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    schedule(schedule_selector(PhaseScene::RandomExpression), 5.0f);
    swapPicture(cottonButton, "phase2_cotton_button.png");
}

void Phase2::Injection_Action() {
    injectionState = 1;
    plungerCount = 1;
    swapPicture(injectionButton, kBlankButton);
    syringe->setPosition(dp(89, 304));
    showImage(syringe, "injection_1.png");
    syringe->setVisible(true);
    touchMarker->setPosition(dp(300, 459));
    touchMarker->setVisible(true);
    unschedule(schedule_selector(PhaseScene::NormalExpression));
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    SadExpression();
    scheduleNormalExpression(1.0f);
}

void Phase2::Injection_MenuHide() {
    if (!isInjectionDone) injectionHint();  // the syringe came back unused: show the way again
    unschedule(schedule_selector(PhaseScene::RandomExpression));
    schedule(schedule_selector(PhaseScene::RandomExpression), 5.0f);
    SettingShow();
    injectionState = 0;
    swapPicture(injectionButton, "phase2_injection_button.png");
}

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
    isOxygenDone = true;
    completeParticle->resetSystem();
    sfx().stopAllEffects();
    ecgSoundId = 0;
    sfx().playEffect("Particle_1.m4a");
    oxygenFlow->stopSystem();
    maskOnFace->setVisible(false);
    mask->setVisible(true);
    restartExercise();
}

void Phase2::touchBegan(Touch* touch) {
    touchPoint = convertTouchToNodeSpace(touch);
    if (sprayButton->boundingBox().containsPoint(touchPoint) && sprayState == 0 && !isSprayDone && cottonStep == 1) {
        sfx().playEffect("other button.mp3");
        Spray_Action();
    }
    if (cottonButton->boundingBox().containsPoint(touchPoint) && !isCottonDone && cottonStep == 0) {
        sfx().playEffect("other button.mp3");
        Cotton_Action();
    }
    if (injectionButton->boundingBox().containsPoint(touchPoint) && isCottonDone && !isInjectionDone) {
        sfx().playEffect("other button.mp3");
        SettingHide();
        Injection_Action();
    }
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
}

void Phase2::finishSpray() {
    sprayButton->setOpacity(150);
    sprayState = 2;
    isSprayDone = true;
    sprayBottle->stopAllActions();
    sprayMist->stopSystem();
    completeParticle->resetSystem();
    if (spraySoundId) sfx().stopEffect(spraySoundId);
    returnTool(sprayBottle, Vec2(90, 711), &Phase2::Spray_MenuHide);
}

void Phase2::rubAt(Vec2 p) {
    Indication_Hide();
    cotton->setPosition(p);
    sprayProbe->setPosition(p);
    if (sprayProbe->boundingBox().intersectsRect(injuryOverlay->boundingBox())) {
        if (!isRubbing) {
            rubSoundId = sfx().playEffect("cotton rub.mp3", true);
            isRubbing = true;
        }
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
    isCottonDone = true;
    completeParticle->resetSystem();
    sfx().playEffect("Particle_1.m4a");
    cottonButton->setOpacity(150);
    if (isRubbing) sfx().stopEffect(rubSoundId);
    isRubbing = false;
    returnTool(cotton, Vec2(86, 508), &Phase2::Cotton_Hide);
}

void Phase2::finishInjection() {
    returnTool(syringe, Vec2(89, 304), &Phase2::Injection_MenuHide);
    restartExercise();
    injectionButton->setOpacity(150);
    injectionState = 3;
    if (!isInjectionDone) {
        sfx().playEffect("Particle_1.m4a");
        completeParticle->resetSystem();
        isInjectionDone = true;
    }
}

void Phase2::touchMoved(Touch* touch) {
    touchPoint = convertTouchToNodeSpace(touch);
    const Vec2 p = touchPoint;
    if (sprayState == 1) {
        Indication_Hide();
        sprayBottle->setPosition(p);
        sprayProbe->setPosition(p + off(50, 50));
        sprayMist->setPosition(p + off(4, 50));
        int shown = 0;
        for (Sprite* drop : drops) {
            if (!drop->isVisible()) {
                const Vec2 at = convertToNodeSpace(cotton->convertToWorldSpace(drop->getPosition()));
                if (sprayProbe->boundingBox().containsPoint(at)) drop->setVisible(true);
            }
            if (drop->isVisible()) ++shown;
        }
        if (shown == 5) finishSpray();
    } else if (cottonStep == 2) {
        rubAt(p);
    }
    if (injectionState == 1) {
        Indication_Hide();
        syringe->setPosition(p);
        needleProbe->setPosition(p + off(0, 80));
        const float dx = p.x * 768.0f / winSize.width;
        const float dy = p.y * 1024.0f / winSize.height;
        if (dx > 295 && dx < 310 && dy > 373 && dy < 393) {
            touchMarker->setVisible(false);
            injectionState = 2;
            syringe->setPosition(dp(300, 383));
            plungerProbe->setPosition(dp(299, 306));
            // The hand shows the push: up along the plunger.
            toolHint(plungerProbe->getPosition() + off(40, -20), plungerProbe->getPosition() + off(40, 40));
        }
    } else if (injectionState == 2) {
        const bool movedUp = touch->getLocation().y > touch->getPreviousLocation().y;
        if (plungerProbe->boundingBox().containsPoint(p) && movedUp) {
            Indication_Hide();
            ++plungerCount;
            if (plungerCount <= 7) showImage(syringe, "injection_" + std::to_string(plungerCount) + ".png");
            plungerProbe->setPosition(plungerProbe->getPosition() + off(0, 6));
            if (plungerCount > 6) finishInjection();
        }
    }
}

void Phase2::touchEnded(Touch* touch) {
    touchPoint = convertTouchToNodeSpace(touch);
    // A tool on its way back is no longer in the finger (its return hook frees it).
    if (sprayState == 1) {
        if (spraySoundId) sfx().stopEffect(spraySoundId);
        sprayBottle->stopAllActions();
        sprayMist->stopSystem();
        sprayState = 2;
        returnTool(sprayBottle, Vec2(90, 711), &Phase2::Spray_MenuHide);
    }
    if (injectionState == 1) {
        touchMarker->setVisible(false);
        syringe->stopAllActions();
        injectionState = 3;
        returnTool(syringe, Vec2(89, 304), &Phase2::Injection_MenuHide);
    }
    // A lifted finger leaves the cotton where it is; its rubbing sound stops with the finger and
    // the hand shows the rubbing again.
    if (isRubbing) {
        sfx().stopEffect(rubSoundId);
        isRubbing = false;
    }
    if (cottonStep == 2) rubHint();
}
