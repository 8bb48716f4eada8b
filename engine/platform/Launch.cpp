/*
 * Takes the program from parsed options to a running first scene and back down again.
 * configureServices() goes first, since the asset check and the launch use the folders, seed and
 * options it puts in force; startGame() then launches, opens the named scene and runs one frame.
 * endGame() takes the game down, and closeServices() follows it so that the trace stays open
 * through the shutdown. The demo's delegate, the trace flag and the shots folder are shared by the
 * whole process.
 */
#include "engine/platform/Launch.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/base/Quoted.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "engine/demo/DemoApplication.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Services.h"
#include "engine/services/UserDefault.h"
#include "engine/text/FontTable.h"

namespace engine::platform {
namespace {

// Owns the demo's delegate from launchGame() until endGame() resets it; a game with its own native
// init leaves this empty.
std::unique_ptr<demo::DemoApplication>& demoApp() {
    static std::unique_ptr<demo::DemoApplication> app;
    return app;
}

bool gTraceOpened = false;
std::string gShots = ".";

// Whether the assets root in force is the game's, when the game will play (see setAssetMarkers).
bool holdsGameAssets(const std::string& startScene) {
    const std::vector<std::string>& markers = assetMarkers();
    // With no game installed, or a game that names no markers, there is nothing to check the
    // folder against.
    if (!hasNativeInit() || markers.empty()) return true;
    if (!startScene.empty() && !needsGameAssets(startScene)) return true;
    FileUtils& files = FileUtils::instance();
    // One marker found is enough; the others may be absent.
    return std::any_of(markers.begin(), markers.end(), [&](const std::string& f) { return files.isFileExist(f); });
}

}  // namespace

const std::string& shotsFolder() { return gShots; }

std::string unknownSceneMessage(const std::string& name) {
    std::string known;
    for (const auto& n : names()) known += (known.empty() ? "" : ", ") + n;
    return "unknown scene " + quoteWord(name) + " (known: " + (known.empty() ? "none" : known) + ")";
}

bool configureServices(const Options& options, std::string& error) {
    // The trace comes first so that everything the launch does is in it.
    namespace fs = std::filesystem;
    // Passing an error code keeps the filesystem calls from throwing. Its value is not read: what
    // decides is whether the trace opens or the folder is there afterwards.
    std::error_code ec;
    trace::setClock([] { return Director::instance().getTotalTime(); });
    if (!options.trace.empty()) {
        if (options.trace != "-") {
            // A bare file name such as "run.txt" has an empty parent, and then there is no folder
            // to create.
            fs::path parent = fs::path(options.trace).parent_path();
            if (!parent.empty()) fs::create_directories(parent, ec);
        }
        if (!trace::open(options.trace)) {
            error = "cannot write the trace " + quoteWord(options.trace);
            return false;
        }
        gTraceOpened = true;
    }
    // Folders not given are the platform's defaults, also when an earlier run in this process
    // (a test) chose others.
    FileUtils& files = FileUtils::instance();
    // Initialised once, on the first call that gets this far, so both hold the folders from before
    // this function changed them; later calls go back to these values.
    static const std::string defaultAssets = files.assetsRoot();
    static const std::string defaultData = files.getWritablePath();
    if (!options.assets.empty()) {
        if (!fs::is_directory(options.assets, ec)) {
            error = "the assets folder " + quoteWord(options.assets) + " does not exist";
            return false;
        }
        files.setAssetsRoot(options.assets);
    } else {
        files.setAssetsRoot(defaultAssets);
    }
    if (!options.data.empty()) {
        fs::create_directories(options.data, ec);
        if (!fs::is_directory(options.data, ec)) {
            error = "cannot use the data folder " + quoteWord(options.data);
            return false;
        }
        files.setWritablePath(options.data);
    } else {
        files.setWritablePath(defaultData);
    }
    // The stored settings and the font table are read afresh from the folders in force.
    UserDefault::instance().setPath("");
    FontTable::instance().reload();
    gShots = options.shots.empty() ? "." : options.shots;
    fs::create_directories(gShots, ec);
    if (!fs::is_directory(gShots, ec)) {
        error = "cannot use the shots folder " + quoteWord(gShots);
        return false;
    }
    Director::instance().setFrameTimes(options.frameTimes);
    device::setLanguageOverride(options.lang);
    random::seed(options.effectiveSeed());
    setOptions(options.extra);
    // A quit request left by an earlier run in this process would otherwise end the new frame loop
    // at its first check.
    clearQuitRequest();
    // Only the name is looked up here, so a mistyped scene is reported before the game is
    // launched; openStartScene() makes the scene later.
    if (!options.start.empty() && !hasScene(options.start)) {
        error = unknownSceneMessage(options.start);
        return false;
    }
    return true;
}

bool checkGameAssets(const std::string& startScene, std::string& error) {
    if (holdsGameAssets(startScene)) return true;
    // front() needs a marker to exist, and it does: holdsGameAssets() returns true for an empty
    // list.
    error = "the assets folder " + quoteWord(FileUtils::instance().assetsRoot()) +
            " holds none of the game's assets (such as " + quoteWord(assetMarkers().front()) +
            "); generate them with tools/build.sh or name their folder with --assets";
    return false;
}

void launchGame(int frameWidth, int frameHeight) {
    // The game's hook takes precedence; the demo runs only when none is installed.
    if (callNativeInit(frameWidth, frameHeight)) return;
    demoApp() = std::make_unique<demo::DemoApplication>();
    demoApp()->run();
}

bool openStartScene(const std::string& name, std::string& error) {
    // No name means that the scene opened by the launch stays.
    if (name.empty()) return true;
    Scene* scene = createScene(name);
    if (!scene) {
        // A null scene has two causes, told apart by asking the registry again: a known name whose
        // creation failed, or a name it does not have.
        error = hasScene(name) ? "the scene " + quoteWord(name) + " could not be made" : unknownSceneMessage(name);
        return false;
    }
    Director::instance().replaceScene(scene);
    return true;
}

// On false the game has already been launched, so the caller still has to call endGame(), as the
// window runner does.
bool startGame(int frameWidth, int frameHeight, const std::string& startScene, std::string& error) {
    launchGame(frameWidth, frameHeight);
    if (!openStartScene(startScene, error)) return false;
    Director& director = Director::instance();
    services::frame(0);
    director.mainLoop(0);
    return true;
}

void endGame() {
    Director& director = Director::instance();
    // Ends the scenes now (their exit handlers run while the services still work).
    director.setInputPump(nullptr);
    // A director stopped in the background runs only its input pump, so it is started again for
    // the mainLoop(0) below to carry out end().
    director.startAnimation();
    director.end();
    director.mainLoop(0);
    InputDispatcher::instance().reset();
    services::shutdown();
    // The demo's delegate and the game's shutdown hook come last, after the scenes and services
    // they may have used are down.
    demoApp().reset();
    callNativeShutdown();
}

void closeServices() {
    // The flag makes a second call, or a call in a run without a trace, do nothing.
    if (gTraceOpened) {
        trace::close();
        gTraceOpened = false;
    }
}

}  // namespace engine::platform
