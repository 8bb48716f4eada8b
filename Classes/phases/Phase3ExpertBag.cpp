// Phase 3's expert bag: the second cotton with its antiseptic spray, the injection and the oil.
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "phases/Phase3.h"
#include "phases/Phase3Tables.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivSound.h"

using namespace engine;
using phase3::kToolRows;

namespace {
// Opacity is on the 0 to 255 scale, so a finished tool's button is faded but still visible.
constexpr uint8_t kDimmedAfterUse = 150;
constexpr uint8_t kDimmed = 180;
// Each hit of the spray soaks the cotton this much bluer; past kSoaked it is done.
constexpr int kSprayStep = 30;
// Starting from opacity 0, seven hits reach 210, which is not past 225; the eighth makes 240 and
// finishes the spray.
constexpr uint8_t kSoaked = 225;
// The rubbing finishes on the move after this many strokes over the hand.
constexpr int kRubStrokes = 51;
// Lies above kRubStrokes, so a further rubbing move takes the finishing branch and does not start
// counting again.
constexpr int kRubbedOut = 100;
// The syringe's last picture; the placement box around the needle's spot, in design units.
constexpr int kLastSyringeFrame = 7;
constexpr float kNeedleBoxLeft = 348, kNeedleBoxRight = 368, kNeedleBoxBottom = 360, kNeedleBoxTop = 380;
// The rash spots, in the body layer; a spot is rubbed in once its oil is this faint.
constexpr float kSpots[Phase3::kSpotCount][2] = {{317, 326}, {400, 404}, {485, 458}, {517, 324}, {357, 450}};
constexpr uint8_t kOilStep = 10;
// From a full 255, 24 rubbing moves of kOilStep bring the oil down to 15, and the next move finds
// it below 25 and marks the spot rubbed. This limit must stay at least as large as kOilStep, or
// the subtraction in glovesRubbed could go below zero and wrap round to a bright value.
constexpr uint8_t kOilGone = 25;

// Frames run from 1 to kLastSyringeFrame; frame 3 gives "injection_3.png".
std::string syringeImage(int frame) { return "injection_" + std::to_string(frame) + ".png"; }
}  // namespace

// --- second cotton ---

bool Phase3::sceond_Cotton_Create() {
    // Both pictures and the marker are made before the check, and nothing is dereferenced until it
    // has passed.
    secondCotton = addToolSprite("cottan_move.png");
    secondCottonBlue = Sprite::create("phase3_blue_on_cotton.png");
    secondCottonMarker = addTouchMarker(362, 456, 19, true);
    if (!secondCotton || !secondCottonBlue || !secondCottonMarker) return false;
    // A child's position is measured from its parent's lower left corner, so half the content size
    // centres the blue on the cotton.
    secondCottonBlue->setPosition(secondCotton->getContentSize().width / 2, secondCotton->getContentSize().height / 2);
    // This opacity is also the soak counter: sprayDragged reads it back and raises it, so it has
    // to start at 0.
    secondCottonBlue->setOpacity(0);
    secondCotton->addChild(secondCottonBlue);
    tools[SecondCotton] = {.sprite = secondCotton,
                           .start = {224, 778},
                           .home = {72, 800},
                           .mood = CharacterMood::Tired,
                           .backInBag = [this] { sceond_Cotton_Hide(); }};
    return true;
}

void Phase3::sceond_Cotton_Action() {
    Indication_Hide();
    // The cotton is laid down by the bag (kLyingReady); it waits there for the spray.
    takeTool(tools[SecondCotton]);
    // The spray becomes the current tool while the cotton is still out, because the cotton cannot
    // be rubbed until the spray has soaked it.
    makeToolCurrent(tools[Spray], nullptr);
    indicationHand->setRotation(0);
    demonstrateFromButton(toolButton[Spray], secondCotton->getPosition() + off(80, 50));
}

// Counts one stroke for each drag move in which the probe touches the hand. Leaving the hand stops
// the sound but keeps the count, so the child can go on from there.
void Phase3::secondCottonRubbed() {
    Indication_Hide();
    dragTool(tools[SecondCotton], probe);
    if (!probeMeets(probe, handL)) {
        rubSound.stop();
        return;
    }
    rubSound.start("cotton rub.mp3");
    // From a count of 0, moves 1 to 51 are counted and the 52nd finishes.
    if (rubCount < kRubStrokes) {
        secondCottonMarker->setVisible(false);
        ++rubCount;
    } else {
        finishRubbing();
    }
}

void Phase3::finishRubbing() {
    rubCount = kRubbedOut;
    tools[SecondCotton].state = kFinished;
    // secondCottonRubbed has just started this sound in the same call, so it must be stopped here.
    rubSound.stop();
    finishTool(tools[SecondCotton], kDimmedAfterUse);
}

void Phase3::sceond_Cotton_Hide() {
    // A cotton put back before the rubbing is finished skips this step, so the injection does not
    // become current.
    if (tools[SecondCotton].done) {
        makeToolCurrent(tools[Injection], kToolRows[Injection].voice);
        demonstrateFromButton(toolButton[Injection], dp(358, 447));
    }
    // Covers a cotton that goes back in the middle of a rub.
    rubSound.stop();
    toolBackInBag(tools[SecondCotton]);
}

// --- spray ---

bool Phase3::Spray_Create() {
    // The mist is a node of its own, not a child of the bottle, so Spray_Action and sprayDragged
    // must place it themselves with the same offset.
    sprayMist = addWidthScaledParticle("spray_particle.plist", 500);
    sprayBottle = addToolSprite("Spray_Bottel_move.png");
    if (!sprayMist || !sprayBottle) return false;
    sprayBottle->setFlipX(true);
    tools[Spray] = {.sprite = sprayBottle,
                    .start = {80, 683},
                    .home = {80, 683},
                    .probeOffset = {50, 50},
                    .mood = CharacterMood::Sad,
                    .backInBag = [this] { Spray_MenuHide(); }};
    return true;
}

void Phase3::Spray_Action() {
    takeTool(tools[Spray]);
    spraySound.start("spray.mp3");
    // Restarts the emission, which finishSpray may have stopped on an earlier use.
    sprayMist->resetSystem();
    sprayMist->setPosition(sprayBottle->getPosition() + off(4, 50));
    // The hint toward the cotton is repeated on a new take until the spraying is done.
    if (!tools[Spray].done) {
        indicationHand->setRotation(0);
        demonstrateFromButton(toolButton[Spray], secondCotton->getPosition() + off(80, 50));
    }
}

void Phase3::sprayDragged() {
    Indication_Hide();
    dragTool(tools[Spray], probe);
    sprayMist->setPosition(touchPoint + off(4, 50));
    // The blue's position is in the cotton's own space. It goes through world space into this
    // layer's, where the probe's box is measured.
    const Vec2 blueAt = convertToNodeSpace(secondCotton->convertToWorldSpace(secondCottonBlue->getPosition()));
    if (!boxInLayer(probe).containsPoint(blueAt)) return;
    // Added as an int, since 240 + 30 would not fit in a uint8_t.
    const int soaked = secondCottonBlue->getOpacity() + kSprayStep;
    secondCottonBlue->setOpacity(static_cast<uint8_t>(soaked > 255 ? 255 : soaked));
    // Tests the sum before clamping, so the hit that crosses the limit finishes at once.
    if (soaked > kSoaked) finishSpray();
}

void Phase3::finishSpray() {
    secondCottonBlue->setOpacity(255);
    // Shows the child the place on the hand to rub next; the first counted stroke hides it again.
    secondCottonMarker->setVisible(true);
    tools[Spray].state = kSprayFinished;
    sprayBottle->stopAllActions();
    sprayMist->stopSystem();
    spraySound.stop();
    finishTool(tools[Spray], kDimmedAfterUse);
}

void Phase3::Spray_MenuHide() {
    spraySound.stop();
    if (tools[Spray].done) {
        demonstrateIndicationHand(secondCotton->getPosition() + off(20, 50), dp(356, 450), 0.5f);
        // The cotton becomes ready to rub when the sprayed bottle goes back, not at the moment it
        // is soaked. A bottle returned too early leaves the cotton's state as it was.
        tools[SecondCotton].state = kReadyToRub;
    }
    toolBackInBag(tools[Spray]);
}

// --- injection ---

bool Phase3::Injection_Create() {
    syringe = addToolSprite("injection_1.png");
    plungerSpot = addNaturalProbe(0.7f, 20);
    if (!syringe || !plungerSpot) return false;
    // Its touch marker is the second cotton's, made later.
    tools[Injection] = {.sprite = syringe,
                        .start = {73, 554},
                        .home = {73, 554},
                        .mood = CharacterMood::Sad,
                        .backInBag = [this] { Injection_MenuHide(); }};
    return true;
}

void Phase3::Injection_Action() {
    // Tapped again while the syringe is out, the button takes it afresh.
    injectionFrame = 1;
    secondCottonMarker->setPosition(dp(362, 456));
    takeTool(tools[Injection]);
    KivImage::imageChange(syringe, syringeImage(1));
}

void Phase3::needleDragged() {
    Indication_Hide();
    // No probe is passed because the test below uses the finger itself.
    dragTool(tools[Injection], nullptr);
    // The needle's place is tested on the touch point, in design units.
    const float x = touchPoint.x * 768.0f / winSize.width;
    const float y = touchPoint.y * 1024.0f / winSize.height;
    // The edges themselves do not count: x = 348 is still outside and 349 is inside.
    if (x <= kNeedleBoxLeft || x >= kNeedleBoxRight || y <= kNeedleBoxBottom || y >= kNeedleBoxTop) return;
    secondCottonMarker->setVisible(false);
    tools[Injection].state = kPlaced;
    // Snaps the syringe to the middle of the box, so its final place does not depend on where the
    // finger entered.
    syringe->setPosition(dp(358, 370));
    plungerSpot->setPosition(dp(356, 308));
}

void Phase3::plungerPushed(Touch* touch) {
    // A growing y counts as upward; sideways and downward moves leave the plunger alone.
    const bool upward = touch->getLocation().y > touch->getPreviousLocation().y;
    if (!upward || !boxInLayer(plungerSpot).containsPoint(touchPoint)) return;
    // One accepted move advances one picture. From frame 1, six moves show pictures 2 to 7 and the
    // sixth finishes.
    ++injectionFrame;
    syringe->stopAllActions();
    KivImage::imageChange(syringe, syringeImage(injectionFrame));
    // The spot climbs with the plunger, so the finger has to keep following it upward.
    plungerSpot->setPosition(plungerSpot->getPosition() + off(0, 6));
    if (injectionFrame >= kLastSyringeFrame) finishInjection();
}

void Phase3::finishInjection() {
    // Put away low by the bag, not where it was taken.
    sendToolTo(tools[Injection], Vec2(89, 304));
    toolButton[Injection]->setOpacity(kDimmedAfterUse);
    tools[Injection].state = kFinished;
    // A repeated injection runs to its end again but gives no second burst.
    if (!tools[Injection].done) {
        playCompleteBurst();
        tools[Injection].done = true;
    }
}

void Phase3::Injection_MenuHide() {
    // The oil becomes current only if the injection was completed before the syringe went back.
    if (tools[Injection].done) {
        makeToolCurrent(tools[Oil], kToolRows[Oil].voice);
        pointAtButton(toolButton[Oil]);
    }
    toolBackInBag(tools[Injection]);
}

// --- oil ---

bool Phase3::Oil_Dropper_Create() {
    oilBottle = addToolSprite("phase3_oil_bottle.png");
    gloves = addToolSprite("phase3_oil_gloves.png");
    if (!oilBottle || !gloves) return false;
    for (int i = 0; i < kSpotCount; ++i) {
        spotMarker[i] = addTouchMarker(kSpots[i][0], kSpots[i][1], 19, true);
        if (!spotMarker[i] || !addRigPart(rashSpot[i], "phase3_oil_red.png", kSpots[i][0], kSpots[i][1], bodyLayer)) {
            return false;
        }
        // Scale 0 keeps the rash unseen at full opacity until the pulse in Oil_Dropper_Action
        // brings it up.
        rashSpot[i]->setScale(0);
        rashSpot[i]->setOpacity(255);
    }
    tools[Oil] = {.sprite = oilBottle,
                  .start = {75, 440},
                  .home = {75, 440},
                  .probeOffset = {0, -60},
                  .mood = CharacterMood::Sad,
                  .backInBag = [this] { Oil_Dropper_MenuHide(); }};
    return true;
}

void Phase3::Oil_Dropper_Action() {
    Indication_Hide();
    // The rash comes into view on the spots still to be oiled.
    for (int i = 0; i < kSpotCount; ++i) {
        // Spots already oiled are left out, so taking the bottle again keeps the earlier progress.
        if (spotMark[i] == kSpotClean) pulseForever(rashSpot[i], 1.1f);
    }
    takeTool(tools[Oil]);
}

void Phase3::oilBottleDragged() {
    dragTool(tools[Oil], probe);
    // One move may oil several spots if the probe touches them together.
    for (int i = 0; i < kSpotCount; ++i) {
        if (spotMark[i] == kSpotClean && probeMeets(probe, rashSpot[i])) oilSpot(i);
    }
    // The gloves wait until no spot is left clean; oiled and rubbed ones both pass.
    for (int mark : spotMark) {
        if (mark == kSpotClean) return;
    }
    if (tools[Oil].done) return;
    for (Sprite* marker : spotMarker) marker->setVisible(true);
    tools[Oil].state = kGlovesOn;
    park(oilBottle);
    // The gloves come on where the bottle was, so the child sees them before the next stroke.
    gloves->setPosition(touchPoint);
    gloves->setVisible(true);
}

void Phase3::oilSpot(int spot) {
    Sprite* s = rashSpot[spot];
    KivSound::playEffect("Ointment_apply.mp3");
    // The mark leaves kSpotClean at once, so further moves over the spot do not oil it again.
    spotMark[spot] = kSpotOiled;
    // Hidden before the picture changes, so the oil grows and fades in from nothing.
    s->setOpacity(0);
    s->setScale(0);
    KivImage::imageChange(s, "phase3_oil_onbody.png");
    // The take's pulse keeps running on it.
    s->runAction(
        Spawn::create({EaseBounceOut::create(ScaleTo::create(0.5f, metrics::average())), FadeIn::create(0.5f)}));
}

void Phase3::glovesRubbed() {
    // The tool entry's sprite is the bottle, so the gloves and the probe are moved by hand here
    // and not through dragTool.
    gloves->setPosition(touchPoint);
    probe->setPosition(touchPoint);
    for (int i = 0; i < kSpotCount; ++i) {
        if (spotMark[i] != kSpotOiled || !probeMeets(probe, rashSpot[i])) continue;
        if (rashSpot[i]->getOpacity() < kOilGone) {
            rashSpot[i]->setOpacity(0);
            spotMark[i] = kSpotRubbed;
        } else {
            // The first rub of a spot removes its marker; the oil then fades a little with each
            // further move over it.
            spotMarker[i]->setVisible(false);
            rashSpot[i]->setOpacity(static_cast<uint8_t>(rashSpot[i]->getOpacity() - kOilStep));
        }
    }
    for (int mark : spotMark) {
        if (mark != kSpotRubbed) return;
    }
    if (!tools[Oil].done) finishOil();
}

void Phase3::finishOil() {
    tools[Oil].state = kFinished;
    // Set before the return to the bag, because Oil_Dropper_MenuHide reads it to decide whether
    // the weighing comes next.
    tools[Oil].done = true;
    playCompleteBurst();
    park(gloves);
    runBackInBag(tools[Oil]);
}

void Phase3::Oil_Dropper_MenuHide() {
    for (int i = 0; i < kSpotCount; ++i) {
        if (spotMark[i] != kSpotClean) continue;
        // The endless pulse must stop first, or it would scale the hidden rash up again. Oiled
        // spots are skipped and stay on the body.
        rashSpot[i]->stopAllActions();
        rashSpot[i]->setScale(0);
    }
    if (tools[Oil].done) {
        toolButton[Oil]->setOpacity(kDimmed);
        makeToolCurrent(tools[Weighing], kToolRows[Weighing].voice);
        pointAtButton(toolButton[Weighing]);
    }
    toolBackInBag(tools[Oil]);
}
