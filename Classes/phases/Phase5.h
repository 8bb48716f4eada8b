#pragma once
// Phase 5: dressing the baby.

#include "phases/PhaseScene.h"

class Phase5 : public PhaseScene {
public:
    Phase5();
    static engine::Scene* scene();
    static Phase5* create();
    bool init() override;
    bool Character_Create() override;
    void NextAction(engine::Ref* sender) override;
};
