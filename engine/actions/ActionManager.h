#pragma once
// Runs the actions of every node, once a frame.
//
// An added action is started at once (it captures its start state) and takes its first step in
// the next stepping pass, with t = 0. Targets are served in the order they first got an action.
// Stopping actions or destroying nodes from inside an action's callback is safe: a removed
// action is released only when the pass is over, and a node is kept alive while its own actions
// step. Actions of paused targets do not step.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action. `paused` applies when the target has no actions yet. An action that is
    // already running on another node is copied instead.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    // The first action of the target with this tag.
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // One frame of every running action.
    void update(float dt);

    // Actions of all targets (diagnostics and tests).
    size_t actionCount() const;

private:
    struct Slot {
        Action* action;  // retained; null once removed during a pass
        uint64_t pass;   // the stepping pass during which it was added
    };
    struct Entry {
        Node* target = nullptr;
        std::vector<Slot> slots;
        bool paused = false;
        bool dead = false;
    };

    Entry* find(const Node* target) const;
    void detach(Entry& e, size_t index);
    // Releases detached actions and sweeps entries, once no call is under way.
    void settle(bool always = false);
    void compact();

    std::vector<Entry*> order_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    std::vector<Action*> graveyard_;
    uint64_t pass_ = 0;
    int busy_ = 0;         // nesting of stepping and removal calls
    size_t retired_ = 0;   // entries marked dead since the last sweep
    bool needsCompact_ = false;
};

}  // namespace engine
