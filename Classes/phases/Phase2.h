#pragma once
// Phase 2: the delivery room. The child coaches the mother through a breathing exercise, treats
// the wound on her arm with cotton, spray and rubbing, gives an injection and puts an oxygen mask
// on her, with the exercise between the treatments.

#include "engine/ui/ProgressTimer.h"
#include "phases/PhaseScene.h"

class Phase2 : public PhaseScene {
public:
    Phase2();
    static engine::Scene* scene();
    static Phase2* create();
    bool init() override;
    bool Character_Create() override;

    void Breathing_Indication(float dt);
    void Push_Action(engine::Ref* sender);
    void Push_Expression(float dt);
    void Breath_Action(engine::Ref* sender);
    void Breathing_Complete(float dt);
    void Cotton_Action();
    void Cotton_Hide();
    void Spray_Action();
    void Spray_MenuHide();
    void Injection_Action();
    void Injection_MenuHide();
    void Oxygen_Hide(float dt);
    bool Spray_Create();
    bool Cotton_Create();
    bool Injection_Create();

    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    // Nodes.
    engine::Sprite* blanket = nullptr;
    engine::Sprite* bed = nullptr;
    engine::Sprite* bedFront = nullptr;
    engine::Sprite* sprayButton = nullptr;
    engine::Sprite* cottonButton = nullptr;
    engine::Sprite* injectionButton = nullptr;
    engine::Sprite* gas = nullptr;
    engine::Sprite* mask = nullptr;
    engine::ParticleSystem* oxygenFlow = nullptr;
    engine::Sprite* maskOnFace = nullptr;
    engine::Sprite* monitor = nullptr;
    engine::ProgressTimer* graph = nullptr;
    engine::ProgressTimer* sweep = nullptr;
    engine::Menu* pushMenu = nullptr;
    engine::Menu* breathMenu = nullptr;
    engine::MenuItemImage* pushItem = nullptr;
    engine::MenuItemImage* breathItem = nullptr;
    engine::ParticleSystem* sprayMist = nullptr;
    engine::Sprite* sprayBottle = nullptr;
    engine::Sprite* sprayProbe = nullptr;
    engine::Sprite* cotton = nullptr;
    engine::Sprite* touchMarker = nullptr;
    engine::Sprite* drops[5] = {};
    engine::Sprite* syringe = nullptr;
    engine::Sprite* needleProbe = nullptr;
    engine::Sprite* plungerProbe = nullptr;

    // The three tools of the treatment, and their states under their own names.
    PhaseTool sprayTool;
    PhaseTool cottonTool;
    PhaseTool injectionTool;

    // State.
    int breathStep = 100;
    int& cottonStep = cottonTool.state;  // 100 not offered yet, 0 offered, 1 on the arm, 2 soaked, 3 rubbed
    int& sprayState = sprayTool.state;   // 0 free, 1 in the finger, 2 finished
    bool& isSprayDone = sprayTool.done;
    bool& isCottonDone = cottonTool.done;
    bool& isInjectionDone = injectionTool.done;
    bool isOxygenDone = false;
    int& injectionState = injectionTool.state;  // 0 free, 1 in the finger, 2 needle in place, 3 done
    int plungerCount = 0;
    int maskState = 100;
    bool isRubbing = false;
    unsigned ecgSoundId = 0;
    unsigned spraySoundId = 0;
    unsigned rubSoundId = 0;

private:
    // The tool hint: the hand (upright) shows the way from one point to another, again and again.
    void toolHint(engine::Vec2 from, engine::Vec2 to);
    void sprayHint();
    void rubHint();
    void injectionHint();
    // Back to the start of the breathing exercise (after the injection and the oxygen).
    void restartExercise();
    void startEcg();
    void stopEcg();
    void sprayAt();
    void rubAt();
    void needleAt();
    void pushPlunger(engine::Touch* touch);
    void finishSpray();
    void finishRubbing();
    void finishInjection();
};
