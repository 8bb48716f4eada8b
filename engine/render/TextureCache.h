#pragma once
// Textures by file name. removeAllTextures really forgets: the next load reads the file again.
// A picture is read at once but decoded off the game thread (see Texture2D): the texture has its
// size at once and its pixels a moment later.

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
    // Keeps a texture made from other data (a picture embedded in another file) under a key of
    // its own, in place of any texture kept under it; it is forgotten like the others.
    void addTexture(const std::string& key, Texture2D* texture);
    void removeAllTextures();
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& file);
    size_t count() const { return textures_.size(); }
    size_t memoryBytes() const;
    // Whether pictures are decoded as soon as they are asked for (the default: a window shows
    // them at once) or only when they are first drawn (a player that draws on demand and may
    // never show most of them).
    void setDecodingAhead(bool on) { decodingAhead_ = on; }
    bool isDecodingAhead() const { return decodingAhead_; }

private:
    bool decodingAhead_ = true;
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
