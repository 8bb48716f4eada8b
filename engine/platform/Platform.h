#pragma once
// The hooks between the program's runner and the game.
//
// The game installs its "renderer native init" from a static initialiser: the runner calls it once
// the GL context, the renderer, the director and the input are ready, with the device frame in
// pixels (the same launch in a window and headless). The hook creates the application delegate,
// which runs the first scene. When no hook is installed the runner plays the engine's demo.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::platform {

using NativeInit = std::function<void(int frameWidth, int frameHeight)>;

// Installs (or, with an empty function, removes) the game's native init; the asset markers of
// the one before go with it (install the new one's after it).
void setNativeInit(NativeInit hook);
bool hasNativeInit();
// The installed hook (empty when none), e.g. to set it aside in a test.
NativeInit nativeInit();
// Calls the installed hook; false when there is none.
bool callNativeInit(int frameWidth, int frameHeight);

// Installed next to the native init: called when the runner ends the game (its scenes have
// ended, the services are shut down), so that the game drops its application delegate and a later
// native init in the same process (a test starting the player again) is a first start.
void setNativeShutdown(std::function<void()> hook);
void callNativeShutdown();
std::function<void()> nativeShutdown();

// Files that mark an assets folder as the game's, installed next to the native init. When the
// game is installed, an assets root that holds none of them is refused at start with a usage
// error (exit 2), before anything runs, unless the start scene is one of the engine's own (its
// demo and tour need none of the game's assets).
void setAssetMarkers(std::vector<std::string> files);
const std::vector<std::string>& assetMarkers();

// Asks the runner to end the program after the current frame (the desktop window closes).
void requestQuit();
bool quitRequested();
void clearQuitRequest();

// True while the program runs without a window (scripted, headless renderer).
bool isHeadless();
void setHeadless(bool headless);

// Command-line options the runner itself does not use, passed through to the game:
// "--analytics-endpoint URL" reads back as option("analytics-endpoint") == "URL".
// A flag given without a value reads as "".
void setOptions(std::map<std::string, std::string> options);
bool hasOption(const std::string& key);
std::string option(const std::string& key, const std::string& fallback = "");
const std::map<std::string, std::string>& options();

}  // namespace engine::platform
