#pragma once
// What the five story phases share: the frame (background, menu bar with the settings fly-out,
// sound switch, Next and minigame buttons, Back key, hint hand, completion burst, analytics),
// the tools the child takes from a bag, the layered character rig and the expression engine
// that keeps the character alive. Each phase supplies its tables (PhaseFrameTable,
// ExpressionTable) and its gameplay.
//
// A phase with tools keeps one PhaseTool per tool and drives it with the tool helpers:
//   creation        fill in the tool (button, sprite, start, home, probe offset, marker, mood)
//                   and its back-in-bag operation: tool.backInBag = [this] { Cotton_Hide(); };
//                   probes come from addNaturalProbe.
//   touch began     touchesButton(tool) and the tool's own condition: play "other button.mp3",
//                   then the take operation, which calls takeTool and adds the tool's extras.
//   touch moved     while toolInHand(tool): dragTool(tool, probe), then the tool's rule with
//                   probeMeets(probe, target); when the work is done, finishTool.
//   touch ended     releaseTool(tool): the tool flies home unfinished, its progress kept.
//   back in the bag the back-in-bag operation: if the tool is done, makeToolCurrent(next, voice),
//                   dim its own button and start a hint on the next one (pointAtButton or
//                   demonstrateFromButton); then toolBackInBag(tool). It runs through
//                   runBackInBag (sendToolHome does so), which holds back the menu bar and the
//                   hint while a tool taken since is out of the bag.
// Each touch handler starts with recordTouch and ends with the matching followFinger... call,
// the same two steps that the default handlers take.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "phases/MenuBarLayer.h"

class GoogleAnalytics;

// The frame values that differ between phases. Positions are design points.
struct PhaseFrameTable {
    int phase;                  // 1..5: View_No when the phase is finished
    const char* background;
    engine::Vec2 minigameMenu{};
    engine::Vec2 soundMenu{};   // folded, under the settings button
    engine::Vec2 settingMenu{};
    engine::Vec2 nextMenu{};
    int particleZ;
    const char* analyticsHit;
    engine::Scene* (*nextScene)();  // what Next opens (null: the phase overrides NextAction)
    bool adBeforeNext = false;      // Next asks the host for a full-screen advert first
    float layerScaleX = 1.0f;       // the phase layer's own horizontal scale (Phase 1 draws at 90 %)
    engine::Vec2 soundMenuOpen{};   // where the settings fly-out brings the sound button
    bool nextInFlyOut = true;       // the fly-out moves the Next button down, to nextMenuOpen
    engine::Vec2 nextMenuOpen{};
    engine::WeakPtr<engine::Layer>* picker = nullptr;  // this phase's picker global (miniGame1 ..)
    const char* emptyToolButton = nullptr;  // what a tool's button shows while the tool is out
};

// The expression engine's per-phase differences.
struct ExpressionTable {
    const char* prefix;             // image prefix with "%d" for Character_Selected
    const char* restLips;           // NormalExpression's lips image
    const char* restRightEyebrow;   // NormalExpression's right eyebrow image
    float breathingAtCreation;      // interval, 0 when not scheduled at creation
    bool randomLooks;               // RandomExpression is rescheduled after a touch
    bool randomLooksAtCreation;     // and scheduled every 5 s from creation
    bool lookStepActive;            // false: the random look does nothing after its set-up
    bool followFinger;              // eyes and face follow the finger
    float eyeFollowFactor;          // k
    bool bothEarsInLooksAndHappy;   // looks and the happy mood move both ears
};

// A mood of the expression engine, as a tool shows it when it is taken.
enum class CharacterMood { None, Happy, Sad, Tired };

// How a tool's finish is marked: the completion burst with "Particle_1.m4a", the burst alone, or
// nothing (the tool's back-in-bag operation celebrates instead).
enum class ToolBurst { WithSound, Silent, None };

// One tool the child takes from a button in the bag and drags onto the character. The phase
// fills in the nodes and places when it builds the tool; the PhaseScene tool helpers run the
// life cycle: take -> drag -> finish (or release) -> fly home -> back in the bag. What a tool
// does besides (its sounds, counters, animations, the hint it starts) stays with the phase.
// Keep each tool as a member of the phase (a fixed array is fine): a tool flying home is held
// by its own address until its back-in-bag operation has run.
struct PhaseTool {
    static constexpr int kIdle = 0;    // in the bag
    static constexpr int kInHand = 1;  // in the finger; the tool's own states follow (2, 3, ...)

    engine::Sprite* button = nullptr;   // the button in the bag: a plain sprite hit by its bounding box
    const char* buttonImage = nullptr;  // the button's own picture, given back when the tool returns
    engine::Sprite* sprite = nullptr;   // the tool itself; parked while it is in the bag
    engine::Vec2 start{};               // design point where the tool appears when taken
    engine::Vec2 home{};                // design point it flies back to
    engine::Vec2 probeOffset{};         // design offset of the probe from the finger while dragged
    engine::Sprite* marker = nullptr;   // its touch marker on the target (null: none)
    CharacterMood mood = CharacterMood::None;  // shown when it is taken
    std::function<void()> backInBag;    // its back-in-bag operation, run once it has flown home

    int state = kIdle;        // kInHand from the take, then the tool's own states; kIdle once back
    bool done = false;        // it has done its work; never cleared while the scene lives
    bool flyingHome = false;  // between leaving the finger and its back-in-bag operation
    unsigned take = 0;        // which take of the scene took it last (0: never taken)
};

// A looping effect that a scene starts and stops by the id it keeps.
struct LoopingEffect {
    unsigned id = 0;
    bool playing = false;
    // Starts the file looping unless it already plays.
    void start(const char* file);
    // Stops it by its id and forgets the id; nothing when it is not playing.
    void stop();
};

// The frame's menu bar (MenuBarLayer: minigame, settings fly-out, sound, Next, Back) is hidden
// with SettingHide while a tool or an item is in the finger and shown again with SettingShow.
class PhaseScene : public MenuBarLayer {
public:
    // Next: the table's next scene (Phase 5 overrides it).
    void NextAction(engine::Ref* sender) override;
    // --- frame: end of the phase ---
    // The completion burst: the phase-complete particle restarts and "Particle_1.m4a" plays.
    void playCompleteBurst();
    // The burst alone, without its sound.
    void burstCompleteParticle();
    // The Next item pulses forever (0.9 x average scale and back, 1 s each).
    void pulseNextItem();
    // Sets View_No to this phase's number and opens the phase picker.
    void returnToPhasePicker();
    // The same as a scheduled callback.
    void Next_Phase(float dt);
    // The end of a phase that lingers before the picker (Phases 2 and 4): the completion burst,
    // the pulsing Next item, and Next_Phase `delay` seconds later.
    void completePhaseAfter(float delay);

    // --- hint hand (`indicationHand`) ---
    // Shows the hand, stops its actions and parks it: it is out of sight until the next hint.
    void Indication_Hide();
    // Pointing: the hand stops, stands at `at` (a point of this layer) and bobs there forever,
    // move-by -bob then +bob (`bob` a design offset), `half` seconds each. Phases 1 and 2 bob
    // with 0.5 s halves; Phase 3's buttons use pointAtButton.
    void pointIndicationHand(engine::Vec2 at, engine::Vec2 bob, float half = 0.5f);
    // "Pointing at a button B": the hand shows, stands at B's position + design offset (80, 50)
    // and bobs by (5, 10) with 1 s halves. (A demonstration loop may have left it hidden.)
    void pointAtButton(const engine::Node* button);
    // Demonstration loop: the hand stops, stands at `from` and repeats forever: show, move-to
    // `to` in 1 s, hide, back to `from` at once, then wait `pause` s (Phase 2's tool hints: 0).
    // Both points are points of this layer. The hand's rotation is left as it is.
    void demonstrateIndicationHand(engine::Vec2 from, engine::Vec2 to, float pause);
    // "Demonstration loop from a button B to a target T": from B + design offset (80, 50) to
    // `target` (a point of this layer), with a 0.5 s pause.
    void demonstrateFromButton(const engine::Node* button, engine::Vec2 target);

    // --- layout ---
    // A design point without the tall-screen offset: (W·x/768, H·y/1024).
    static engine::Vec2 dp(float x, float y);
    // A design offset: (W·dx/768, H·dy/1024).
    static engine::Vec2 off(float dx, float dy);
    // Parked: far away at the raw point (100000, 100000), out of sight and out of reach of
    // every hit test, instead of being removed.
    static constexpr float kParked = 100000.0f;
    static engine::Vec2 parkedPoint() { return {kParked, kParked}; }
    static void park(engine::Node* node);
    // A sprite of the image at a design point (no tall-screen offset) at natural scale; null when
    // the image is missing.
    static engine::Sprite* naturalSprite(const std::string& file, float x, float y);
    // A tool's sprite: the image at natural scale, parked, added to this layer at z (20 by
    // default, over the character). Null when the image is missing.
    engine::Sprite* addToolSprite(const std::string& file, int z = 20);
    // A touch marker on a tool's target: a hidden "Touch_3.png" at a design point, at natural
    // scale (or the average scale), added at z, pulsing forever (pulseForever with 1.1). Null when
    // the image is missing.
    engine::Sprite* addTouchMarker(float x, float y, int z, bool averageScale = false);
    // Scale-to `peak` x average scale in 1 s, then to the average scale in 1 s, forever.
    static void pulseForever(engine::Node* node, float peak);
    // A particle system from the file, its sizes (start, end and their variances) times W/768 so
    // that it looks the same on every window, parked and stopped, added at z. Null when missing.
    engine::ParticleSystem* addWidthScaledParticle(const std::string& file, int z);

    // --- probes ---
    // An invisible "hidden.png" sprite, parked, added to this layer at z: it follows the finger
    // (or marks a fixed target) and its size, the image's times the scale, is the hit area.
    // Null when the image is missing.
    engine::Sprite* addProbe(float scaleX, float scaleY, int z = 0);
    // The same at `share` times natural scale (0.4 for most tools).
    engine::Sprite* addNaturalProbe(float share, int z = 0);
    // Whether the probe's bounding box meets the target's. Both boxes are taken in this layer's
    // space, so a target inside a rig layer is tested where it is drawn, breathing or not.
    bool probeMeets(const engine::Node* probe, const engine::Node* target) const;
    // A node's bounding box in this layer's space (its own bounding box for a direct child).
    engine::Rect boxInLayer(const engine::Node* node) const;

    // --- tools (see PhaseTool) ---
    // Whether the latest touch point lies in the tool's button (a button at scale 0, in a bag
    // that is not shown, cannot be hit).
    bool touchesButton(const PhaseTool& tool) const;
    // Take: hides the menu bar; the tool is in hand; its button shows the empty slot; the tool
    // (its actions stopped, so a return under way is called off) shows at its start point; its
    // marker shows unless the tool is done; the mood plays with the neutral face 1 s later.
    // What a tool does beyond that (a sound, a hint, its own counters) the phase adds.
    void takeTool(PhaseTool& tool);
    // In hand and not already flying home.
    bool toolInHand(const PhaseTool& tool) const;
    // Drag: the tool goes to the touch point, the probe (if any) to the touch point + the
    // tool's probe offset. The phase then tests the probe against the tool's target.
    void dragTool(PhaseTool& tool, engine::Node* probe);
    // Finish: sets the done flag, marks it with `burst`, dims the button to `dimmedOpacity`
    // and sends the tool home.
    void finishTool(PhaseTool& tool, uint8_t dimmedOpacity, ToolBurst burst = ToolBurst::WithSound);
    // Fly home: move-to the home point in 0.2 s, hide, run the back-in-bag operation, then park.
    void sendToolHome(PhaseTool& tool);
    // The same flight to another design point (a tool that is put away elsewhere when it is done).
    void sendToolTo(PhaseTool& tool, engine::Vec2 designPoint);
    // A finger lifted with the tool still in hand: it stops and flies home unfinished, its
    // progress kept, to be taken again. Returns whether it did (the phase then stops what the
    // tool had started, such as a looping sound).
    bool releaseTool(PhaseTool& tool);
    // Makes `next` the current tool: its button to full opacity, and its voice line (if any).
    // The phase dims the finished tool's button and starts the hint on `next`.
    void makeToolCurrent(PhaseTool& next, const char* voice);
    // The back-in-bag steps every tool shares: its marker hides, the menu bar comes back, the
    // tool is idle again, random looks restart every 5 s and the button shows its own picture.
    // While a tool taken since is out of the bag (the next tool, taken while this one flew home),
    // the menu bar stays hidden and a marker the two share stays shown.
    void toolBackInBag(PhaseTool& tool);
    // Runs the tool's back-in-bag operation (a tool that is put away without a flight calls it
    // so). While a tool taken since is out of the bag, the hint the operation starts waits: it
    // starts when that tool comes back unfinished (a finished one starts its own hint), as the
    // menu bar comes back then.
    void runBackInBag(PhaseTool& tool);

    // --- character rig ---
    // Builds the phase's rig and starts the blink loops; false when a part's image is missing.
    virtual bool Character_Create() = 0;
    void Character_Position();

    // --- expression engine ---
    void Character_Breathing(float dt);
    void RandomExpression(float dt);
    void LeftEyeExpression();
    void RightEyeExpression();
    void NormalExpression(float dt);
    // Brings the neutral face back `delay` seconds from now (replacing a pending one).
    void scheduleNormalExpression(float delay);
    void HappyExpression();
    void SadExpression();
    void tiredExpression();
    // A mood in the middle of play: the neutral face and the random looks are called off, the
    // mood plays, and the neutral face comes back `neutralAfter` seconds later.
    void showMood(CharacterMood mood, float neutralAfter = 1.0f);
    // Random looks start again every 5 s from now.
    void restartRandomLooks();
    void fun_eyeRotateInit();
    void fun_eyeRotateStart();
    void fun_eyeRotateStop();
    void fun_faceRotateStart();
    void fun_faceRotateStop();

    // --- default touch handling ---
    // Each records the touch point, then lets the character follow the finger.
    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    // A cancelled touch ends like a lifted finger, so nothing is left held or half-moved.
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }
    // `touchPoint` = the touch in this layer's space (also where the layer itself is scaled).
    void recordTouch(engine::Touch* touch);
    // In the phases whose character follows the finger (ExpressionTable::followFinger): on a
    // touch that begins, fun_eyeRotateInit; that moves, fun_eyeRotateStart and
    // fun_faceRotateStart; that ends, fun_eyeRotateStop and fun_faceRotateStop. Elsewhere nothing.
    void followFingerBegan();
    void followFingerMoved();
    void followFingerEnded();
    // The debug line a phase logs with the touch point when a touch ends.
    void logTouchPoint() const;

    // The rest position recorded for a rig part or layer ((0, 0) when none was recorded).
    engine::Vec2 restOf(const engine::Node* node) const;
    // An image name of this phase's character: the prefix followed by `suffix`, "%d" filled.
    std::string partImage(const std::string& suffix) const;
    // A rig image name with every "%d" filled with Character_Selected.
    static std::string fillCharacterName(const std::string& pattern);
    const PhaseFrameTable& frameTable() const { return frame_; }
    const ExpressionTable& expressionTable() const { return expr_; }

    // Frame members.
    engine::Size winSize;
    engine::Vec2 touchPoint;
    engine::Sprite* indicationHand = nullptr;
    engine::ParticleSystem* completeParticle = nullptr;
    GoogleAnalytics* analytics = nullptr;
    engine::Sprite* background = nullptr;

    // Rig members (null where the phase has no such part).
    engine::Layer* bodyLayer = nullptr;
    engine::Layer* headLayer = nullptr;
    engine::Layer* featureLayer = nullptr;
    engine::Layer* frontLayer = nullptr;
    engine::Layer* handLayer = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* nose = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Sprite* ear = nullptr;
    engine::Sprite* earL = nullptr;
    engine::Sprite* earR = nullptr;
    engine::Sprite* whitePartL = nullptr;
    engine::Sprite* whitePartR = nullptr;
    engine::Sprite* eyeballL = nullptr;
    engine::Sprite* eyeballR = nullptr;
    engine::Sprite* eyeLidL = nullptr;
    engine::Sprite* eyeLidR = nullptr;
    engine::Sprite* eyebrowL = nullptr;
    engine::Sprite* eyebrowR = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Sprite* handL = nullptr;
    engine::Sprite* handR = nullptr;
    engine::Sprite* backHair = nullptr;
    engine::Sprite* injuryOverlay = nullptr;
    engine::Sprite* dirtOverlay = nullptr;
    engine::Sprite* clipInjury1 = nullptr;
    engine::Sprite* clipInjury2 = nullptr;
    engine::RefPtr<engine::Animate> blinkAnimL;
    engine::RefPtr<engine::Animate> blinkAnimR;

protected:
    PhaseScene(const PhaseFrameTable& frame, const ExpressionTable& expr)
        : MenuBarLayer(menuBarOf(frame)), frame_(frame), expr_(expr) {}
    // The menu bar's part of a phase's frame table.
    static MenuBarTable menuBarOf(const PhaseFrameTable& frame);

    // The frame's creation steps; the phase's init calls it first. False when an asset fails.
    bool initFrame();
    // Schedules breathing and random looks as the phase does at creation.
    void startExpressions();

    // Rig building: a container layer at (0, 0) added to the phase layer; a part sprite from its
    // image ("%d" filled) at a design point with natural scale, added to `layer` (or to the phase
    // layer when null). False when the image is missing.
    engine::Layer* addRigLayer(engine::Layer*& member);
    bool addRigPart(engine::Sprite*& member, const char* image, float x, float y, engine::Node* layer);
    // Builds the two blink animations from the lid images of `lidPrefix` ("char1_eye_ani_") and
    // starts the blink loops.
    void startBlinking(const char* lidPrefix);
    // The newborn's rig, shared by Phases 3 and 5 (which differ in the body, the hair's place and
    // the overlays of Phase 3).
    bool buildNewbornRig(const char* bodyImage, engine::Vec2 bodyPos, engine::Vec2 hairPos, bool withOverlays);

    // Plays the images on the sprite as a frame animation, `delay` seconds each.
    void showFrames(engine::Sprite* sprite, const std::vector<std::string>& images, float delay);
    // Plays lid images (by number) on both lids, each lid its own side's images.
    void showLids(const std::vector<int>& frames, float delay);
    void setEyebrows(const std::string& left, const std::string& right);

private:
    // The tool taken after `tool` that is still out of the bag, if any.
    PhaseTool* toolTakenSince(const PhaseTool& tool) const;
    // Keeps `hint` for later when a back-in-bag step runs while a tool taken since is out of the
    // bag, and says so; otherwise forgets any hint kept (this one replaces it).
    bool holdBackHint(std::function<void()> hint);

    // Expression helpers.
    std::vector<engine::Layer*> rigLayers() const;
    std::vector<engine::Sprite*> lookEars() const;
    std::vector<engine::Sprite*> moodEars() const;
    std::vector<engine::Sprite*> allEars() const;
    engine::Sprite* followEar() const;
    void look(bool left);
    // The sad and tired moods' shared steps: face, lips at rest, hair, ears, nose, whites, lids
    // playing their frames, eyeballs.
    void moodCommon(float faceScaleY, engine::Vec2 hairOffset, engine::Vec2 earOffset,
                    const std::vector<int>& lidFrames, engine::Vec2 eyeOffset, float lidDelay = 0.01f);
    void whitesToNatural(engine::Vec2 offset);
    void lidsAtRest();
    void eyeballsAt(engine::Vec2 offset, float scale, bool stopFirst);
    void lipsAtRest(engine::Vec2 offset);
    void earsTo(const std::vector<engine::Sprite*>& ears, engine::Vec2 offset);
    void browsJumpTo(engine::Vec2 offset, float duration, float height, int jumps);
    void settleNose(engine::Vec2 offset, bool stopFirst);

    PhaseFrameTable frame_;
    ExpressionTable expr_;
    std::vector<std::pair<const engine::Node*, engine::Vec2>> rest_;

    // Tools: every one taken so far (members of the phase), the count of takes, the tool out of
    // the bag that a running back-in-bag step defers to, and the hint kept for a tool until it
    // comes back.
    std::vector<PhaseTool*> takenTools_;
    unsigned takes_ = 0;
    PhaseTool* deferringTo_ = nullptr;
    PhaseTool* hintWaitsFor_ = nullptr;
    std::function<void()> heldHint_;
};

// scene() and create() of a phase class: the scene holds the phase layer as its only child.
template <class PhaseT>
engine::Scene* makePhaseScene() {
    engine::Scene* scene = engine::Scene::create();
    if (PhaseT* layer = PhaseT::create()) scene->addChild(layer);
    return scene;
}
