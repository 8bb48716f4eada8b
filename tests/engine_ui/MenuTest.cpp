// Menu construction, alignment and image items.

#include "UiTestSupport.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;

namespace {

class MenuTest : public uitest::SceneTest {
protected:
    void SetUp() override {
        // The base builds the scene the tests use. TearDown runs the other way, taking down the
        // scene before the textures and files its sprites use.
        uitest::SceneTest::SetUp();
        dir = uitest::scratchDir();
        normal = uitest::writePng(dir / "normal.png", uitest::solidImage(60, 30, {255, 0, 0, 255}));
        pressed = uitest::writePng(dir / "pressed.png", uitest::solidImage(60, 30, {0, 255, 0, 255}));
        disabled = uitest::writePng(dir / "disabled.png", uitest::solidImage(60, 30, {90, 90, 90, 255}));
    }
    void TearDown() override {
        uitest::SceneTest::TearDown();
        // The cache outlives a test, so textures read from this folder are dropped along with it.
        TextureCache::instance().removeAllTextures();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string normal, pressed, disabled;
};

TEST_F(MenuTest, FactoriesTakeTheItemsUpToTheFirstNull) {
    MenuItem* a = MenuItem::create();
    MenuItem* b = MenuItem::create();
    MenuItem* c = MenuItem::create();
    // The null ends the argument list, so c is not added and is still free to join another menu
    // below.
    Menu* menu = Menu::create(a, b, nullptr, c);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(Menu::createWithItem(MenuItem::create())->getChildrenCount(), 1u);
    EXPECT_EQ(Menu::createWithItems({c, MenuItem::create(), MenuItem::create()})->getChildrenCount(), 3u);
    Menu* empty = Menu::create();
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_TRUE(empty->isTouchEnabled());
    EXPECT_TRUE(empty->isEnabled());
    EXPECT_EQ(empty->getPosition(), Vec2(160, 240));
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(MenuTest, AlignmentStacksItemsAboutTheCentre) {
    MenuItem* a = MenuItem::create();
    MenuItem* b = MenuItem::create();
    a->setContentSize(Size(40, 20));
    b->setContentSize(Size(60, 30));
    b->setScale(2);  // counts as 120 x 60
    Menu* menu = Menu::create(a, b, nullptr);
    // Measured from the top at +45: the centre of a is 45 - 20 / 2 = 35, the top of b is 45 - 20 -
    // 10 = 15 and its centre 15 - 60 / 2 = -15.
    menu->alignItemsVerticallyWithPadding(10);
    // Total height 20 + 10 + 60 = 90, from +45 down to -45.
    EXPECT_EQ(a->getPosition(), Vec2(0, 35));
    EXPECT_EQ(b->getPosition(), Vec2(0, -15));
    // From the left at -85: the centre of a is -85 + 20 = -65, the left edge of b is -85 + 40 + 10
    // = -35 and its centre -35 + 60 = 25.
    menu->alignItemsHorizontallyWithPadding(10);
    // Total width 40 + 10 + 120 = 170, from -85 to +85.
    EXPECT_EQ(a->getPosition(), Vec2(-65, 0));
    EXPECT_EQ(b->getPosition(), Vec2(25, 0));
    // Total height 20 + 5 + 60 = 85, so the centre of a is 42.5 - 10 = 32.5.
    menu->alignItemsVertically();  // padding 5
    EXPECT_EQ(a->getPosition(), Vec2(0, 32.5f));
}

TEST_F(MenuTest, AnImageItemShowsItsSelectedImageWhilePressed) {
    int activations = 0;
    Ref* sender = nullptr;
    MenuItemImage* item = MenuItemImage::create(normal, pressed, disabled, [&](Ref* s) {
        ++activations;
        sender = s;
    });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(60, 30));
    item->setTag(7);
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(Vec2(0, 0));
    item->setPosition(Vec2(100, 100));
    scene->addChild(menu);

    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    touch(TouchPhase::Began, 75, 90);  // inside the 60 x 30 rectangle centred at (100, 100)
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    touch(TouchPhase::Moved, 140, 100);  // outside
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    touch(TouchPhase::Moved, 120, 110);
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    touch(TouchPhase::Ended, 120, 110);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(sender, item);
    // The cast down from Ref is valid because the sender is the item itself, which lets one
    // callback tell several items apart by tag.
    EXPECT_EQ(static_cast<Node*>(sender)->getTag(), 7);

    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    tap(100, 100);
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, ReplacingTheNormalImageSetsTheSize) {
    MenuItemImage* item = MenuItemImage::create(normal, pressed, nullptr);
    ASSERT_NE(item, nullptr);
    Sprite* bigger = Sprite::create(uitest::writePng(dir / "big.png", uitest::solidImage(80, 50, {1, 2, 3, 255})));
    item->setNormalImage(bigger);
    EXPECT_EQ(item->getContentSize(), Size(80, 50));
    EXPECT_EQ(item->getNormalImage(), bigger);
    EXPECT_EQ(item->getChildrenCount(), 2u);  // the old normal image is gone
}

TEST_F(MenuTest, AnItemMissingAnImageIsMadeWithoutIt) {
    uitest::LogCapture logs;
    std::string absent = (dir / "absent.png").string();
    // Without its normal picture the item has size zero: it is never hit.
    MenuItemImage* blind = MenuItemImage::create(absent, pressed, nullptr);
    ASSERT_NE(blind, nullptr);
    EXPECT_EQ(blind->getContentSize(), Size(0, 0));
    for (MenuItemImage* item : {MenuItemImage::create(normal, absent, nullptr),
                                MenuItemImage::create(normal, pressed, absent, nullptr)}) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getContentSize(), Size(60, 30));
    }
    // Here there is no item at all: without a normal sprite this factory returns null, unlike the
    // image factory, which makes an item of size zero.
    EXPECT_EQ(MenuItemSprite::create(nullptr, nullptr, nullptr), nullptr);
    EXPECT_NE(MenuItemImage::create(normal, "", nullptr), nullptr);
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    // Declared before the item because the callback captures it by reference; it is filled in
    // before the first tap calls it.
    Menu* menu = nullptr;
    MenuItem* item = MenuItem::create([&](Ref*) { menu->removeFromParent(); });
    item->setContentSize(Size(40, 40));
    item->setPosition(Vec2(50, 50));
    menu = Menu::create(item, nullptr);
    menu->setPosition(Vec2(0, 0));
    scene->addChild(menu);
    // Removing the menu can release the item whose callback is running, so delivery must not
    // depend on the scene to keep it alive.
    tap(50, 50);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(50, 50);  // nothing left to hit
}

TEST_F(MenuTest, ImagesTakenOutOfTheItemAreForgotten) {
    // The item has no parent, so this reference is what keeps it alive when the pool is drained.
    RefPtr<MenuItemImage> item(MenuItemImage::create(normal, pressed, disabled, nullptr));
    ASSERT_TRUE(item);
    item->removeAllChildren();
    AutoreleasePool::instance().drain();  // nothing holds the images any more
    // The images are destroyed by now, so the getters must give null and not a stale pointer.
    EXPECT_EQ(item->getNormalImage(), nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    // This call and the five after it must cope with an item that has no images.
    item->selected();
    item->unselected();
    item->setEnabled(false);
    item->setEnabled(true);
    item->setOpacity(100);
    item->setColor(Color3B{1, 2, 3});
    Sprite* fresh = Sprite::create(normal);
    item->setNormalImage(fresh);
    EXPECT_EQ(item->getNormalImage(), fresh);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_EQ(item->getChildrenCount(), 1u);

    // One image in two places: replacing it in one forgets it in the other.
    item->setSelectedImage(fresh);
    // Replacing the normal image takes out fresh, which was the selected image too; once the pool
    // is drained nothing holds it.
    item->setNormalImage(Sprite::create(pressed));
    AutoreleasePool::instance().drain();
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    item->selected();
    // With no selected image left, pressing the item keeps the normal one in view.
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

}  // namespace
