#pragma once
// Textures by file name. removeAllTextures really forgets: the next load reads the file again.

#include <string>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();
    // Loads through the file utilities (plain names resolve against the assets root).
    // Null, one log line and a "missing" trace event when the file is absent or undecodable.
    Texture2D* addImage(const std::string& file);
    Texture2D* textureForKey(const std::string& file) const;
    void removeAllTextures();
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& file);
    size_t count() const { return textures_.size(); }
    size_t memoryBytes() const;

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
