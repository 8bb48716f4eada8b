#pragma once
// The assets of the app package, read through the Java host: the static methods of
// org.pavolune.engine.PavoluneAssets ("exists" and "read" by plain name). On Android they read
// the APK through its AssetManager; a desktop JVM host supplies its own implementation.

#include <memory>

#include "engine/services/AssetSource.h"

namespace engine::jni {

// The source for FileUtils. Its files have full paths under "/android_asset/", the form Android
// gives packaged assets; nothing exists there on disk.
std::unique_ptr<AssetSource> makeHostAssetSource();

}  // namespace engine::jni
