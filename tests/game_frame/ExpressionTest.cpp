// The living character: blinking, breathing, random looks, moods and the finger.
#include "support/GameFixture.h"
#include "engine/render/TextureCache.h"
#include "phases/Phase1.h"
#include "phases/Phase3.h"

namespace {

class ExpressionTest : public GameFixture {
protected:
    static bool shows(engine::Sprite* s, const char* file) {
        return s->getTexture() == engine::TextureCache::instance().textureForKey(file);
    }
    // Every rig part sits at its rest position.
    static void expectAtRest(PhaseScene* p) {
        for (engine::Sprite* part : {p->face, p->lips, p->nose, p->hair, p->whitePartL, p->whitePartR, p->eyeballL,
                                     p->eyeballR, p->eyeLidL, p->eyeLidR, p->eyebrowL, p->eyebrowR, p->earL, p->earR,
                                     p->ear}) {
            if (!part) continue;
            EXPECT_NEAR(part->getPositionX(), p->restOf(part).x, 0.01);
            EXPECT_NEAR(part->getPositionY(), p->restOf(part).y, 0.01);
        }
        for (engine::Layer* l : {p->featureLayer, p->headLayer}) {
            EXPECT_NEAR(l->getRotation(), 0.0f, 1e-4);
        }
    }
};

TEST_F(ExpressionTest, RigPartsSitAtTheirDesignPoints) {
    launch("Phase1");
    auto* p = layer<PhaseScene>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->restOf(p->lips), metrics::designPointNoOffset(271, 522));
    EXPECT_EQ(p->eyebrowR->getPosition(), metrics::designPointNoOffset(305, 587));
    EXPECT_EQ(p->lips->getParent(), p->featureLayer);
    EXPECT_EQ(p->ear->getParent(), p->headLayer);
    EXPECT_NEAR(p->getScaleX(), 0.9f, 1e-6);  // Phase 1 is drawn at 90 % width
    EXPECT_TRUE(shows(p->eyeLidL, "char1_eye_ani_L_1.png"));
}

TEST_F(ExpressionTest, NewbornHandsUnderTheBodyAndDirtOverTheRig) {
    launch("Phase3");
    auto* p = layer<PhaseScene>();
    ASSERT_NE(p, nullptr);
    const auto& kids = p->getChildren();
    auto index = [&](engine::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_LT(index(p->handLayer), index(p->bodyLayer));
    EXPECT_GT(index(p->dirtOverlay), index(p->featureLayer));
    EXPECT_TRUE(shows(p->eyebrowR, "boy_char1_eyebrow_R_1.png"));
}

TEST_F(ExpressionTest, PhaseOneStopsBlinkingAfterItsFirstLook) {
    launch("Phase1");
    auto* p = layer<PhaseScene>();
    ASSERT_NE(p, nullptr);
    harness.wait(1.5);  // the first blink is under way
    EXPECT_GT(p->eyeLidL->numberOfRunningActions(), 0u);
    harness.wait(3.6);  // 5.1 s: the first look shows lid image 1
    EXPECT_TRUE(shows(p->eyeLidL, "char1_eye_ani_L_1.png"));
    harness.wait(1.1);  // 6.2 s: the neutral face settled the lids on image 5
    // Until the next look at 10 s the lids never move again: the blink loop is gone.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shows(p->eyeLidL, "char1_eye_ani_L_5.png"));
        EXPECT_TRUE(shows(p->eyeLidR, "char1_eye_ani_R_5.png"));
        EXPECT_EQ(p->eyeLidL->numberOfRunningActions(), 0u);
        harness.wait(0.6);
    }
}

TEST_F(ExpressionTest, ATapRestartsBreathingAndLooks) {
    launch("Phase1");
    auto* p = layer<PhaseScene>();
    ASSERT_NE(p, nullptr);
    harness.wait(7.2);  // the first look (5 s) unscheduled breathing; touches are on from 7 s
    EXPECT_FALSE(p->isScheduled(schedule_selector(PhaseScene::Character_Breathing)));
    harness.tap(200, 250);
    EXPECT_TRUE(p->isScheduled(schedule_selector(PhaseScene::Character_Breathing)));
    EXPECT_TRUE(p->isScheduled(schedule_selector(PhaseScene::RandomExpression)));
    // Breathing every 3 s: the body layer rises within the next 3 s.
    harness.wait(3.1);
    EXPECT_GT(p->bodyLayer->getPositionY(), 0.0f);
}

TEST_F(ExpressionTest, EyesFollowTheFingerWithoutCreeping) {
    launch("Phase3");
    auto* p = layer<PhaseScene>();
    ASSERT_NE(p, nullptr);
    harness.wait(1.8);  // Phase 3 hears touches once its bag has opened
    const engine::Vec2 rest = p->restOf(p->eyeballL);
    harness.down(300, 100);
    harness.move(310, 100);
    const engine::Vec2 first = p->eyeballL->getPosition();
    harness.move(310, 100);
    harness.move(310, 100);
    EXPECT_EQ(p->eyeballL->getPosition(), first);
    const engine::Vec2 c(160, 480 / 1.5f + 50 * 480 / 1024.0f);
    const engine::Vec2 pt = p->touchPoint;
    EXPECT_NEAR(first.x, rest.x + (pt.x - c.x) * 0.0195f, 1e-3);
    EXPECT_NEAR(first.y, rest.y + (pt.y - c.y) * 0.0195f, 1e-3);
    harness.up(310, 100);
    harness.wait(1.2);
    EXPECT_NEAR(p->eyeballL->getPositionX(), rest.x, 1e-3);
    EXPECT_NEAR(p->face->getPositionX(), p->restOf(p->face).x, 1e-3);
}

TEST_F(ExpressionTest, RestPositionsComeBackAfterEveryMood) {
    launch("Phase3");
    auto* p = layer<PhaseScene>();
    ASSERT_NE(p, nullptr);
    for (void (PhaseScene::*mood)() : {&PhaseScene::HappyExpression, &PhaseScene::SadExpression,
                                       &PhaseScene::tiredExpression, &PhaseScene::LeftEyeExpression,
                                       &PhaseScene::RightEyeExpression}) {
        (p->*mood)();
        harness.wait(0.3);
        harness.wait(1.5);
        expectAtRest(p);
        EXPECT_TRUE(shows(p->lips, "boy_char1_lips_17.png"));
        EXPECT_TRUE(shows(p->eyeLidL, "boy_char1_eye_ani_L_5.png"));
        EXPECT_TRUE(shows(p->eyebrowR, "boy_char1_eyebrow_R_1.png"));
    }
}

TEST_F(ExpressionTest, ALaterMoodRestartsTheWaitForTheNeutralFace) {
    launch("Phase3");
    auto* p = layer<PhaseScene>();
    ASSERT_NE(p, nullptr);
    p->LeftEyeExpression();  // neutral face due at 1 s
    harness.wait(0.6);
    p->SadExpression();  // now due 1 s after the sad face
    harness.wait(0.6);   // 1.2 s: past the look's time, still sad
    EXPECT_TRUE(p->isScheduled(schedule_selector(PhaseScene::NormalExpression)));
    EXPECT_TRUE(shows(p->lips, "boy_char1_lips_5.png"));
    harness.wait(0.6);
    EXPECT_FALSE(p->isScheduled(schedule_selector(PhaseScene::NormalExpression)));
    EXPECT_TRUE(shows(p->lips, "boy_char1_lips_17.png"));
}

TEST_F(ExpressionTest, ALookSnapsTheLayersBackFromMidBreath) {
    launch("Phase1");
    auto* p = layer<PhaseScene>();
    ASSERT_NE(p, nullptr);
    harness.wait(4.5);  // mid-breath
    ASSERT_GT(p->bodyLayer->getPositionY(), 0.0f);
    harness.wait(0.55);  // the look at 5 s
    EXPECT_FALSE(p->isScheduled(schedule_selector(PhaseScene::Character_Breathing)));
    EXPECT_NEAR(p->bodyLayer->getPositionY(), 0.0f, metrics::designOffset(0, 2).y + 0.01f);
}

}  // namespace
