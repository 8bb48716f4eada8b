#pragma once
// What the five story phases share: the frame (background, menu bar with the settings fly-out,
// sound switch, Next and minigame buttons, Back key, hint hand, completion burst, analytics),
// the layered character rig and the expression engine that keeps the character alive.
// Each phase supplies its tables (PhaseFrameTable, ExpressionTable) and its gameplay.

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

class GoogleAnalytics;

// The frame values that differ between phases. Positions are design points.
struct PhaseFrameTable {
    int phase;                 // 1..5
    const char* background;
    engine::Vec2 minigameMenu;
    engine::Vec2 soundMenu;    // folded, under the settings button
    engine::Vec2 settingMenu;
    engine::Vec2 nextMenu;
    int particleZ;
    const char* analyticsHit;
    engine::Scene* (*nextScene)();  // what Next opens (null: the phase overrides NextAction)
    bool adBeforeNext;              // Next asks the host for a full-screen advert first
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

class PhaseScene : public engine::Layer {
public:
    // --- frame: menu callbacks ---
    void minigame(engine::Ref* sender);
    void SoundAction(engine::Ref* sender);
    void SettingAction(engine::Ref* sender);
    virtual void NextAction(engine::Ref* sender);
    // --- frame: scheduled callbacks ---
    void set_key_pad_enable(float dt);
    void SettingEnable(float dt);
    void SettingDisable(float dt);
    // --- frame: helpers for the gameplay ---
    void SettingHide();
    void SettingShow();
    void Indication_Hide();
    // Makes the hint hand bob at its place: move-by -offset, then +offset, 0.5 s each, forever.
    void bobIndicationHand(engine::Vec2 designOffset);
    // The completion burst and its sound.
    void playCompleteBurst();
    // The Next item pulses forever.
    void pulseNextItem();
    // Sets View_No to the phase just finished and opens the phase picker.
    void returnToPhasePicker(int finishedPhase);
    void keyBackClicked() override;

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
    void fun_eyeRotateInit();
    void fun_eyeRotateStart();
    void fun_eyeRotateStop();
    void fun_faceRotateStart();
    void fun_faceRotateStop();

    // --- default touch handling: record the point and let the character follow the finger ---
    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    // A cancelled touch ends like a lifted finger, so nothing is left held or half-moved.
    void touchCancelled(engine::Touch* touch) override { touchEnded(touch); }

    // The rest position recorded for a rig part or layer ((0, 0) when none was recorded).
    engine::Vec2 restOf(const engine::Node* node) const;
    // An image name of this phase's character: the prefix followed by `suffix`, "%d" filled.
    std::string partImage(const std::string& suffix) const;
    // A sprite of the image at a design point (no tall-screen offset) at natural scale; null when
    // the image is missing.
    static engine::Sprite* naturalSprite(const std::string& file, float x, float y);
    // A rig image name with every "%d" filled with Character_Selected.
    static std::string fillCharacterName(const std::string& pattern);
    const PhaseFrameTable& frameTable() const { return frame_; }
    const ExpressionTable& expressionTable() const { return expr_; }
    bool isSettingOpenNow() const { return isSettingOpen; }

    // Frame members.
    engine::Size winSize;
    engine::Vec2 touchPoint;
    engine::MenuItemImage* miniGameItem = nullptr;
    engine::Menu* miniGameMenu = nullptr;
    engine::MenuItemImage* settingItem = nullptr;
    engine::Menu* settingMenu = nullptr;
    engine::MenuItemImage* soundItem = nullptr;
    engine::Menu* soundMenu = nullptr;
    engine::MenuItemImage* nextItem = nullptr;
    engine::Menu* nextMenu = nullptr;
    bool isSettingOpen = false;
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
    PhaseScene(const PhaseFrameTable& frame, const ExpressionTable& expr) : frame_(frame), expr_(expr) {}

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

    // The picker global of this phase (miniGame1 .. miniGame5).
    engine::WeakPtr<engine::Layer>& pickerGlobal();

    // Plays the images on the sprite as a frame animation, `delay` seconds each.
    void showFrames(engine::Sprite* sprite, const std::vector<std::string>& images, float delay);
    // Plays lid images (by number) on both lids, each lid its own side's images.
    void showLids(const std::vector<int>& frames, float delay);
    // Shows the image on the sprite at once (its whole picture).
    static void showImage(engine::Sprite* sprite, const std::string& image);
    void setEyebrows(const std::string& left, const std::string& right);

private:
    void applySoundState();
    void showSoundImage(const char* image);
    engine::MenuItemImage* addMenuButton(const char* image, engine::Vec2 designPos, int z,
                                         void (PhaseScene::*callback)(engine::Ref*), engine::Menu*& menu);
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
};

// scene() and create() of a phase class: the scene holds the phase layer as its only child.
template <class PhaseT>
engine::Scene* makePhaseScene() {
    engine::Scene* scene = engine::Scene::create();
    if (PhaseT* layer = PhaseT::create()) scene->addChild(layer);
    return scene;
}
