/*
 * Draws a scene into an off-screen target, writes the pixels to one picture file, and reads that
 * file back as a texture. Both halves depend on captureSize(): it sets the target's dimensions on
 * writing and is what the decoded image must match on reading, so a picture written under a
 * different window size is refused.
 */
#include "portrait/PictureCapture.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"

using namespace engine;

std::string PictureCapture::picturePath() { return FileUtils::instance().getWritablePath() + kFileName; }

Size PictureCapture::captureSize() {
    const Size win = Director::instance().getWinSize();
    // A 320.5 x 480 window gives 320 x 480, so the later casts to int drop nothing more.
    return Size(std::trunc(win.width), std::trunc(win.height));
}

bool PictureCapture::capture(Node* scene, const std::function<void()>& hide, const std::function<void()>& show) {
    TextureCache::instance().removeAllTextures();
    const Size size = captureSize();
    // One pixel per point: shown unscaled, the picture covers the window exactly.
    RefPtr<RenderTexture> target(RenderTexture::create(int(size.width), int(size.height), 1.0f));
    bool saved = false;
    if (target && scene) {
        target->setPosition(size.width / 2, size.height / 2);
        // An empty callback is skipped, and neither callback runs when the target or the scene is
        // null.
        if (hide) hide();
        target->beginWithClear(0, 0, 0, 0);
        if (target->isBegun() && Renderer::current()) {
            scene->visit(*Renderer::current(), AffineTransform::identity(), true);
        }
        target->end();
        if (show) show();
        saved = target->saveToFile(kFileName);
    }
    if (saved) {
        log("%s", kSavedLog);
    } else {
        log("picture: the capture could not be saved");
    }
    return saved;
}

RefPtr<Texture2D> PictureCapture::loadPicture() {
    const std::string path = picturePath();
    auto data = FileUtils::instance().getFileData(path);
    if (!data) return {};
    Image image;
    if (!image.loadMemory(data->data(), data->size(), path)) return {};  // logs the decoding failure
    const Size size = captureSize();
    if (image.width != int(size.width) || image.height != int(size.height)) {
        log("picture: %s is %d x %d, not the %d x %d of a capture", path.c_str(), image.width, image.height,
            int(size.width), int(size.height));
        return {};
    }
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();  // the RefPtr holds the only reference
    // The image is moved from here, so its size has to be checked before this call.
    if (!texture->initWithImage(std::move(image))) return {};
    texture->setSourceFile(path);
    return texture;
}
