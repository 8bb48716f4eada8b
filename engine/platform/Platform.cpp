/*
 * Holds the process-wide state through which the game and its runner meet: two hooks, the asset
 * markers, the passed-through options and two flags. The flags are atomic and can be set from
 * another thread; the other slots have no lock. assetMarkers() and options() return references
 * into their slots, so what they show changes with the next set call.
 */
#include "engine/platform/Platform.h"

#include <atomic>
#include <utility>

namespace engine::platform {
namespace {

// Function-local statics: the game installs its hook from static initialisers, whose order
// across files is unspecified.
NativeInit& hookSlot() {
    static NativeInit hook;
    return hook;
}

std::function<void()>& shutdownSlot() {
    static std::function<void()> hook;
    return hook;
}

std::vector<std::string>& markerSlot() {
    static std::vector<std::string> files;
    return files;
}

std::map<std::string, std::string>& optionSlot() {
    static std::map<std::string, std::string> values;
    return values;
}

std::atomic<bool> gQuit{false};
std::atomic<bool> gHeadless{false};

}  // namespace

void setNativeInit(NativeInit hook) {
    hookSlot() = std::move(hook);
    markerSlot().clear();
}

bool hasNativeInit() { return static_cast<bool>(hookSlot()); }

// Returns a copy, which a later setNativeInit() does not change, so it can be kept and installed
// again.
NativeInit nativeInit() { return hookSlot(); }

bool callNativeInit(int frameWidth, int frameHeight) {
    // A copy, so that a hook replacing itself stays alive while it runs.
    NativeInit hook = hookSlot();
    if (!hook) return false;
    hook(frameWidth, frameHeight);
    return true;
}

void setNativeShutdown(std::function<void()> hook) { shutdownSlot() = std::move(hook); }

// Runs from a copy as callNativeInit() does. The hook stays installed, so each endGame() calls it
// again.
void callNativeShutdown() {
    std::function<void()> hook = shutdownSlot();
    if (hook) hook();
}

std::function<void()> nativeShutdown() { return shutdownSlot(); }

void setAssetMarkers(std::vector<std::string> files) { markerSlot() = std::move(files); }

const std::vector<std::string>& assetMarkers() { return markerSlot(); }

void requestQuit() { gQuit = true; }
bool quitRequested() { return gQuit; }
void clearQuitRequest() { gQuit = false; }

bool isHeadless() { return gHeadless; }
void setHeadless(bool headless) { gHeadless = headless; }

void setOptions(std::map<std::string, std::string> values) { optionSlot() = std::move(values); }

bool hasOption(const std::string& key) { return optionSlot().count(key) != 0; }

// The fallback is for absent keys only: a flag stored without a value gives "", even when a
// fallback is passed.
std::string option(const std::string& key, const std::string& fallback) {
    auto it = optionSlot().find(key);
    return it == optionSlot().end() ? fallback : it->second;
}

const std::map<std::string, std::string>& options() { return optionSlot(); }

}  // namespace engine::platform
