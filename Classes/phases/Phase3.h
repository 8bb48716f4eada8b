#pragma once
// Phase 3: caring for the newborn with the tools of two bags.

#include "phases/PhaseScene.h"

class Phase3 : public PhaseScene {
public:
    Phase3();
    static engine::Scene* scene();
    static Phase3* create();
    bool init() override;
    bool Character_Create() override;
};
