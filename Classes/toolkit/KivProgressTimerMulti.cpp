/*
 * Shows progress with a picture chosen by percentage range. States are collected in a map keyed by
 * insertion order; setting a percentage finds the matching one, caches its range and swaps the
 * sprite before the base timer takes the value. The bar helper adds its single state first and
 * sets the percentage after.
 */
#include "toolkit/KivProgressTimerMulti.h"

#include "shell/ScreenMetrics.h"

KivProgressTimerMulti* KivProgressTimerMulti::create(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    auto* timer = new KivProgressTimerMulti();
    if (!engine::autoreleasedIfInitialised(timer, timer->initWithSprite(sprite))) return nullptr;
    timer->setType(Type::Bar);
    return timer;
}

bool KivProgressTimerMulti::addState(float lowest, float highest, const std::string& file, uint8_t opacity) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return false;
    sprite->setOpacity(opacity);
    // Read before the insert, because afterwards the map is no longer empty.
    const bool first = states_.empty();
    const int key = int(states_.size());
    states_[key] = State{sprite, lowest, highest};
    if (first) setSprite(sprite);
    return true;
}

void KivProgressTimerMulti::setPercentage(float p) {
    // Inside the cached range nothing is looked up; it starts as -1..-1, so a first value of 0 or
    // more searches. With states 0..50 and 50..100, moving from 20 to 50 keeps the first picture,
    // while starting at 50 picks the second. A value in no range keeps the old picture.
    if (p < low_ || p > high_) {
        for (const auto& [key, state] : states_) {
            if (state.lowest <= p && p <= state.highest) {
                current_ = key;
                low_ = state.lowest;
                high_ = state.highest;
                setSprite(state.sprite.get());
            }
        }
    }
    ProgressTimer::setPercentage(p);
}

KivProgressTimerMulti* KivProgressBar::addProgressBar(const std::string& file, float lowest, float highest,
                                                      float percentage, const engine::Vec2& position) {
    KivProgressTimerMulti* bar = KivProgressTimerMulti::create(file);
    if (!bar || !bar->addState(lowest, highest, file)) return nullptr;
    bar->setMidpoint(engine::Vec2(0, 0.5f));
    bar->setBarChangeRate(engine::Vec2(1, 0));
    bar->setPercentage(percentage);
    bar->setPosition(position);
    bar->setScale(metrics::average());
    return bar;
}
