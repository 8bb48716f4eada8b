#pragma once
// A node holding sprites of one texture. The renderer batches consecutive quads by itself, so
// this node only keeps the texture for its children to share.

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class SpriteBatchNode : public Node {
public:
    // Without a texture when the image cannot be loaded (as an empty sprite, see Sprite::create).
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = 29);
    // Null without a texture.
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
    bool initWithTexture(Texture2D* texture, unsigned capacity);
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }

private:
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
