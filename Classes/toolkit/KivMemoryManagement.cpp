/*
 * Passes each request to the single shared texture cache, so a purge reaches beyond the caller's
 * own scene.
 */
#include "toolkit/KivMemoryManagement.h"

#include "engine/render/TextureCache.h"

void KivMemoryManagement::purgeAllTextures() { engine::TextureCache::instance().removeAllTextures(); }
void KivMemoryManagement::purgeUnusedTextures() { engine::TextureCache::instance().removeUnusedTextures(); }
// The file name serves as the cache key, and only that one entry is addressed.
void KivMemoryManagement::purgeTexture(const std::string& file) {
    engine::TextureCache::instance().removeTextureForKey(file);
}
size_t KivMemoryManagement::fetchTextureMemory() { return engine::TextureCache::instance().memoryBytes(); }
size_t KivMemoryManagement::fetchTextureCount() { return engine::TextureCache::instance().count(); }
