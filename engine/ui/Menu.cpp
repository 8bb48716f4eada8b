/*
 * Arranges a group of items and turns touches into item selection and activation. A touch is
 * tracked from its beginning, the item under it is highlighted as it moves, and lifting the finger
 * activates the item then under it. select() makes the highlight changes during tracking, while
 * ending or cancelling clears selectedItem_ directly. Leaving the scene cancels a touch in
 * progress.
 */
#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithItems(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return autoreleasedIfInitialised(menu, menu->initWithItems(items));
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    Size win = Director::instance().getWinSize();
    setPosition(Vec2(win.width / 2, win.height / 2));
    // Later items get a higher z and so lie in front of earlier ones; null entries use up no z
    // value.
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const auto& children = getChildren();
    // Starting at -padding leaves one gap fewer than there are children. Heights 40 and 20 with
    // padding 10 total 70, so the centres land at 15 and -25.
    float height = -padding;
    for (Node* child : children) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : children) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const auto& children = getChildren();
    float width = -padding;
    for (Node* child : children) width += child->getContentSize().width * child->getScaleX() + padding;
    // Widths 60 and 40 with padding 10 total 110, so x starts at -55 and the centres land at -25
    // and 35.
    float x = -width / 2;
    for (Node* child : children) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

bool Menu::canClaim() const {
    return enabled_ && isTouchEnabled() && input::isVisibleInTree(this);
}

MenuItem* Menu::itemForPoint(const Vec2& worldPoint) const {
    if (!canClaim()) return nullptr;
    // Searched from the front, so the topmost of overlapping items wins. Nodes nested deeper than
    // direct children are passed over.
    for (Node* node : input::frontToBack(const_cast<Menu*>(this))) {
        auto* item = dynamic_cast<MenuItem*>(node);
        if (!item || item->getParent() != this) continue;
        if (item->isEnabled() && input::isVisibleInTree(item) && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Moving within the same item must not repeat its callbacks.
    if (item == selectedItem_.get()) return;
    // Holds the old item until its callback has run, as replacing selectedItem_ may drop the last
    // reference.
    RefPtr<MenuItem> old = selectedItem_;
    selectedItem_ = item;
    if (old) old->unselected();
    if (item) item->selected();
}

void Menu::touchBegan(Touch* touch) {
    // Tracking starts even when no item is hit, so a finger can slide onto one later.
    tracking_ = true;
    select(itemForPoint(touch->getLocation()));
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_) return;
    select(itemForPoint(touch->getLocation()));
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_) return;
    select(itemForPoint(touch->getLocation()));
    tracking_ = false;
    // The state is cleared before activate(), so a callback that takes the menu off the scene
    // finds no selection left to cancel. The local reference keeps the item alive meanwhile.
    RefPtr<MenuItem> item = selectedItem_;
    selectedItem_.reset();
    if (!item) return;
    item->unselected();
    // Checked again because unselected() may have removed the item or disabled the menu.
    if (item->getParent() == this && canClaim()) item->activate();
}

void Menu::touchCancelled(Touch* touch) {
    // The touch is not read, which lets onExit() pass null.
    tracking_ = false;
    RefPtr<MenuItem> item = selectedItem_;
    selectedItem_.reset();
    if (item) item->unselected();
}

void Menu::onExit() {
    touchCancelled(nullptr);
    Layer::onExit();
}

}  // namespace engine
