/*
 * Keeps a menu item's enabled and pressed flags, runs its callback and tests touches against its
 * rectangle. The sprite variant ties those flags to what is drawn: its overrides of selected(),
 * unselected() and setEnabled() first change the flag in the base class, then call updateImages(),
 * which picks the child to show. The image setters end in the same call, so a swapped picture gets
 * its visibility at once. The file-name variant makes sprites and hands them to initWithImages().
 */
#include "engine/ui/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItem::MenuItem() { anchor_ = Vec2(0.5f, 0.5f); }

MenuItem* MenuItem::create(MenuCallback callback) {
    auto* item = new MenuItem();
    return autoreleasedIfInitialised(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::init() { return initWithCallback(nullptr); }

bool MenuItem::initWithCallback(MenuCallback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    // Calling an empty std::function throws, so an item without a callback must return here.
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);         // the callback may remove the item
    MenuCallback callback = callback_;  // ... or replace its callback
    callback(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // An item scaled to nothing (itself or through an ancestor, like a folded pop-up) covers no
    // point; its transform has no inverse to bring the point into its space.
    const AffineTransform toWorld = nodeToWorldTransform();
    // The determinant of the 2x2 part: a scale of 2 by 3 gives 6 and goes on, a scale of 0 by 3
    // gives 0 and is a miss.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    // The point is brought into the item's space, not the rectangle into the world, so a rotated
    // or skewed item is tested against its real outline.
    return rect().containsPoint(toWorld.inverted().apply(worldPoint));
}

// --- MenuItemSprite ---

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       MenuCallback callback) {
    auto* item = new MenuItemSprite();
    return autoreleasedIfInitialised(item, item->initWithImages(normal, selected, disabled, std::move(callback)));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled,
                                    MenuCallback callback) {
    // Only the normal image is required. A null for either of the others leaves its slot empty, as
    // replaceImage() returns when slot and image are both null.
    if (!normal || !initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(WeakPtr<Node>& slot, Node* image, int z) {
    Node* old = slot.get();
    // Setting the same image again has to stop here; the steps below would add it once more and
    // then remove it.
    if (old == image) return;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        addChild(image, z);
    }
    if (old) removeChild(old, true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, 0);
    // With a null image the last content size stays, and with it the touch area.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_image_, image, 0);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image, 0);
    updateImages();
}

// Disabled wins over pressed: a disabled item whose selected_ is still set shows the disabled
// image, or the normal one when it has none.
void MenuItemSprite::updateImages() {
    Node* shown = normal_.get();
    if (!enabled_) {
        if (disabled_) shown = disabled_.get();
    } else if (selected_ && selected_image_) {
        shown = selected_image_.get();
    }
    for (Node* image : {normal_.get(), selected_image_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    // Hidden images get the value too, so a later state change shows them with the item's opacity.
    for (Node* image : {normal_.get(), selected_image_.get(), disabled_.get()})
        if (image) image->setOpacity(opacity);
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Node* image : {normal_.get(), selected_image_.get(), disabled_.get()})
        if (image) image->setColor(color);
}

// --- MenuItemImage ---

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     MenuCallback callback) {
    return create(normal, selected, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuCallback callback) {
    auto* item = new MenuItemImage();
    return autoreleasedIfInitialised(item, item->initWithFiles(normal, selected, disabled, std::move(callback)));
}

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected,
                                  const std::string& disabled, MenuCallback callback) {
    Sprite* normalSprite = Sprite::create(normal);
    if (!normalSprite) return false;
    Sprite* selectedSprite = nullptr;
    Sprite* disabledSprite = nullptr;
    // An empty name leaves that image out. For a name that was given, a null sprite fails the init
    // before any child is added.
    if (!selected.empty() && !(selectedSprite = Sprite::create(selected))) return false;
    if (!disabled.empty() && !(disabledSprite = Sprite::create(disabled))) return false;
    return initWithImages(normalSprite, selectedSprite, disabledSprite, std::move(callback));
}

}  // namespace engine
