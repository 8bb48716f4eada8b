#pragma once
// The launch steps shared by the window, the headless player and the Java host: the services set
// up from the options, the game's launch, and its end.

#include <string>

#include "engine/platform/CommandLine.h"

namespace engine::platform {

// Opens the trace first (its clock is the director's game time), then sets the assets root, the
// writable folder, the frame-time summaries, the language override, the random seed, the game's
// options and the shots folder. False with a message when an option cannot be applied or the
// start scene is unknown.
bool configureServices(const Options& options, std::string& error);
// After configureServices, where the assets are files in a folder: false with a message when the
// game would play from one that holds none of its assets (see setAssetMarkers).
bool checkGameAssets(const std::string& startScene, std::string& error);
// Runs the game's native init with the frame size (or the demo when no game is installed).
void launchGame(int frameWidth, int frameHeight);
// After the launch: replaces the first scene with the named one. False when the name is unknown
// or its scene cannot be made.
bool openStartScene(const std::string& name, std::string& error);
// The launch as both runners do it: launchGame, openStartScene, then one frame of zero time
// that makes the first scene the running one (input of the first real frame reaches it, and it is
// the first one drawn).
bool startGame(int frameWidth, int frameHeight, const std::string& startScene, std::string& error);
// Ends the scenes, shuts the services down (stored settings flushed, sound closed, requests
// aborted), drops the demo's delegate and calls the game's native shutdown.
void endGame();
// Closes the trace opened by configureServices.
void closeServices();

// "unknown scene 'X' (known: A, B, C)"
std::string unknownSceneMessage(const std::string& name);

// The folder screenshots go to (the --shots option, "." by default).
const std::string& shotsFolder();

}  // namespace engine::platform
