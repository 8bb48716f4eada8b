/*
 * Shows the countdown as one sprite with two actions running side by side, one changing its
 * picture and the other its scale, while a separate timer plays the voices. The pictures and the
 * scale keep the same 1.2 s beat. The voices follow their own 1 s interval, with voices_
 * remembering which one comes next.
 */
#include "minigames/StartMini.h"

#include "bridges/GoogleAnalytics.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivSound.h"

using namespace engine;

StartMini* StartMini::create() { return createInit<StartMini>(); }

bool StartMini::init() {
    if (!Layer::init()) return false;
    const float sx = metrics::naturalX();
    const float sy = metrics::naturalY();

    // A menu item with an empty handler, so that it takes the touches instead of what lies below.
    MenuItemImage* backdrop = MenuItemImage::create("PopUp_Bg.png", "PopUp_Bg.png", [this](Ref* s) { BlankAction(s); });
    if (!backdrop) return false;
    backdrop->setScaleX(sx);
    backdrop->setScaleY(sy);
    backdrop->setPosition(metrics::designPoint(384, 512));
    Menu* menu = Menu::createWithItem(backdrop);
    menu->setPosition(0, 0);
    addChild(menu);

    count_ = Sprite::create("Count_3.png");
    if (!count_) return false;
    count_->setPosition(metrics::designPoint(384, 512));
    count_->setScale((sx + sy) / 2.0f);
    addChild(count_, 10);
    // One round lasts 0.5 + 0.7 + 0 = 1.2 s, the time each picture is shown, so the jump back to
    // full size falls together with the next picture. Changing one duration means changing the
    // other.
    count_->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.5f, sx * 0.5f, sy * 0.5f), DelayTime::create(0.7f), ScaleTo::create(0.0f, sx, sy)})));

    Animation* animation = Animation::create({}, 1.2f);
    for (const char* frame : {"Count_3.png", "Count_2.png", "Count_1.png", "go.png"}) {
        animation->addSpriteFrameWithFileName(frame);
    }
    countAnimation_ = Animate::create(animation);
    count_->runAction(countAnimation_.get());

    voices_ = 0;
    schedule(schedule_selector(StartMini::SoundAnimation), 1.0f, 4, 0.5f);

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("3_2_1_go");
    return true;
}

void StartMini::SoundAnimation(float) {
    static const char* const kVoices[] = {"Three_3.m4a", "Two_2.m4a", "One_1.m4a", "Go.m4a"};
    // Keeps the index inside kVoices: once voices_ is 4, further calls play nothing.
    if (voices_ < 4) {
        KivSound::playEffect(kVoices[voices_]);
        ++voices_;
    }
}
