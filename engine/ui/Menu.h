#pragma once
// A layer of menu items. Touch enabled by default; placed at the window's centre, so items are
// positioned relative to it. A menu claims a touch that begins on one of its enabled, visible
// items while the menu itself is enabled, touch enabled and visible with every ancestor.
// The item under the touch shows itself selected; it activates when the touch ends over it.

#include <type_traits>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    // create(a, b, c, nullptr): the items up to the first null.
    template <class... Rest>
    static Menu* create(MenuItem* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, MenuItem*> && ...), "menu items expected");
        std::vector<MenuItem*> items;
        bool ended = false;
        auto take = [&](MenuItem* item) {
            if (!item) ended = true;
            if (!ended) items.push_back(item);
        };
        take(first);
        (take(static_cast<MenuItem*>(rest)), ...);
        return createWithItems(items);
    }
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);

    // True when this menu may claim touches now (enabled, touch enabled, visible in the tree).
    bool canClaim() const;
    // The front-most enabled, visible item under the point (world space), or null.
    MenuItem* itemForPoint(const Vec2& worldPoint) const;
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    void touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

private:
    void select(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace engine
