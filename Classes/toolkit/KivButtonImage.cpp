/*
 * Creates auto-released image items and swaps their normal picture.
 */
#include "toolkit/KivButtonImage.h"

#include "engine/scene/Sprite.h"

KivButtonImage* KivButtonImage::imageAdd(const std::string& normal, const std::string& selected,
                                         engine::MenuCallback callback) {
    auto* item = new KivButtonImage();
    if (!item->initWithFiles(normal, selected, "", std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

void KivButtonImage::changeNormalImage(const std::string& file) {
    engine::Sprite* image = engine::Sprite::create(file);
    // The texture is checked before the swap, so a file that fails to load leaves the old picture
    // in place.
    if (image->getTexture()) setNormalImage(image);
}
