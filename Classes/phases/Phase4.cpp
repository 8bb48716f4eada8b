/*
 * Runs a scene in which the child drags a baby onto the mother. init builds the frame, the
 * mother's rig and the baby in turn, gives up at the first failure, and turns touch on last. The
 * touch handlers then drive babyState from kLying to kCarried, and from there back to kLying on
 * release or on to kGiven once the finger is over the mother. No handler leaves kGiven, so the
 * phase is completed once. The handlers also pass each touch on to the eyes that follow the
 * finger.
 */
#include "phases/Phase4.h"

#include "engine/platform/SceneRegistry.h"
#include "phases/Phase5.h"
#include "shell/Globals.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivSound.h"

using namespace engine;

namespace {
// nextScene holds the function, not a scene, so filling this table builds nothing of Phase 5.
const PhaseFrameTable kFrame = {
    .phase = 4,
    .background = "phase4_background.png",
    .minigameMenu = {510, 950},
    .soundMenu = {640, 950},
    .settingMenu = {640, 950},
    .nextMenu = {640, 830},
    .particleZ = 500,
    .analyticsHit = "Phase_4",
    .nextScene = &Phase5::scene,
    .soundMenuOpen = {640, 830},
    .nextMenuOpen = {640, 710},
    .picker = &miniGame4,
};
const ExpressionTable kExpressions = {
    .prefix = "phase4_char%d_",
    .restLips = "phase4_char%d_lips_17.png",
    .restRightEyebrow = "phase4_char%d_eyebrow_R_5.png",
    .breathingAtCreation = 1.0f,
    .randomLooks = true,
    .randomLooksAtCreation = true,
    .lookStepActive = false,
    .followFinger = true,
    .eyeFollowFactor = 0.005f,
    .bothEarsInLooksAndHappy = false,
};

// Shared by the lying and the moving picture, so the two coincide when they are made.
constexpr float kBabyX = 177, kBabyY = 298, kBabyRotation = -55;
// The hint has to end inside the target box, x 404 to 504 and y 350 to 450, or it would show a
// drop that does not count.
constexpr float kHintToX = 450, kHintToY = 400;
constexpr float kPickerDelay = 2.0f;
}  // namespace

PAVOLUNE_REGISTER_SCENE(Phase4);

Phase4::Phase4() : PhaseScene(kFrame, kExpressions) {}

Scene* Phase4::scene() { return makePhaseScene<Phase4>(); }

Phase4* Phase4::create() { return createInit<Phase4>(); }

bool Phase4::init() {
    if (!initFrame()) return false;
    KivSound::playEffect("hey the baby seems to be hungry.mp3");
    if (!Character_Create()) return false;
    Character_Position();
    if (!addBaby()) return false;
    startExpressions();
    showTheWay();
    // Needs babyButton, so it comes after addBaby; touch follows last because the handlers use the
    // baby's sprites without a null check.
    setTouchEnabled(true);
    return true;
}

bool Phase4::Character_Create() {
    // The layers come first because the parts below are added to them. The chain of parts stops at
    // the first one that fails.
    addRigLayer(bodyLayer);
    addRigLayer(headLayer);
    addRigLayer(featureLayer);
    // The eyebrow named L sits at the larger x and the one named R at the smaller x.
    const bool ok = addRigPart(body, "phase4_mommy_body.png", 450, 333, bodyLayer) &&
                    addRigPart(ear, "phase4_char%d_ear.png", 571, 721, headLayer) &&
                    addRigPart(face, "phase4_char1_face.png", 487, 741, headLayer) &&
                    addRigPart(lips, "phase4_char1_lips_17.png", 478, 680, featureLayer) &&
                    addRigPart(whitePartL, "phase4_char1_white_part_L.png", 442, 744, featureLayer) &&
                    addRigPart(whitePartR, "phase4_char%d_white_part_R.png", 518, 744, featureLayer) &&
                    addRigPart(eyeballL, "phase4_char%d_eyeball_L.png", 439, 741, featureLayer) &&
                    addRigPart(eyeballR, "phase4_char%d_eyeball_R.png", 516, 745, featureLayer) &&
                    addRigPart(eyeLidL, "phase4_char%d_eye_ani_L_1.png", 441, 746, featureLayer) &&
                    addRigPart(eyeLidR, "phase4_char%d_eye_ani_R_1.png", 519, 749, featureLayer) &&
                    addRigPart(nose, "phase4_char%d_nose.png", 477, 711, featureLayer) &&
                    addRigPart(eyebrowL, "phase4_char%d_eyebrow_L_5.png", 516, 774, featureLayer) &&
                    addRigPart(eyebrowR, "phase4_char%d_eyebrow_R_5.png", 430, 774, featureLayer) &&
                    addRigPart(hair, "phase4_char%d_hair.png", 499, 777, featureLayer);
    if (!ok) return false;
    // The mother's lids are the delivery room's.
    startBlinking("phase2_char1_eye_ani_");
    return true;
}

bool Phase4::addBaby() {
    bedSheet = naturalSprite("phase4_bedshit.png", 207, 193);
    babyButton = naturalSprite("phase4_baby_button.png", kBabyX, kBabyY);
    movingBaby = naturalSprite("phase4_baby_move.png", kBabyX, kBabyY);
    if (!bedSheet || !babyButton || !movingBaby) return false;
    babyButton->setRotation(kBabyRotation);
    movingBaby->setRotation(kBabyRotation);
    addChild(bedSheet);
    addChild(babyButton);
    // Added after the button, so the moving baby is drawn over it.
    addChild(movingBaby);
    return true;
}

void Phase4::showTheWay() { demonstrateFromButton(babyButton, dp(kHintToX, kHintToY)); }

// Tests the finger, not the baby's picture. The limits go through dp to match touchPoint, and they
// are strict: design x = 404 is outside, 405 inside.
bool Phase4::overTheMother() const {
    const Vec2 low = dp(kTargetLeft, kTargetBottom);
    const Vec2 high = dp(kTargetRight, kTargetTop);
    return touchPoint.x > low.x && touchPoint.x < high.x && touchPoint.y > low.y && touchPoint.y < high.y;
}

void Phase4::touchBegan(Touch* touch) {
    // Comes first because the hit test below reads touchPoint.
    recordTouch(touch);
    // The state is checked as well as the box, since a hidden button still has its bounding box
    // and would otherwise be picked up again after the baby is given.
    if (babyState == kLying && babyButton->boundingBox().containsPoint(touchPoint)) {
        KivSound::playEffect("other button.mp3");
        babyState = kCarried;
        babyButton->setVisible(false);
    }
    followFingerBegan();
}

void Phase4::touchMoved(Touch* touch) {
    recordTouch(touch);
    if (babyState == kCarried) {
        // The hint goes away at the first move, not at the touch itself.
        Indication_Hide();
        movingBaby->setPosition(touchPoint);
        // The finger need not lift: passing over the mother is enough.
        if (overTheMother()) giveToTheMother();
    }
    followFingerMoved();
}

void Phase4::giveToTheMother() {
    KivSound::playEffect("uhhh.mp3");
    // Later moves and the release of this same touch now skip their baby branches, so the sound
    // and the completion are not repeated.
    babyState = kGiven;
    // The new body picture already contains the baby, so the separate one must disappear.
    movingBaby->setVisible(false);
    KivImage::imageChange(body, "phase4_mommy_body_with_baby.png");
    completePhaseAfter(kPickerDelay);
}

void Phase4::touchEnded(Touch* touch) {
    recordTouch(touch);
    // After kGiven this is skipped, so lifting the finger does not bring the baby back to the bed.
    if (babyState == kCarried) {
        // Let go away from the mother: the baby lies down again and the hint shows the way anew.
        park(movingBaby);
        babyButton->setVisible(true);
        babyState = kLying;
        showTheWay();
    }
    followFingerEnded();
    logTouchPoint();
}
