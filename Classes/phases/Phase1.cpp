/*
 * Runs a scene in which six things are packed into a bag and a phone call is then made. init
 * builds the picture from back to front, and two timed steps change the sign and then open the
 * scene to touch. From there thought clouds set the order: a thing can be picked up only while its
 * own cloud is fully grown, and packing it pops the next cloud. The seventh thing opens the phone,
 * where keypadState walks through 9, 1, 1 and the call key. packedCount, draggedItem, keypadState
 * and callState carry the progress between the touch handlers and the timers.
 */
#include "phases/Phase1.h"

#include <cstdio>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/services/AudioEngine.h"
#include "phases/Phase1Texts.h"
#include "phases/Phase2.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivLayer.h"
#include "toolkit/KivSound.h"
#include "toolkit/KivTimer.h"

using namespace engine;

namespace {
// The sound button starts at the settings button's point and opens to {680, 830}, which is where
// Next stands when folded. Next therefore steps down by the same 120 units to {680, 710}; change
// these points together.
const PhaseFrameTable kFrame = {
    .phase = 1,
    .background = "phase1_bg.jpg",
    .minigameMenu = {550, 950},
    .soundMenu = {680, 950},
    .settingMenu = {680, 950},
    .nextMenu = {680, 830},
    .particleZ = 700,
    .analyticsHit = "Phase_1",
    .nextScene = &Phase2::scene,
    .layerScaleX = 0.9f,  // the whole of Phase 1, menu bar included, is drawn at 90 % width
    .soundMenuOpen = {680, 830},
    .nextMenuOpen = {680, 710},
    .picker = &miniGame1,
};
const ExpressionTable kExpressions = {
    .prefix = "char%d_",
    .restLips = "char%d_lips_17.png",
    .restRightEyebrow = "char%d_eyebrow_R_5.png",
    .breathingAtCreation = 1.0f,
    .randomLooks = true,
    .randomLooksAtCreation = true,
    .lookStepActive = true,
    .followFinger = true,
    .eyeFollowFactor = 0.005f,
    .bothEarsInLooksAndHappy = false,
};

// Row 0 is a filler, so the index equals the item number used in the file names, the tags and the
// clouds.
constexpr float kRoomItems[8][2] = {{0, 0},     {695, 143}, {703, 383}, {710, 234},
                                    {61, 331},  {128, 697}, {183, 758}, {52, 706}};
constexpr float kBagItems[7][2] = {{0, 0}, {77, 145}, {99, 172}, {112, 173}, {140, 144}, {146, 158}, {164, 142}};
// Room items are created in this order (items 3, 1 and 2 stand on the shelf on the right).
constexpr int kRoomOrder[7] = {3, 1, 2, 4, 5, 6, 7};

// The pattern must hold exactly one %d, and results longer than 63 characters are cut. For
// example, "phase1_bg_item_%d.png" with 3 gives "phase1_bg_item_3.png".
std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

LabelTTF* cheeseLabel(const char* text, float size, const Color3B& color) {
    LabelTTF* label = LabelTTF::create(text, "CHEESEBU", size);
    if (label) label->setColor(color);
    return label;
}
}  // namespace

PAVOLUNE_REGISTER_SCENE(Phase1);

Phase1::Phase1() : PhaseScene(kFrame, kExpressions) {}

Scene* Phase1::scene() { return makePhaseScene<Phase1>(); }

Phase1* Phase1::create() { return createInit<Phase1>(); }

// The order of the build steps is also the drawing order for children with equal z: room, then
// character, then clouds, sign and bag. Each step returns false at the first picture that cannot
// be made, and the scene is then given up.
bool Phase1::init() {
    if (!initFrame()) return false;
    if (!buildRoom()) return false;
    if (!Character_Create()) return false;
    Character_Position();
    if (!buildPhone()) return false;

    KivSound::playEffect("There is gonna full.mp3");
    // Starts the opening chain: the second message comes after 5 s and Show_Popup 2 s later, so
    // the player can act about 7 s after creation.
    scheduleOnce(schedule_selector(Phase1::Change_Label_Text), 5.0f);
    startExpressions();
    // Touches stay off until Show_Popup turns them on.
    setTouchEnabled(false);
    return true;
}

bool Phase1::buildRoom() {
    toy = naturalSprite("phase1_bg_toy.png", 434, 380);
    toyCar = naturalSprite("phase1_bg_toy_car.png", 523, 83);
    if (!toy || !toyCar) return false;
    addChild(toy);
    addChild(toyCar);
    for (int k : kRoomOrder) {
        roomItem[k] = naturalSprite(numbered("phase1_bg_item_%d.png", k), kRoomItems[k][0], kRoomItems[k][1]);
        if (!roomItem[k]) return false;
        // touchBegan reads this tag to learn which thing is being dragged. Item 7 opens the phone
        // and is not dragged, so it gets none.
        if (k <= 6) roomItem[k]->setTag(k);
        addChild(roomItem[k]);
    }
    blinkingPicture = naturalSprite("phase1_baby_char1_eye_ani_1.png", 539, 309);
    if (!blinkingPicture) return false;
    addChild(blinkingPicture);
    Animation* blink = Animation::create({}, 0.15f);
    // The frames run up to 5 and back, nine in all at 0.15 s each, so one blink takes 1.35 s and
    // repeats after a 3 s rest.
    for (int f : {1, 2, 3, 4, 5, 4, 3, 2, 1}) blink->addSpriteFrameWithFileName(numbered("phase1_baby_char1_eye_ani_%d.png", f));
    blinkingPicture->runAction(RepeatForever::create(Sequence::create({Animate::create(blink), DelayTime::create(3.0f)})));
    return true;
}

bool Phase1::Character_Create() {
    addRigLayer(bodyLayer);
    addRigLayer(headLayer);
    addRigLayer(featureLayer);
    // The && chain makes the parts in the listed order and stops at the first failure. White part,
    // eyeball and lid of one eye share the same point, so moving an eye means changing all three.
    const bool ok = addRigPart(body, "char%d_body.png", 257, 264, bodyLayer) &&
                    addRigPart(ear, "char%d_ear.png", 206, 551, headLayer) &&
                    addRigPart(face, "char%d_face.png", 267, 561, headLayer) &&
                    addRigPart(lips, "char%d_lips_17.png", 271, 522, featureLayer) &&
                    addRigPart(whitePartL, "char%d_white_part_L.png", 244, 566, featureLayer) &&
                    addRigPart(whitePartR, "char%d_white_part_R.png", 301, 566, featureLayer) &&
                    addRigPart(eyeballL, "char%d_eyeball_L.png", 244, 566, featureLayer) &&
                    addRigPart(eyeballR, "char%d_eyeball_R.png", 301, 566, featureLayer) &&
                    addRigPart(eyeLidL, "char%d_eye_ani_L_1.png", 244, 566, featureLayer) &&
                    addRigPart(eyeLidR, "char%d_eye_ani_R_1.png", 301, 566, featureLayer) &&
                    addRigPart(nose, "char%d_nose.png", 277, 545, featureLayer) &&
                    addRigPart(eyebrowL, "char%d_eyebrow_L_5.png", 250, 587, featureLayer) &&
                    addRigPart(eyebrowR, "char%d_eyebrow_R_5.png", 305, 587, featureLayer) &&
                    addRigPart(hair, "char%d_hair.png", 257, 584, featureLayer);
    if (!ok) return false;
    startBlinking("char1_eye_ani_");
    return true;
}

// Makes everything the later steps need in its waiting state: scaled to zero, invisible or placed
// far outside the window. The touch handlers and timers then only reveal or move these nodes and
// do not check them for null.
bool Phase1::buildPhone() {
    for (int k = 1; k <= 7; ++k) {
        thoughtCloud[k] = Sprite::create(numbered("thought_cloud_%d.png", k));
        if (!thoughtCloud[k]) return false;
        // With the anchor in the lower left corner the cloud grows up and to the right from this
        // point, instead of from its middle.
        thoughtCloud[k]->setAnchorPoint(Vec2(0, 0));
        thoughtCloud[k]->setPosition(dp(326, 623));
        thoughtCloud[k]->setScale(0);
        addChild(thoughtCloud[k]);
    }

    signBoard = naturalSprite("phase1_lable.png", 539, 703);
    if (!signBoard) return false;
    addChild(signBoard);
    signText = LabelTTF::create(phase1::firstMessage(LanguageID), "Arial Black", LanguageID == 2 ? 18.0f : 20.0f);
    if (!signText) return false;
    signText->setColor(Color3B{255, 0, 0});
    const Size board = signBoard->getContentSize();
    // The text is a child of the board, so this is in the board's own space and needs no dp.
    // Dividing by 1.9 puts it slightly right of the middle: 200 on a board 380 wide.
    signText->setPosition(board.width / 1.9f, board.height / 2);
    signBoard->addChild(signText);
    fitSignText();

    // The bag is drawn in two halves at the same point. The back goes in before the bag items and
    // the front after them, so packed things appear to sit inside; keep this order.
    bagBack = naturalSprite("phase1_bag_2.png", 113, 92);
    if (!bagBack) return false;
    addChild(bagBack);
    for (int k = 1; k <= 6; ++k) {
        bagItem[k] = naturalSprite(numbered("phase1_bag_item_%d.png", k), kBagItems[k][0], kBagItems[k][1]);
        if (!bagItem[k]) return false;
        bagItem[k]->setVisible(false);
        addChild(bagItem[k]);
    }
    for (int k = 1; k <= 6; ++k) {
        // A second picture of each thing, which follows the finger while the original stays hidden
        // at its place. Its z of 20 keeps it above the room and the bag.
        dragCopy[k] = naturalSprite(numbered("phase1_bg_item_%d.png", k), kRoomItems[k][0], kRoomItems[k][1]);
        if (!dragCopy[k]) return false;
        dragCopy[k]->setVisible(false);
        addChild(dragCopy[k], 20);
    }
    bagTarget = addProbe(metrics::average(), metrics::average());
    touchProbe = addProbe(metrics::average(), metrics::average());
    if (!bagTarget || !touchProbe) return false;
    bagTarget->setPosition(dp(112, 180));
    // Far away from the bag until a drag moves it, so the two probes cannot meet by accident.
    touchProbe->setPosition(10000, 10000);
    bagFront = naturalSprite("phase1_bag_1.png", 113, 92);
    if (!bagFront) return false;
    addChild(bagFront);

    // The phone: a see-through full-window layer that pops open from the centre.
    phoneLayer = KivLayer::layerAdd(this, 0, 0, 0, 0, winSize.width, winSize.height);
    if (!phoneLayer) return false;
    phoneLayer->setPosition(0, 0);
    phoneLayer->setScale(0);
    // Above the drag copies at 20; touchBegan later lifts the pointing hand to 700 so that it
    // shows over the phone.
    reorderChild(phoneLayer, 500);

    auto phonePart = [&](const char* file, float x, float y) -> KivImage* {
        // imageAdd takes x and y separately, hence the two dp calls. A null result is passed on
        // for the caller to test.
        KivImage* s = KivImage::imageAdd(phoneLayer, file, dp(x, y).x, dp(x, y).y);
        if (s) metrics::applyNaturalScale(s);
        return s;
    };
    if (!phonePart("PopUp_Bg.png", 384, 512)) return false;
    phone = phonePart("mobil.png", 384, 512);
    key1 = phonePart("button1.png", 276, 360);
    key9 = phonePart("button9.png", 510, 162);
    callKey = phonePart("Call.png", 268, 495);
    if (!phone || !key1 || !key9 || !callKey) return false;
    callKey->setFlipX(true);
    const char* parts[5] = {"mobile_part.png", "mobile_part_2.png", "mobile_part_3.png", "mobile_part_4.png",
                            "mobile_part_5.png"};
    const float partX[5] = {384, 300, 320, 350, 380};
    for (int i = 0; i < 5; ++i) {
        callPart[i] = phonePart(parts[i], partX[i], 550);
        if (!callPart[i]) return false;
        // These stay invisible until the call: touchBegan grows the first one and timerkeypad the
        // other four.
        callPart[i]->setScale(0);
    }
    const char* digits[3] = {"9", "1", "1"};
    const float numberX[3] = {435, 460, 480};
    for (int i = 0; i < 3; ++i) {
        callNumber[i] = cheeseLabel(digits[i], 60, colors::White);
        if (!callNumber[i]) return false;
        callNumber[i]->setPosition(dp(numberX[i], 550));
        callNumber[i]->setScale(0);
        phoneLayer->addChild(callNumber[i]);
    }
    const char* printed[7] = {"2", "3", "4", "5", "6", "7", "8"};
    const float printedAt[7][2] = {{385, 365}, {488, 368}, {272, 260}, {385, 270}, {500, 260}, {270, 170}, {385, 173}};
    for (int i = 0; i < 7; ++i) {
        // Plain labels for the digits that cannot be pressed. 1 and 9 are pictures of their own
        // and get their labels below, as children placed at the middle of the key.
        LabelTTF* label = cheeseLabel(printed[i], 60, colors::White);
        if (!label) return false;
        label->setPosition(dp(printedAt[i][0], printedAt[i][1]));
        metrics::applyNaturalScale(label);
        phoneLayer->addChild(label);
    }
    for (auto [key, text] : {std::pair{key1, "1"}, std::pair{key9, "9"}}) {
        LabelTTF* label = cheeseLabel(text, 60, colors::White);
        if (!label) return false;
        label->setPosition(key->getContentSize().width / 2, key->getContentSize().height / 2);
        key->addChild(label);
    }
    for (int i = 0; i < 3; ++i) {
        dialled[i] = LabelTTF::create(digits[i], "CHEESEBU", 80);
        if (!dialled[i]) return false;
        dialled[i]->setColor(colors::Black);
        // The dialled digits wait far to the right; touchBegan moves each into the row at x 330,
        // 390 and 450 as its key is pressed.
        dialled[i]->setPosition(dp(3300, 670));
        metrics::applyNaturalScale(dialled[i]);
        phoneLayer->addChild(dialled[i]);
    }
    return true;
}

void Phase1::fitSignText() {
    // Long lines of some languages would run over the frame: the text shrinks to fit inside it.
    const Size board = signBoard->getContentSize();
    // The content size does not include the node's scale, so calling this again after a text
    // change measures the new text and not the earlier shrinking.
    const Size text = signText->getContentSize();
    const float room = board.width * 0.76f;  // the text sits a little right of the middle
    const float roomHigh = board.height * 0.8f;
    float scale = 1.0f;
    if (text.width > room) scale = room / text.width;
    // The height is tested after the width has been fitted. On a 400 by 100 board the limits are
    // 304 and 80: a text of 380 by 120 first gets 0.8, is then still 96 high, and ends at 80 /
    // 120, about 0.67. Text that fits keeps scale 1.
    if (text.height * scale > roomHigh) scale = roomHigh / text.height;
    signText->setScale(scale);
}

void Phase1::Change_Label_Text(float) {
    signText->setString(phase1::secondMessage(LanguageID));
    // The scale was worked out for the first message, so it has to be found again for this one.
    fitSignText();
    KivSound::playEffect("First let pack the things.mp3");
    scheduleOnce(schedule_selector(Phase1::Show_Popup), 2.0f);
}

void Phase1::Show_Popup(float) {
    signBoard->setVisible(false);
    park(signBoard);
    popCloud(1);
    // The cloud's callback reads this count when its growth ends half a second later, so setting
    // it after popCloud is early enough.
    packedCount = 0;
    pointHandAt(roomItem[1]);
    // Lifts the first half of lockedOut; without it the handlers would record touches but do
    // nothing with them.
    popupShown = true;
    setTouchEnabled(true);
}

void Phase1::popCloud(int k) {
    // The end scale must stay the very value that cloudShowing compares with, or no thing could be
    // picked up. The voice follows once the cloud is full size.
    thoughtCloud[k]->runAction(Sequence::create({EaseBounceOut::create(ScaleTo::create(0.5f, metrics::average())),
                                                 CallFunc::create([this] { Thought_Vocal(); })}));
}

// While a cloud is still growing, a touch on its thing has no effect. Packed things have their
// cloud back at zero, so they fail this test too.
bool Phase1::cloudShowing(int k) const {
    // Only the fully grown cloud counts: its scale is exactly the average scale.
    return thoughtCloud[k]->getScaleX() == metrics::average() && thoughtCloud[k]->getScaleY() == metrics::average();
}

void Phase1::pointHandAt(Node* node) { pointIndicationHand(node->getPosition() + off(40, 70), Vec2(5, 10)); }

void Phase1::Thought_Vocal() {
    static const char* const kVoices[7] = {"A cap.mp3", "Nappy for the baby.mp3", nullptr, "dress for the baby.mp3",
                                           "Soother.mp3", "Uhh the milk bottle.mp3", "Let me call 911.mp3"};
    // The count of packed things picks the voice for the cloud just shown: 0 belongs to cloud 1
    // and 6 to cloud 7, the call. Entry 2 is null, so cloud 3 appears in silence.
    if (packedCount >= 0 && packedCount < 7 && kVoices[packedCount]) KivSound::playEffect(kVoices[packedCount]);
}

bool Phase1::keyHit(Node* key) const {
    // The keys are tested where they are drawn: the touch in the phone layer's own space.
    return key->boundingBox().containsPoint(phoneLayer->convertToNodeSpace(convertToWorldSpace(touchPoint)));
}

// callState is 1 from timerkeypad until settouch, which keeps the handlers idle while the call
// plays.
bool Phase1::lockedOut() const { return !popupShown || callState == 1; }

void Phase1::touchBegan(Touch* touch) {
    recordTouch(touch);
    if (lockedOut()) return;
    if (draggedItem == 0) {
        for (int k = 1; k <= 6; ++k) {
            // All three tests are needed: the finger is on the thing, its cloud asks for it, and
            // it is not hidden because its copy is still gliding back.
            if (roomItem[k]->boundingBox().containsPoint(touchPoint) && cloudShowing(k) && roomItem[k]->isVisible()) {
                AudioEngine::instance().playEffect("other button.mp3");
                Indication_Hide();
                // The menu bar stays hidden during a drag. touchMoved brings it back when the
                // thing is packed and touchEnded when it is let go elsewhere.
                SettingHide();
                pointHandAt(bagTarget);
                draggedItem = roomItem[k]->getTag();
                roomItem[k]->setVisible(false);
                dragCopy[k]->setPosition(touchPoint);
                dragCopy[k]->setVisible(true);
                // A touch that picks something up ends here, so it reaches neither the keypad nor
                // followFingerBegan.
                return;
            }
        }
    }
    if (roomItem[7]->boundingBox().containsPoint(touchPoint) && cloudShowing(7)) {
        SettingHide();
        Indication_Hide();
        reorderChild(indicationHand, 700);
        show_mobile();
    }
    // State 1 waits for 9, state 2 for 1 twice, and state 3 for the call key. A wrong key changes
    // nothing, and in state 4 no key is tested any more.
    switch (keypadState) {
        case 1:
            if (keyHit(key9)) {
                KivSound::playEffect("Pressing phone button.mp3");
                key9->imageChange("ssshadow_9.png");
                dialled[0]->setPosition(dp(330, 670));
                lastKey = 9;
                indicationHand->setPosition(dp(346, 440));
                keypadState = 2;
            }
            break;
        case 2:
            if (keyHit(key1)) {
                KivSound::playEffect("Pressing phone button.mp3");
                key1->imageChange("shadow_1.png");
                // The first press fills the second digit and stays in this state; the next press
                // fills the third and moves on to the call key.
                if (onesPressed == 0) {
                    dialled[1]->setPosition(dp(390, 670));
                    onesPressed = 1;
                } else {
                    dialled[2]->setPosition(dp(450, 670));
                    onesPressed = 2;
                    indicationHand->setPosition(dp(350, 545));
                    keypadState = 3;
                }
                lastKey = 8;
            }
            break;
        case 3:
            if (keyHit(callKey)) {
                KivSound::playEffect("Pressing phone button.mp3");
                callKey->imageChange("call_shadow.png");
                callPart[0]->runAction(ScaleTo::create(0.5f, metrics::average()));
                // Slightly longer than the 0.5 s growth of the first call picture, so the rest of
                // the row starts after it.
                KivTimer::KivScheduleOnce(this, schedule_selector(Phase1::timerkeypad), 0.6f);
                lastKey = 10;
                indicationHand->setPosition(54500, 54500);
                keypadState = 4;
            }
            break;
        default:
            break;
    }
    followFingerBegan();
}

void Phase1::touchMoved(Touch* touch) {
    recordTouch(touch);
    if (lockedOut()) return;
    if (draggedItem >= 1 && draggedItem <= 6) {
        const int k = draggedItem;
        dragCopy[k]->setPosition(touchPoint);
        touchProbe->setPosition(touchPoint);
        // The thing is packed as soon as the probes meet, without waiting for the finger to lift.
        if (probeMeets(touchProbe, bagTarget)) {
            Indication_Hide();
            // Any running action is stopped first, so that none can overwrite the zero scale set
            // next.
            thoughtCloud[k]->stopAllActions();
            thoughtCloud[k]->setScale(0);
            bagItem[k]->setVisible(true);
            park(dragCopy[k]);
            park(roomItem[k]);
            SettingShow();
            // Raised before popCloud, whose callback uses the new count to choose the next voice.
            ++packedCount;
            AudioEngine::instance().playEffect("Kept correct Thing.mp3");
            // k is at most 6, so k + 1 reaches 7 at the highest, which both arrays hold: after the
            // last thing the hand and the cloud lead to item 7.
            pointHandAt(roomItem[k + 1]);
            popCloud(k + 1);
            // Ends the drag here, so later moves of the same finger do not pack again and
            // touchEnded does not send the copy back.
            draggedItem = 0;
        }
    }
    followFingerMoved();
}

void Phase1::touchEnded(Touch* touch) {
    recordTouch(touch);
    if (lockedOut()) return;
    // Reached only when the thing was let go outside the bag.
    if (draggedItem >= 1 && draggedItem <= 6) {
        const int k = draggedItem;
        Indication_Hide();
        SettingShow();
        pointHandAt(roomItem[k]);
        dragCopy[k]->runAction(Sequence::create({MoveTo::create(0.2f, roomItem[k]->getPosition()), Hide::create()}));
        // Waits for the 0.2 s the copy needs to glide home, so the original appears just as the
        // copy hides. Until then it is invisible and cannot be picked up.
        roomItem[k]->runAction(Sequence::create({DelayTime::create(0.2f), Show::create()}));
        draggedItem = 0;
    }
    if (lastKey == 10) callKey->imageChange("Call.png");
    followFingerEnded();
}

void Phase1::show_mobile() {
    KivSound::playEffect("call 911.mp3");
    phoneLayer->runAction(ScaleTo::create(0.5f, 0.9f));
    // The phone is fully open after 0.5 s; the hand moves to the 9 key a little later.
    scheduleOnce(schedule_selector(Phase1::show_indicator), 0.8f);
    keypadState = 1;
}

void Phase1::show_indicator(float) {
    // Stopped first, so that no earlier movement carries the hand away from the key.
    indicationHand->stopAllActions();
    indicationHand->setPosition(dp(575, 250));
}

void Phase1::timerkeypad(float) {
    KivSound::playEffect("dial tone sound.mp3");
    setTouchEnabled(false);
    const float avg = metrics::average();
    for (int i = 1; i <= 4; ++i) {
        // Pictures 1 to 4 start half a second apart and are complete after 2 s. The three digits
        // follow from 2.0, 2.5 and 3.0 s, so the whole display stands after 3.5 s.
        callPart[i]->runAction(Sequence::create({DelayTime::create(0.5f * (i - 1)), ScaleTo::create(0.5f, avg)}));
    }
    for (int i = 0; i < 3; ++i) {
        callNumber[i]->runAction(Sequence::create({DelayTime::create(2.0f + 0.5f * i), ScaleTo::create(0.5f, avg)}));
    }
    callState = 1;
    // Counted from the start of the call, this leaves the finished display about 3.5 s before the
    // burst.
    KivTimer::KivScheduleOnce(this, schedule_selector(Phase1::settouch), 7.0f);
}

void Phase1::settouch(float) {
    setTouchEnabled(true);
    // Moving callState on to 2 makes the burst and the step to the next phase happen once, and
    // also lifts lockedOut.
    if (callState == 1) {
        playCompleteBurst();
        callState = 2;
        scheduleOnce(schedule_selector(Phase1::navigate_To_Next_Phase), 1.0f);
    }
}

// Last step of the chain, about 8 s after timerkeypad: 7 s until settouch and 1 s for the burst.
void Phase1::navigate_To_Next_Phase(float) {
    returnToPhasePicker();
    pulseNextItem();
}
