#include "engine/platform/SceneRegistry.h"

#include <map>
#include <utility>

namespace engine::platform {
namespace {

std::map<std::string, SceneFactory>& registry() {
    static std::map<std::string, SceneFactory> factories;
    return factories;
}

}  // namespace

bool registerScene(const std::string& className, SceneFactory factory) {
    registry()[className] = std::move(factory);
    return true;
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
