/*
 * Keeps a sorted map from class name to scene factory, and a set of the names that need no game
 * assets; registering writes both, and lookups treat an empty factory as an unknown name.
 */
#include "engine/platform/SceneRegistry.h"

#include <map>
#include <set>
#include <utility>

namespace engine::platform {
namespace {

// Built on first call, since scenes register from static initialisers, which can run before a
// plain global map here would be constructed.
std::map<std::string, SceneFactory>& registry() {
    static std::map<std::string, SceneFactory> factories;
    return factories;
}

std::set<std::string>& withoutGameAssets() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

bool registerScene(const std::string& className, SceneFactory factory, bool needsGameAssets) {
    registry()[className] = std::move(factory);
    // A name can be registered again with the other answer, so the old mark is erased.
    if (needsGameAssets)
        withoutGameAssets().erase(className);
    else
        withoutGameAssets().insert(className);
    return true;
}

bool needsGameAssets(const std::string& className) {
    return hasScene(className) && withoutGameAssets().count(className) == 0;
}

bool hasScene(const std::string& className) {
    auto it = registry().find(className);
    return it != registry().end() && it->second;
}

engine::Scene* createScene(const std::string& className) {
    auto it = registry().find(className);
    if (it == registry().end() || !it->second) return nullptr;
    return it->second();
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    out.reserve(registry().size());
    for (const auto& entry : registry()) out.push_back(entry.first);
    return out;
}

}  // namespace engine::platform
