#pragma once
// Phase 3: caring for the newborn. The baby lies on a bed; the child takes twelve tools, one at a
// time and in a fixed order, from a doctor's bag at the left edge. The basic bag holds the cotton
// swab, nose dropper, cord clip, scissors, bandage and stethoscope; when the stethoscope is done
// the bag turns into the expert bag with the second cotton and its antiseptic spray, the
// injection, the oil, the weighing scale and the blanket. Wrapping the baby in the blanket ends
// the phase.
//
// The scene, its bag and the touch routing live in Phase3.cpp; the tools of the basic bag in
// Phase3BasicBag.cpp, those of the expert bag in Phase3ExpertBag.cpp, the weighing and the
// blanket in Phase3Wrapping.cpp. Every tool runs the life cycle of PhaseTool.

#include <string>

#include "engine/text/LabelTTF.h"
#include "phases/PhaseScene.h"

class Phase3 : public PhaseScene {
public:
    // The twelve tools in the order of their buttons (and of the touch tests).
    enum Tool {
        Cotton, Dropper, Clip, Scissors, Bandage, Stethoscope,       // the basic bag
        SecondCotton, Spray, Injection, Oil, Weighing, Blanket,      // the expert bag
        kToolCount
    };
    enum Bag { kBasicBag = 0, kExpertBag = 1 };
    // The blanket's flaps, in the order a touch tests them.
    enum Flap { FlapBottom, FlapLeft, FlapRight, FlapTop, kFlapCount };

    // Tool states past "in hand" (PhaseTool::kIdle 0, PhaseTool::kInHand 1).
    static constexpr int kApplied = 2;   // the dropper dripping, the clip or bandage going on, the cut, the heartbeat
    static constexpr int kFinished = 3;  // the cotton clean, the rubbing, the injection and the oil done
    static constexpr int kLyingReady = 1;  // the second cotton lies by the bag, waiting for the spray
    static constexpr int kReadyToRub = 2;  // the second cotton is soaked and rubs the hand
    static constexpr int kSprayFinished = 2;
    static constexpr int kPlaced = 2;      // the syringe's needle is in place
    static constexpr int kGlovesOn = 2;    // the oil is on the five spots; the gloves rub it in
    static constexpr int kWeighingRuns = 1;
    // Marks of the oil's rash spots.
    static constexpr int kSpotClean = 0, kSpotOiled = 1, kSpotRubbed = 2;
    static constexpr int kSpotCount = 5;

    Phase3();
    static engine::Scene* scene();
    static Phase3* create();
    bool init() override;
    bool Character_Create() override;

    // --- the bag ---
    // A bag has opened: touch on and the hint hand on its first tool.
    void Show_Panel();
    // The basic bag turns into the expert bag.
    void Hide_Panel();

    // --- basic bag ---
    bool Cotton_Create();
    void Cotton_Action();
    void Cotton_Hide();
    bool Dropper_Create();
    void Dropper_Action();
    // The drop has fallen: the dropper is in the finger again (or goes home after the second).
    void setTouchOn();
    void Dropper_Hide();
    bool Clip_Create();
    void Clip_Action();
    void Clip_Hide();
    bool Scissor_Create();
    void Scissor_Action();
    void Scissor_Animation_Complete();
    void Scissor_Hide();
    bool Bandage_Create();
    void Bandage_Action();
    void Bandage_Hide();
    bool Sthethoscope_Create();
    void Sthethoscope_Action();
    void Sthethoscope_Animation();
    void Sthethoscope_Animation_stop(float dt);
    void Sthethoscope_MenuHide();

    // --- expert bag ---
    bool sceond_Cotton_Create();
    void sceond_Cotton_Action();
    void sceond_Cotton_Hide();
    bool Spray_Create();
    void Spray_Action();
    void Spray_MenuHide();
    bool Injection_Create();
    void Injection_Action();
    void Injection_MenuHide();
    bool Oil_Dropper_Create();
    void Oil_Dropper_Action();
    void Oil_Dropper_MenuHide();
    bool Wieght_Create();
    void Wieght_Action();
    void Wieght_Animation_Start(float dt);
    void Wieght_Animation(float dt);
    void Diaper_Open();
    void Diaper_Hide(float dt);

    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    // Whether a touch that begins on the tool's button takes it now (the tool table's rule).
    bool canTake(Tool tool) const;
    PhaseTool& tool(Tool t) { return tools[t]; }
    const PhaseTool& tool(Tool t) const { return tools[t]; }

    // Scenery.
    engine::Sprite* bed = nullptr;
    engine::Sprite* blanketBack = nullptr;
    engine::Sprite* openFlap[kFlapCount] = {};
    engine::Sprite* foldedFlap[kFlapCount] = {};
    engine::Sprite* flapHand[kFlapCount] = {};
    engine::Sprite* weighingPan = nullptr;
    engine::Sprite* bag = nullptr;
    engine::Sprite* toolButton[kToolCount] = {};
    // The probe that every tool in hand carries.
    engine::Sprite* probe = nullptr;

    // Basic bag.
    engine::Sprite* cottonPaper = nullptr;
    engine::Sprite* cottonRed = nullptr;  // the dirt it has taken off
    engine::Sprite* cottonMarker = nullptr;
    engine::Sprite* dropper = nullptr;
    engine::Sprite* dropperMarker = nullptr;
    engine::Sprite* clip = nullptr;
    engine::Sprite* cordMarker = nullptr;  // shared by the clip, the scissors and the bandage
    engine::Sprite* placedClip[2] = {};
    engine::Sprite* bandageWound = nullptr;
    engine::Sprite* scissors = nullptr;
    engine::Sprite* bandage = nullptr;
    engine::Sprite* chestPiece = nullptr;
    engine::Sprite* monitor = nullptr;
    engine::Sprite* heart = nullptr;
    engine::Sprite* heartSpot = nullptr;
    engine::Sprite* stethoscopeMarker = nullptr;

    // Expert bag.
    engine::Sprite* secondCotton = nullptr;
    engine::Sprite* secondCottonBlue = nullptr;
    engine::Sprite* secondCottonMarker = nullptr;  // also the spray's and the injection's
    engine::ParticleSystem* sprayMist = nullptr;
    engine::Sprite* sprayBottle = nullptr;
    engine::Sprite* syringe = nullptr;
    engine::Sprite* plungerSpot = nullptr;
    engine::Sprite* oilBottle = nullptr;
    engine::Sprite* rashSpot[kSpotCount] = {};
    engine::Sprite* spotMarker[kSpotCount] = {};
    engine::Sprite* gloves = nullptr;
    engine::Sprite* weighingDisplay = nullptr;
    engine::LabelTTF* weighingLabel = nullptr;
    engine::Sprite* weighingArrow = nullptr;

    // State.
    PhaseTool tools[kToolCount];
    int currentBag = kBasicBag;
    bool dropGiven[2] = {};
    bool clipPlaced[2] = {};
    LoopingEffect tissueSound;
    int rubCount = 0;
    LoopingEffect rubSound;
    LoopingEffect spraySound;
    int injectionFrame = 0;
    int spotMark[kSpotCount] = {};
    float weighingValue = 0.0f;
    bool isBlanketOpen = false;
    bool flapFolded[kFlapCount] = {};

private:
    bool addScenery();
    bool addToolButtons();
    bool addFoldedBlanket();
    bool buildTools();
    void openBasicBag();
    // The design point in this layer where a node (also one inside a rig layer) stands now.
    engine::Vec2 positionInLayer(const engine::Node* node) const;
    // Plays the images on a sprite, `delay` seconds each, then calls `then`.
    void playFrames(engine::Sprite* sprite, const std::vector<std::string>& images, float delay,
                    std::function<void()> then);

    // Drags (touch moved), one per tool and state.
    void cottonDragged();
    void dropperDragged();
    void clipDragged();
    void scissorsDragged();
    void bandageDragged();
    void stethoscopeDragged();
    void sprayDragged();
    void secondCottonRubbed();
    void needleDragged();
    void plungerPushed(engine::Touch* touch);
    void oilBottleDragged();
    void glovesRubbed();

    void finishCotton();
    void giveDrop(int which, float x, float y);
    void placeClip(int which);
    void cutCord();
    void finishSpray();
    void finishRubbing();
    void finishInjection();
    void oilSpot(int spot);
    void finishOil();
    void finishWeighing();
    void foldFlapAt(engine::Vec2 point);
};
