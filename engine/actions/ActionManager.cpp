#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (Entry* e : order_) {
        for (Slot& s : e->slots) {
            if (s.action) s.action->release();
        }
        delete e;
    }
    for (Action* a : graveyard_) a->release();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        e = new Entry();
        e->target = target;
        e->paused = paused;
        order_.push_back(e);
        byTarget_.emplace(target, e);
    }
    for (const Slot& s : e->slots) {
        if (s.action == action) return;  // already running on this target
    }
    if (action->getTarget()) {
        // One action object cannot run in two places: the second place gets a copy.
        log("runAction: the action is already running elsewhere; running a copy");
        action = action->clone();
        if (!action) return;
    }
    action->retain();
    e->slots.push_back({action, pass_});
    action->startWithTarget(target);
}

// Takes the action out of its slot; it is stopped now and released when the outermost call ends,
// so that nothing an action's destruction sets off can pull an entry away from under a loop.
void ActionManager::detach(Entry& e, size_t index) {
    Action* a = e.slots[index].action;
    if (!a) return;
    e.slots[index].action = nullptr;
    needsCompact_ = true;
    a->stop();
    graveyard_.push_back(a);
}

void ActionManager::removeAllActions() {
    ++busy_;
    byTarget_.clear();
    for (Entry* e : order_) {
        e->dead = true;
        needsCompact_ = true;
        for (size_t i = 0; i < e->slots.size(); ++i) detach(*e, i);
    }
    --busy_;
    settle(true);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    ++busy_;
    Entry* e = it->second;
    // The entry is forgotten now (the node may be going away); it leaves order_ later.
    byTarget_.erase(it);
    e->dead = true;
    ++retired_;
    needsCompact_ = true;
    for (size_t i = 0; i < e->slots.size(); ++i) detach(*e, i);
    --busy_;
    settle();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* e = find(action->getOriginalTarget());
    if (!e) return;
    ++busy_;
    for (size_t i = 0; i < e->slots.size(); ++i) {
        if (e->slots[i].action == action) {
            detach(*e, i);
            break;
        }
    }
    --busy_;
    settle();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* e = find(target);
    if (!e) return;
    ++busy_;
    for (size_t i = 0; i < e->slots.size(); ++i) {
        if (e->slots[i].action && e->slots[i].action->getTag() == tag) {
            detach(*e, i);
            break;
        }
    }
    --busy_;
    settle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    for (const Slot& s : e->slots) {
        if (s.action && s.action->getTag() == tag) return s.action;
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    if (!e) return 0;
    unsigned n = 0;
    for (const Slot& s : e->slots) n += s.action ? 1 : 0;
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* e = find(target);
    return e && e->paused;
}

size_t ActionManager::actionCount() const {
    size_t n = 0;
    for (const Entry* e : order_) {
        for (const Slot& s : e->slots) n += s.action ? 1 : 0;
    }
    return n;
}

void ActionManager::update(float dt) {
    ++pass_;
    ++busy_;
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = order_[i];
        if (e->dead || e->paused || e->slots.empty()) continue;
        Node* target = e->target;
        target->retain();  // a callback may remove the node from its parent
        const size_t slots = e->slots.size();
        for (size_t j = 0; j < slots; ++j) {
            if (e->paused) break;
            Action* a = e->slots[j].action;
            if (!a || e->slots[j].pass >= pass_) continue;
            a->step(dt);
            // The step may have removed this action (or all of them); slots may have grown.
            if (e->slots[j].action == a && a->isDone()) detach(*e, j);
        }
        target->release();  // may destroy the node, which only marks its entry
    }
    --busy_;
    settle(true);
}

void ActionManager::settle(bool always) {
    if (busy_) return;
    ++busy_;
    // Releasing may destroy nodes (held by callbacks), whose removals land here again.
    while (!graveyard_.empty()) {
        std::vector<Action*> dead;
        dead.swap(graveyard_);
        for (Action* a : dead) a->release();
    }
    // Sweeping is linear, so between frames it waits until many entries are gone: tearing down
    // a large tree stays linear too.
    if (needsCompact_ && (always || retired_ * 2 >= order_.size() + 64)) compact();
    --busy_;
}

void ActionManager::compact() {
    needsCompact_ = false;
    retired_ = 0;
    auto out = order_.begin();
    for (Entry* e : order_) {
        auto& slots = e->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.action; }),
                    slots.end());
        if (e->dead || slots.empty()) {
            auto it = byTarget_.find(e->target);
            if (it != byTarget_.end() && it->second == e) byTarget_.erase(it);
            delete e;
        } else {
            *out++ = e;
        }
    }
    order_.erase(out, order_.end());
}

}  // namespace engine
