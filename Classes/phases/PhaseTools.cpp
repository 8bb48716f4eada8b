// The tools the child takes from a bag: layout notation, parking, probes and the tool life cycle
// (take, drag, finish or release, fly home, back in the bag).
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "phases/PhaseScene.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivSound.h"

using namespace engine;

Vec2 PhaseScene::dp(float x, float y) { return metrics::designPointNoOffset(x, y); }

Vec2 PhaseScene::off(float dx, float dy) { return metrics::designOffset(dx, dy); }

void PhaseScene::park(Node* node) { node->setPosition(parkedPoint()); }

Sprite* PhaseScene::addProbe(float scaleX, float scaleY, int z) {
    Sprite* probe = Sprite::create("hidden.png");
    if (!probe) return nullptr;
    probe->setScaleX(scaleX);
    probe->setScaleY(scaleY);
    probe->setVisible(false);
    park(probe);
    addChild(probe, z);
    return probe;
}

Sprite* PhaseScene::addNaturalProbe(float share, int z) {
    return addProbe(share * metrics::naturalX(), share * metrics::naturalY(), z);
}

Rect PhaseScene::boxInLayer(const Node* node) const {
    const Node* parent = node->getParent();
    if (!parent || parent == this) return node->boundingBox();
    const AffineTransform parentToLayer = AffineTransform::concat(parent->nodeToWorldTransform(), worldToNodeTransform());
    return parentToLayer.apply(node->boundingBox());
}

bool PhaseScene::probeMeets(const Node* probe, const Node* target) const {
    return boxInLayer(probe).intersectsRect(boxInLayer(target));
}

bool PhaseScene::touchesButton(const PhaseTool& tool) const {
    return tool.button && tool.button->boundingBox().containsPoint(touchPoint);
}

void PhaseScene::takeTool(PhaseTool& tool) {
    SettingHide();
    tool.state = PhaseTool::kInHand;
    tool.flyingHome = false;
    if (frame_.emptyToolButton) KivImage::imageChange(tool.button, frame_.emptyToolButton);
    tool.sprite->stopAllActions();
    tool.sprite->setPosition(dp(tool.start.x, tool.start.y));
    tool.sprite->setVisible(true);
    if (tool.marker && !tool.done) tool.marker->setVisible(true);
    showMood(tool.mood);
}

bool PhaseScene::toolInHand(const PhaseTool& tool) const { return tool.state == PhaseTool::kInHand && !tool.flyingHome; }

void PhaseScene::dragTool(PhaseTool& tool, Node* probe) {
    tool.sprite->setPosition(touchPoint);
    if (probe) probe->setPosition(touchPoint + off(tool.probeOffset.x, tool.probeOffset.y));
}

void PhaseScene::finishTool(PhaseTool& tool, uint8_t dimmedOpacity, ToolBurst burst) {
    tool.done = true;
    if (burst == ToolBurst::WithSound) playCompleteBurst();
    if (burst == ToolBurst::Silent) burstCompleteParticle();
    tool.button->setOpacity(dimmedOpacity);
    sendToolHome(tool);
}

void PhaseScene::sendToolHome(PhaseTool& tool) {
    tool.flyingHome = true;
    PhaseTool* flying = &tool;
    tool.sprite->runAction(Sequence::create({MoveTo::create(0.2f, dp(tool.home.x, tool.home.y)), Hide::create(),
                                             CallFunc::create([flying] {
                                                 flying->flyingHome = false;
                                                 if (flying->backInBag) flying->backInBag();
                                             }),
                                             Place::create(parkedPoint())}));
}

bool PhaseScene::releaseTool(PhaseTool& tool) {
    if (!toolInHand(tool)) return false;
    tool.sprite->stopAllActions();
    sendToolHome(tool);
    return true;
}

void PhaseScene::makeToolCurrent(PhaseTool& next, const char* voice) {
    next.button->setOpacity(255);
    if (voice) KivSound::playEffect(voice);
}

void PhaseScene::toolBackInBag(PhaseTool& tool) {
    if (tool.marker) tool.marker->setVisible(false);
    SettingShow();
    tool.state = PhaseTool::kIdle;
    restartRandomLooks();
    if (tool.buttonImage) KivImage::imageChange(tool.button, tool.buttonImage);
}
