#pragma once
// Menu items: nodes a menu can hand a touch to. Anchor (0.5, 0.5). An item is hit when the touch
// lies in its content rectangle in its own space; an item drawn with no area (scaled to 0,
// itself or through an ancestor) is never hit. activate() calls the item's callback with it.
//
// MenuItemSprite shows one of three image nodes (normal, selected while pressed, disabled); its
// content size is the normal image's. MenuItemImage builds those images from file names.

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

using MenuCallback = std::function<void(Ref*)>;

class MenuItem : public Node {
public:
    static MenuItem* create(MenuCallback callback = nullptr);
    bool init() override;
    bool initWithCallback(MenuCallback callback);

    // Calls the callback with this item when the item is enabled.
    virtual void activate();
    // Pressed (the touch is over the item) and released.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }

    // The content rectangle in this item's own space.
    Rect rect() const { return Rect(0, 0, size_.width, size_.height); }
    // True when the point (world space) lies in the content rectangle.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem();
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
public:
    // Null when there is no normal image.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback);
    bool initWithImages(Node* normal, Node* selected, Node* disabled, MenuCallback callback);

    // Each image becomes a child placed at the item's origin; the normal image sets the size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_image_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // Images follow the item's opacity and colour.
    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;

protected:
    void replaceImage(WeakPtr<Node>& slot, Node* image, int z);
    void updateImages();

    // Children, owned by the tree: an image taken out of the item elsewhere reads as null.
    WeakPtr<Node> normal_;
    WeakPtr<Node> selected_image_;
    WeakPtr<Node> disabled_;
};

class MenuItemImage : public MenuItemSprite {
public:
    // An image that cannot be loaded is an empty sprite (see Sprite::create): the item is made,
    // draws nothing for it and, without a normal picture, has size zero and is never hit.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 MenuCallback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, MenuCallback callback);
    bool initWithFiles(const std::string& normal, const std::string& selected,
                       const std::string& disabled, MenuCallback callback);
};

}  // namespace engine
