// The hint hand: parked out of sight, pointing at a place, or showing a move again and again.
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "phases/PhaseScene.h"

using namespace engine;

void PhaseScene::Indication_Hide() {
    // A demonstration loop may have left the hand hidden: the next pointing must show it.
    indicationHand->setVisible(true);
    indicationHand->stopAllActions();
    park(indicationHand);
}

void PhaseScene::pointIndicationHand(Vec2 at, Vec2 bob, float half) {
    if (holdBackHint([this, at, bob, half] { pointIndicationHand(at, bob, half); })) return;
    const Vec2 d = off(bob.x, bob.y);
    indicationHand->stopAllActions();
    indicationHand->setPosition(at);
    indicationHand->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(half, Vec2(-d.x, -d.y)), MoveBy::create(half, d)})));
}

void PhaseScene::pointAtButton(const Node* button) {
    if (holdBackHint([this, button] { pointAtButton(button); })) return;
    indicationHand->setVisible(true);
    pointIndicationHand(button->getPosition() + off(80, 50), Vec2(5, 10), 1.0f);
}

void PhaseScene::demonstrateIndicationHand(Vec2 from, Vec2 to, float pause) {
    if (holdBackHint([this, from, to, pause] { demonstrateIndicationHand(from, to, pause); })) return;
    indicationHand->stopAllActions();
    indicationHand->setPosition(from);
    std::vector<FiniteTimeAction*> steps = {Show::create(), MoveTo::create(1.0f, to), Hide::create(), Place::create(from)};
    if (pause > 0) steps.push_back(DelayTime::create(pause));
    indicationHand->runAction(RepeatForever::create(Sequence::create(steps)));
}

void PhaseScene::demonstrateFromButton(const Node* button, Vec2 target) {
    demonstrateIndicationHand(button->getPosition() + off(80, 50), target, 0.5f);
}
