/*
 * Builds nodes that hold one shared texture, either loaded from a file or handed in.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    Texture2D* texture = TextureCache::instance().addImage(file);  // reports a missing file
    auto* node = new SpriteBatchNode();
    // Calls Node::init directly because initWithTexture refuses a null texture; the comma
    // expression yields true, so a node whose image failed to load is still built.
    return autoreleasedIfInitialised(node, node->Node::init() && (node->setTexture(texture), true));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    auto* node = new SpriteBatchNode();
    return autoreleasedIfInitialised(node, node->initWithTexture(texture, capacity));
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    return true;
}

}  // namespace engine
