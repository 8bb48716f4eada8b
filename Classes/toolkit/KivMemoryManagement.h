#pragma once
// The texture cache, purged and measured.

#include <cstddef>
#include <string>

class KivMemoryManagement {
public:
    // Forgets every texture; the next use reads the files again.
    static void purgeAllTextures();
    // Forgets the textures no node uses.
    static void purgeUnusedTextures();
    // Forgets one file's texture.
    static void purgeTexture(const std::string& file);
    // Bytes held by the cached textures, and how many there are.
    static size_t fetchTextureMemory();
    static size_t fetchTextureCount();
};
