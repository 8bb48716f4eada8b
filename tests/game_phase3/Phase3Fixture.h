#pragma once
// Plays Phase 3 in-process: touches in design units, and one helper per tool that uses it the
// way a child would and checks that it did its work.

#include <string>
#include <vector>

#include "phases/Phase3.h"
#include "support/GameFixture.h"

class Phase3Fixture : public GameFixture {
public:
    using T = Phase3;
    // The Part's timings that the helpers wait for.
    static constexpr double kBagOpens = 1.8;      // the six buttons' bounce-out
    static constexpr double kBackInBag = 0.3;     // 0.2 s flight home and a frame
    static constexpr double kDropFalls = 1.6;     // three frames of 0.5 s
    static constexpr double kClipGoesOn = 0.8;    // 0.7 s until the placed clip shows
    static constexpr double kCut = 0.5;           // two frames of 0.2 s
    static constexpr double kBandageGoesOn = 0.8;
    static constexpr double kHeartbeat = 3.3;     // 3 s, then the flight home
    static constexpr double kBagsSwap = 3.4;      // the bag closes (1 s) and the expert buttons grow (2.3 s)
    static constexpr double kWeighingEnds = 8.0;  // 0.5 s, then about 70 ticks of 0.1 s
    static constexpr double kDiaperHide = 1.1;

    // Opens Phase 3 (and waits for the basic bag).
    void open(bool waitForBag = true) {
        launch("Phase3");
        p = layer<Phase3>();
        ASSERT_NE(p, nullptr);
        if (waitForBag) harness.wait(kBagOpens);
    }

    static engine::Vec2 d(float x, float y) { return metrics::designPointNoOffset(x, y); }
    void wait(double seconds) { harness.wait(seconds); }
    void down(float x, float y) { harness.down(d(x, y).x, d(x, y).y); }
    void move(float x, float y) { harness.move(d(x, y).x, d(x, y).y); }
    void up(float x, float y) { harness.up(d(x, y).x, d(x, y).y); }
    void tap(float x, float y) { harness.tap(d(x, y).x, d(x, y).y); }
    // The design point of a tool's button (both bags share the six slots).
    static engine::Vec2 slot(T::Tool t) { return {120, 800.0f - 120.0f * static_cast<float>(t % 6)}; }
    void downOn(T::Tool t) { down(slot(t).x, slot(t).y); }
    void tapOn(T::Tool t) { tap(slot(t).x, slot(t).y); }
    // Moves back and forth around a design point, one frame each.
    void wiggle(float x, float y, int moves) {
        for (int i = 0; i < moves; ++i) move(x + static_cast<float>(i % 2), y);
    }
    // Where a node stands in design units of the phase layer.
    engine::Vec2 designOf(const engine::Node* node) const {
        const engine::Vec2 w = node->getParent()->convertToWorldSpace(node->getPosition());
        const engine::Vec2 l = p->convertToNodeSpace(w);
        return {l.x * 768.0f / metrics::win().width, l.y * 1024.0f / metrics::win().height};
    }
    bool parked(const engine::Node* node) const { return node->getPosition() == PhaseScene::parkedPoint(); }
    size_t plays(const std::string& file) const { return events("effect", "file", file).size(); }
    PhaseTool& tool(T::Tool t) const { return p->tools[t]; }

    // --- the basic bag ---
    void clean() {
        downOn(T::Cotton);
        wiggle(300, 460, 104);  // the 104th move over the arms finishes
        up(300, 460);
        harness.wait(kBackInBag);
        ASSERT_TRUE(tool(T::Cotton).done);
    }
    void dropNose() {
        downOn(T::Dropper);
        move(418, 478);  // the probe rides 120 above the finger, at the dropper's tip
        ASSERT_TRUE(p->dropGiven[0]);
        harness.wait(kDropFalls);
        move(420, 478);
        ASSERT_TRUE(p->dropGiven[1]);
        harness.wait(kDropFalls);
        up(420, 478);
        harness.wait(kBackInBag);
        ASSERT_TRUE(tool(T::Dropper).done);
    }
    void clipOnce() {
        downOn(T::Clip);
        move(424, 370);
        up(424, 370);
        harness.wait(kClipGoesOn);
    }
    void clipCord() {
        clipOnce();
        clipOnce();
        ASSERT_TRUE(tool(T::Clip).done);
    }
    void cut() {
        downOn(T::Scissors);
        move(434, 350);  // the probe at (-10, 20) from the finger, on the near cord piece
        harness.wait(kCut);
        up(434, 350);
        harness.wait(kBackInBag);
        ASSERT_TRUE(tool(T::Scissors).done);
    }
    void bandageWound() {
        downOn(T::Bandage);
        move(412, 369);
        harness.wait(kBandageGoesOn);
        up(412, 369);
        ASSERT_TRUE(tool(T::Bandage).done);
    }
    void listenToHeart() {
        downOn(T::Stethoscope);
        move(416, 337);
        harness.wait(kHeartbeat);
        up(416, 337);
        ASSERT_TRUE(tool(T::Stethoscope).done);
        harness.wait(kBagsSwap);
        ASSERT_EQ(p->currentBag, T::kExpertBag);
    }
    // Plays, in order, every tool of the basic bag that comes before `t`.
    void playBasicBefore(T::Tool t) {
        if (t > T::Cotton) clean();
        if (t > T::Dropper) dropNose();
        if (t > T::Clip) clipCord();
        if (t > T::Scissors) cut();
        if (t > T::Bandage) bandageWound();
        if (t > T::Stethoscope) listenToHeart();
    }
    void playBasicBag() { playBasicBefore(T::SecondCotton); }

    // --- the expert bag ---
    // The finger that puts the spray probe (at (50, 50) from it) on the cotton's blue spot.
    engine::Vec2 sprayFinger() const {
        const engine::Vec2 blue = designOf(p->secondCotton);
        return {blue.x - 50, blue.y - 50};
    }
    void spray(int hits) {
        downOn(T::Spray);
        const engine::Vec2 f = sprayFinger();
        for (int i = 0; i < hits; ++i) move(f.x + static_cast<float>(i % 2), f.y);
        up(f.x, f.y);
        harness.wait(kBackInBag);
    }
    void soakCotton() {
        tapOn(T::SecondCotton);
        ASSERT_EQ(tool(T::SecondCotton).state, T::kLyingReady);
        spray(8);
        ASSERT_TRUE(tool(T::Spray).done);
        ASSERT_EQ(tool(T::SecondCotton).state, T::kReadyToRub);
    }
    void rubHand(int moves = 52) {
        down(300, 460);
        wiggle(300, 460, moves);
        up(300, 460);
        harness.wait(kBackInBag);
    }
    void placeNeedle() {
        downOn(T::Injection);
        move(358, 370);
        ASSERT_EQ(tool(T::Injection).state, T::kPlaced);
    }
    // Exactly one push: a move down into the plunger spot, then one up inside it. (The spot
    // rises 6 with every push, so the move down starts below the last push.)
    void pushPlunger() {
        const engine::Vec2 at = designOf(p->plungerSpot);
        move(at.x, at.y - 10);
        move(at.x, at.y - 2);
    }
    void inject() {
        placeNeedle();
        for (int i = 0; i < 6; ++i) pushPlunger();
        up(358, 370);
        harness.wait(kBackInBag);
        ASSERT_TRUE(tool(T::Injection).done);
    }
    // A point inside each rash spot and no other (spots 2 and 5 overlap), in design units.
    static engine::Vec2 spotOnly(int spot) {
        static const engine::Vec2 kOnlyThere[T::kSpotCount] = {
            {300, 320}, {440, 380}, {510, 480}, {540, 320}, {330, 470}};
        return kOnlyThere[spot];
    }
    // With the bottle, whose probe rides 60 below the finger, over the first `count` spots.
    void oilSpots(int count) {
        downOn(T::Oil);
        harness.wait(1.0);  // the rash grows into view
        for (int i = 0; i < count; ++i) move(spotOnly(i).x, spotOnly(i).y + 60);
    }
    void rubOil() {
        harness.wait(0.6);  // the oil has faded in
        for (engine::Sprite* spot : p->rashSpot) {
            const engine::Vec2 s = designOf(spot);
            wiggle(s.x, s.y, 26);
        }
    }
    void oil() {
        oilSpots(T::kSpotCount);
        ASSERT_EQ(tool(T::Oil).state, T::kGlovesOn);
        rubOil();
        up(300, 300);
        ASSERT_TRUE(tool(T::Oil).done);
    }
    void weigh() {
        tapOn(T::Weighing);
        harness.wait(kWeighingEnds);
        ASSERT_TRUE(tool(T::Weighing).done);
    }
    void playToTheBlanket() {
        playBasicBag();
        soakCotton();
        rubHand();
        ASSERT_TRUE(tool(T::SecondCotton).done);
        inject();
        oil();
        weigh();
    }

    // Taps inside one flap only.
    static engine::Vec2 flapPoint(T::Flap f) {
        static const engine::Vec2 kOnlyThere[T::kFlapCount] = {{385, 200}, {150, 520}, {680, 455}, {411, 780}};
        return kOnlyThere[f];
    }

    Phase3* p = nullptr;
};
