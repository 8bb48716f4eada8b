#pragma once
// Scenes by class name, for the command line's --start and for tests.
//
// A scene class registers itself from a static initialiser:
//     PAVOLUNE_REGISTER_SCENE(Phase1)      // "Phase1" -> Phase1::scene()

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::platform {

using SceneFactory = std::function<engine::Scene*()>;

// Registers (or replaces) the factory for a class name. Returns true so that it can initialise
// a static. The engine's own scenes (its demo and tour) say that they need none of the game's
// assets.
bool registerScene(const std::string& className, SceneFactory factory, bool needsGameAssets = true);
bool hasScene(const std::string& className);
// False for a scene registered as needing none of the game's assets (and for unknown names).
bool needsGameAssets(const std::string& className);
// A new scene of that class (autoreleased, as its factory returns it), or null when the name is
// unknown or the factory fails.
engine::Scene* createScene(const std::string& className);
// Every registered name, sorted.
std::vector<std::string> names();

}  // namespace engine::platform

#define PAVOLUNE_REGISTER_SCENE_CONCAT2(a, b) a##b
#define PAVOLUNE_REGISTER_SCENE_CONCAT(a, b) PAVOLUNE_REGISTER_SCENE_CONCAT2(a, b)
#define PAVOLUNE_REGISTER_SCENE(Class)                                                          \
    [[maybe_unused]] static const bool PAVOLUNE_REGISTER_SCENE_CONCAT(kRegistered_, Class) =     \
        ::engine::platform::registerScene(#Class, []() -> ::engine::Scene* { return Class::scene(); })
