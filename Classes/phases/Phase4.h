#pragma once
// Phase 4: feeding. The mother lies in bed and the hungry baby lies at the lower left; the child
// carries the baby onto the mother, who takes it in her arms, and the phase is done.

#include "phases/PhaseScene.h"

class Phase4 : public PhaseScene {
public:
    Phase4();
    static engine::Scene* scene();
    static Phase4* create();
    bool init() override;
    bool Character_Create() override;

    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    // Nodes.
    engine::Sprite* bedSheet = nullptr;
    engine::Sprite* babyButton = nullptr;  // the baby lying at the lower left
    engine::Sprite* movingBaby = nullptr;  // the baby in the finger; parked between drags

    // The baby's state.
    static constexpr int kLying = 0;
    static constexpr int kCarried = 1;
    static constexpr int kGiven = 2;  // final: the phase picker follows
    int babyState = kLying;

    // Where the mother takes the baby (design units; the finger must be strictly inside).
    static constexpr float kTargetLeft = 404, kTargetRight = 504, kTargetBottom = 350, kTargetTop = 450;

private:
    bool addBaby();
    // The hint: the hand carries the baby from its place to the mother, again and again.
    void showTheWay();
    bool overTheMother() const;
    void giveToTheMother();
};
