#pragma once
// Phase 4: bringing the baby to the mother to feed.

#include "phases/PhaseScene.h"

class Phase4 : public PhaseScene {
public:
    Phase4();
    static engine::Scene* scene();
    static Phase4* create();
    bool init() override;
    bool Character_Create() override;
};
