/*
 * Maps file names and other keys to textures, each held by a counted reference. addImage returns a
 * known entry at once, otherwise reads the file and either hands it to the image loader or decodes
 * it on the spot; a call that returns null stores nothing, so the name is tried again next time.
 * Lookups return raw pointers, so a caller that keeps one must retain it to survive a removal.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Image.h"
#include "engine/render/ImageLoader.h"
#include "engine/services/FileUtils.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    // The key is the name as given, not the resolved path, so two spellings of one file make two
    // textures.
    if (auto it = textures_.find(file); it != textures_.end()) return it->second.get();
    if (file.empty()) {
        log("texture: an empty file name");
        trace::missing(file);
        return nullptr;
    }
    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathForFilename(file);
    auto data = files.getFileData(path);
    if (!data) {
        log("texture: cannot read %s", file.c_str());
        trace::missing(file);
        return nullptr;
    }
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();  // the RefPtr holds the only reference
    // A whole, undamaged file is decoded off the game thread and its header gives the size at
    // once; any other is decoded here and now, which says what is wrong with it.
    int width = 0, height = 0;
    if (Image::readSize(data->data(), data->size(), width, height)) {
        texture->initLoading(width, height, ImageLoader::decode(std::move(*data), file, decodingAhead_));
    } else {
        Image image;
        if (!image.loadMemory(data->data(), data->size(), file) || !texture->initWithImage(std::move(image))) {
            trace::missing(file);
            return nullptr;
        }
    }
    texture->setSourceFile(path);
    Texture2D* raw = texture.get();
    textures_.emplace(file, std::move(texture));
    return raw;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) { textures_[key] = RefPtr<Texture2D>(texture); }

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. erase returns the next entry, as the erased
        // iterator can no longer be advanced.
        if (it->second->getReferenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& file) { textures_.erase(file); }

size_t TextureCache::memoryBytes() const {
    size_t bytes = 0;
    // Counts a loading texture too, since its size is already set: 100 x 50 in RGBA is 20000
    // bytes.
    for (const auto& [key, texture] : textures_) bytes += texture->memoryBytes();
    return bytes;
}

}  // namespace engine
