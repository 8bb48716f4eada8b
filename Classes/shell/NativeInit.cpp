#include "shell/NativeInit.h"

#include <memory>

#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "shell/AppDelegate.h"

namespace nativeinit {
namespace {

std::unique_ptr<AppDelegate>& delegate() {
    static std::unique_ptr<AppDelegate> instance;
    return instance;
}

[[maybe_unused]] const bool kInstalled = [] {
    engine::platform::setNativeInit(rendererNativeInit);
    // The runner ended the game: the delegate goes, and the next native init is a first start.
    engine::platform::setNativeShutdown([] { delegate().reset(); });
    // A folder holding none of these is not the game's assets folder.
    engine::platform::setAssetMarkers(
        {"MultiLanguage.plist", "fonttable.json", "splash_zelvaro_portarit.png", "play_portrait.png", "BG.mp3"});
    return true;
}();

}  // namespace

void rendererNativeInit(int frameWidth, int frameHeight) {
    engine::Director& director = engine::Director::instance();
    // A delegate whose scenes were all ended (the program or a test started over) is no longer
    // running anything: that init is a first start again.
    if (delegate() && director.getRunningScene()) {
        // The GL context was lost and made again: every GL object and the cached GL state are
        // rebuilt; scenes, textures by name and the game state carry on.
        if (engine::Renderer* renderer = director.getRenderer()) renderer->reloadGL();
        return;
    }
    director.setFrameSize(frameWidth, frameHeight);
    // The old delegate goes before the new one registers itself as the application.
    delegate().reset();
    delegate() = std::make_unique<AppDelegate>();
    delegate()->run();
}

}  // namespace nativeinit
