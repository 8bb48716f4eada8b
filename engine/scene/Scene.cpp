/*
 * Sets up the root node of a screen at the window's size and derives a readable name for it from
 * run-time type information.
 */
#include "engine/scene/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

std::string className(const Ref& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc; free accepts the null left by a failure.
    std::free(demangled);
    // Strip the namespace, but not inside template arguments.
    size_t end = name.find('<');
    // Searching back from the first '<' turns engine::Box<engine::Layer> into Box<engine::Layer>.
    size_t colon = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

Scene* Scene::create() {
    auto* scene = new Scene();
    return autoreleasedIfInitialised(scene, scene->init());
}

bool Scene::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
    ignoreAnchorPointForPosition(true);
    // Comes last so the hook sees the size and anchor already set.
    Director::instance().notifySceneCreated(this);
    return true;
}

std::string Scene::getName() const {
    if (!name_.empty()) return name_;
    if (typeid(*this) != typeid(Scene)) return className(*this);
    const auto& children = getChildren();
    for (Node* child : children) {
        // Unlike the exact typeid test above, this cast also accepts subclasses of Layer.
        if (dynamic_cast<Layer*>(child)) return className(*child);
    }
    if (!children.empty()) return className(*children.front());
    return "Scene";
}

}  // namespace engine
