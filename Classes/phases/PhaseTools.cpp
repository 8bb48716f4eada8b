// The tools the child takes from a bag: layout notation, parking, probes and the tool life cycle
// (take, drag, finish or release, fly home, back in the bag).
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "phases/PhaseScene.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivSound.h"

using namespace engine;

// A tool goes through one cycle: taking it shows its sprite and numbers the take, dragging keeps
// it under the touch, and finishing or releasing it starts a short flight that ends in the tool's
// backInBag callback. A tool can still be flying when the next one is taken, so each landing first
// looks for a tool taken later and still out. That tool is kept in deferringTo_ during the
// landing, and the menu bar, a shared marker and the next hint are then left to it. Sprites,
// probes and particles are created at the parked point and wait there.
Vec2 PhaseScene::dp(float x, float y) { return metrics::designPointNoOffset(x, y); }

Vec2 PhaseScene::off(float dx, float dy) { return metrics::designOffset(dx, dy); }

void PhaseScene::park(Node* node) { node->setPosition(parkedPoint()); }

Sprite* PhaseScene::addToolSprite(const std::string& file, int z) {
    Sprite* s = Sprite::create(file);
    if (!s) return nullptr;
    metrics::applyNaturalScale(s);
    park(s);
    addChild(s, z);
    return s;
}

// Both scales are absolute and uniform, so the node's own scale lasts only until the first step.
// With an average of 0.5 and a peak of 1.1 it swings between 0.55 and 0.5, one second each way.
void PhaseScene::pulseForever(Node* node, float peak) {
    const float avg = metrics::average();
    node->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(1.0f, peak * avg), ScaleTo::create(1.0f, avg)})));
}

Sprite* PhaseScene::addTouchMarker(float x, float y, int z, bool averageScale) {
    Sprite* marker = Sprite::create("Touch_3.png");
    if (!marker) return nullptr;
    marker->setPosition(dp(x, y));
    if (averageScale) {
        marker->setScale(metrics::average());
    } else {
        metrics::applyNaturalScale(marker);
    }
    marker->setVisible(false);
    addChild(marker, z);
    pulseForever(marker, 1.1f);
    return marker;
}

ParticleSystem* PhaseScene::addWidthScaledParticle(const std::string& file, int z) {
    ParticleSystem* particle = ParticleSystem::create(file);
    if (!particle) return nullptr;
    const float k = metrics::naturalX();
    particle->setStartSize(particle->getStartSize() * k);
    particle->setStartSizeVar(particle->getStartSizeVar() * k);
    particle->setEndSize(particle->getEndSize() * k);
    particle->setEndSizeVar(particle->getEndSizeVar() * k);
    park(particle);
    particle->stopSystem();
    addChild(particle, z);
    return particle;
}

// The probe is never drawn; only its bounding box matters, so the two scales set the size of the
// hit area.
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

// The result is in this layer's space, so boxes of nodes under different parents can be compared.
// A direct child's box is already in that space; others go from parent to world to layer.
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
    if (!tool.button) return false;
    // A button shrunk to nothing (at scale 0, in a bag that is not shown) has no area to hit,
    // not even its very centre.
    const Rect box = tool.button->boundingBox();
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(touchPoint);
}

void PhaseScene::takeTool(PhaseTool& tool) {
    SettingHide();
    // A take of 0 means never taken, so a tool enters the list once however often it is picked up.
    if (tool.take == 0) takenTools_.push_back(&tool);
    tool.take = ++takes_;
    tool.state = PhaseTool::kInHand;
    tool.flyingHome = false;
    if (frame_.emptyToolButton) KivImage::imageChange(tool.button, frame_.emptyToolButton);
    // Cancels a flight still under way; otherwise its landing callback would put the tool back
    // while the child holds it.
    tool.sprite->stopAllActions();
    tool.sprite->setPosition(dp(tool.start.x, tool.start.y));
    tool.sprite->setVisible(true);
    if (tool.marker && !tool.done) tool.marker->setVisible(true);
    showMood(tool.mood);
}

// The state stays kInHand during the flight home, so the flag is needed to tell a held tool from a
// returning one.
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

void PhaseScene::sendToolHome(PhaseTool& tool) { sendToolTo(tool, tool.home); }

void PhaseScene::sendToolTo(PhaseTool& tool, Vec2 designPoint) {
    tool.flyingHome = true;
    // The callback keeps this pointer, so the tool must outlive the flight.
    PhaseTool* flying = &tool;
    tool.sprite->runAction(Sequence::create({MoveTo::create(0.2f, dp(designPoint.x, designPoint.y)), Hide::create(),
                                             CallFunc::create([this, flying] {
                                                 flying->flyingHome = false;
                                                 runBackInBag(*flying);
                                             }),
                                             Place::create(parkedPoint())}));
}

// Returns false for a tool that is idle or already flying, so a repeated release starts no second
// flight.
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
    // Two tools may share one marker: it stays visible while the later tool still has work to do
    // there.
    const bool markerInUse = deferringTo_ && deferringTo_->marker == tool.marker && !deferringTo_->done;
    if (tool.marker && !markerInUse) tool.marker->setVisible(false);
    // The tool out of the bag brings the menu bar back when it comes back itself.
    if (!deferringTo_) SettingShow();
    tool.state = PhaseTool::kIdle;
    restartRandomLooks();
    if (tool.buttonImage) KivImage::imageChange(tool.button, tool.buttonImage);
    if (&tool != hintWaitsFor_) return;
    // The hint held back for this tool: it is still the hint to show unless the tool is done.
    if (deferringTo_ && !tool.done) {
        // The hint moves on to the next tool still out. If A's landing left it waiting for B, and
        // B lands unfinished while C is out, it now waits for C.
        hintWaitsFor_ = deferringTo_;
        return;
    }
    // The members are cleared before the hint runs, so anything it holds back itself is not wiped
    // afterwards.
    std::function<void()> hint = std::move(heldHint_);
    heldHint_ = nullptr;
    hintWaitsFor_ = nullptr;
    if (hint && !tool.done) hint();
}

void PhaseScene::runBackInBag(PhaseTool& tool) {
    // Saved and restored so that a landing nested in another leaves the outer one's value intact.
    PhaseTool* const outer = deferringTo_;
    deferringTo_ = toolTakenSince(tool);
    if (tool.backInBag) tool.backInBag();
    deferringTo_ = outer;
}

// Gives the first match in order of first take, not the latest one. A tool flying home still
// counts, as it is not idle yet.
PhaseTool* PhaseScene::toolTakenSince(const PhaseTool& tool) const {
    for (PhaseTool* other : takenTools_) {
        if (other != &tool && other->take > tool.take && other->state != PhaseTool::kIdle) return other;
    }
    return nullptr;
}

// True means the hint is stored, replacing any earlier one; false drops the stored hint and leaves
// the new one to the caller.
bool PhaseScene::holdBackHint(std::function<void()> hint) {
    if (!deferringTo_) {
        heldHint_ = nullptr;
        hintWaitsFor_ = nullptr;
        return false;
    }
    heldHint_ = std::move(hint);
    hintWaitsFor_ = deferringTo_;
    return true;
}

void LoopingEffect::start(const char* file) {
    // A second start would overwrite the id, and the first loop could no longer be stopped.
    if (playing) return;
    id = KivSound::playEffect(file, true);
    playing = true;
}

void LoopingEffect::stop() {
    if (!playing) return;
    KivSound::stopEffect(id);
    id = 0;
    playing = false;
}
