#pragma once
// The root of a screen. Anchor (0.5, 0.5), the window's size, position names its lower-left corner.
// Creating a scene calls the director's scene-created hook.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
