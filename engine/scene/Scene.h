#pragma once
// The root of a screen. Anchor (0.5, 0.5), the window's size, position names its lower-left corner.
// Creating a scene calls the director's scene-created hook.

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // The name the trace uses: the one set with setName, else the class name (without its
    // namespace) of the scene or, for a plain Scene, of its first layer (or first child).
    virtual std::string getName() const;
    void setName(const std::string& name) { name_ = name; }

private:
    std::string name_;
};

// The class name of an object without its namespace, e.g. "Phase1" or "Layer".
std::string className(const Ref& object);

}  // namespace engine
