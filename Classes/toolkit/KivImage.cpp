/*
 * Creates sprites from image files and changes the picture of existing ones. The overloads that
 * take a parent build on the one that takes only a file, and both imageChange forms end in the
 * static one.
 */
#include "toolkit/KivImage.h"

#include "engine/render/TextureCache.h"

using engine::Node;
using engine::Rect;
using engine::Texture2D;
using engine::TextureCache;

KivImage* KivImage::imageAdd(const std::string& file) {
    auto* image = new KivImage();
    return engine::autoreleasedIfInitialised(image, image->initWithFile(file));
}

KivImage* KivImage::imageAdd(Node* parent, const std::string& file) {
    KivImage* image = imageAdd(file);
    // Without a parent the sprite is still returned, auto-released and unattached.
    if (image && parent) parent->addChild(image, 0);
    return image;
}

KivImage* KivImage::imageAdd(Node* parent, const std::string& file, float x, float y) {
    KivImage* image = imageAdd(file);
    image->setPosition(x, y);
    if (parent) parent->addChild(image, 0);
    return image;
}

void KivImage::imageChange(const std::string& file) { imageChange(this, file); }

void KivImage::imageChange(engine::Sprite* sprite, const std::string& file) {
    if (!sprite) return;
    // A null texture leaves the sprite's present picture alone.
    if (Texture2D* texture = TextureCache::instance().addImage(file)) sprite->setTexture(texture);
}
