// The Back key of the designer and of the complete screen: dead for the first second, then home.
#include "PortraitFixture.h"

namespace {

class BackKeyTest : public PortraitFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(BackKeyTest, TheBackKeyIsDeadForASecondThenLeavesForTheStartScreen) {
    launch(GetParam());
    harness.back();
    harness.frame();
    EXPECT_EQ(sceneName(), GetParam());
    harness.wait(1.0);
    engine::trace::clearCaptured();
    harness.back();
    harness.frame();
    EXPECT_EQ(sceneName(), "HelloWorld");
    EXPECT_FALSE(events("log", "text", "in keybackclicked").empty());
    EXPECT_FALSE(events("effect", "op", "stopAll").empty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, BackKeyTest, ::testing::Values("Design_Portrait", "GameCompliteScreen"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
